// The account window.
#include "accounts/ui/AccountDataForm.h"

#include <QFormLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "accounts/AccountFilters.h"
#include "data/DataModule.h"
#include "data/VatRates.h"
#include "frame/WindowRegistry.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbMemo.h"
#include "ui/DbValueCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace accounts;

namespace accounts_ui {

namespace {
// The name under which the window registers and under which ShowWindow("AccountDataForm") finds
// it.
const QString kWindowName = QStringLiteral("AccountDataForm");
}  // namespace

std::vector<std::pair<QString, QString>> VatCodeChoices() {
    std::vector<std::pair<QString, QString>> choices;
    // One choice per entry of VatRateTable, with the index as both caption and stored value. Five
    // rates give "0" to "4".
    for (std::size_t code = 0; code < VatRateTable.size(); ++code)
        choices.emplace_back(QString::number(code), QString::number(code));
    return choices;
}

AccountDataForm::AccountDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Konto"), DM().AccountTable(), parent) {
    // The base window's "Ny" action is reused, only its captions are changed, and the same action
    // goes into the context menu.
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny konto"));
    add->setIconText(QStringLiteral("Ny konto"));
    SetContextMenu({Command(QStringLiteral("Lagre")), Command(QStringLiteral("Avbryt")), add,
                    Command(QStringLiteral("Forrige post")),
                    Command(QStringLiteral("Neste post"))});

    auto* basic = new QWidget(this);
    auto* form = new QFormLayout(basic);
    form->addRow(QStringLiteral("Kontonummer:"),
                 NumberEdit(QStringLiteral("account"), basic, false));
    form->addRow(QStringLiteral("Kontonavn:"), TextEdit(QStringLiteral("accountname"), basic));
    form->addRow(QStringLiteral("Sum:"), NumberEdit(QStringLiteral("sum"), basic));
    form->addRow(QStringLiteral("Budsjett:"), NumberEdit(QStringLiteral("budget"), basic));
    form->addRow(QStringLiteral("Forrige år:"), NumberEdit(QStringLiteral("lastyearsum"), basic));
    auto* vatCode =
        new DbValueCombo(VatCodeChoices(), &dataset(), QStringLiteral("vatcode"), basic);
    vatCode->setObjectName(QStringLiteral("vatcode"));
    form->addRow(QStringLiteral("MVA-kode:"), vatCode);
    std::vector<std::pair<QString, QString>> types;
    // Captions come from UTF-8 text, and the stored value is the numeric vattype.
    for (const AccountVatType& t : AccountVatTypes)
        types.emplace_back(QString::fromUtf8(t.caption), QString::number(t.vattype));
    auto* vatType = new DbValueCombo(types, &dataset(), QStringLiteral("vattype"), basic);
    vatType->setObjectName(QStringLiteral("vattype"));
    form->addRow(QStringLiteral("Konto-kode:"), vatType);
    auto* bankAccount = new DbCheckBox(QStringLiteral("Bankkonto"), &dataset(),
                                       QStringLiteral("bankaccount"), basic);
    bankAccount->setObjectName(QStringLiteral("bankaccount"));
    form->addRow(QString(), bankAccount);

    // The bank's details, while "Bankkonto" is checked.
    bank_ = new QWidget(basic);
    bank_->setObjectName(QStringLiteral("bankPanel"));
    auto* bankForm = new QFormLayout(bank_);
    bankForm->setContentsMargins(0, 0, 0, 0);
    bankForm->addRow(QStringLiteral("Kontonummer bank:"),
                     TextEdit(QStringLiteral("bankaccountnumber"), bank_));
    bankForm->addRow(QStringLiteral("Rente:"), NumberEdit(QStringLiteral("mortage"), bank_));
    bankForm->addRow(QStringLiteral("Kreditt:"), NumberEdit(QStringLiteral("credit"), bank_));
    form->addRow(bank_);
    // The panel starts in line with the check box, and the connection keeps it in line afterwards.
    bank_->setVisible(bankAccount->isChecked());
    connect(bankAccount, &QCheckBox::toggled, bank_, &QWidget::setVisible);

    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(90);
    SetPanels({basic, notes});
    resize(440, sizeHint().height());

    // Only the argument "modal" shows the window modally. Any other argument, including none,
    // shows it as a normal window.
    RegisterByName([this](const QString& argument) { ShowRecord(argument == u"modal"); });
}

void AccountDataForm::ShowRecord(bool modal) {
    Table& accounts = DM().AccountTable();
    // The account table is opened if it is closed. If that fails, the window is not shown.
    if (!accounts.IsActive() && !DM().OpenTableWithRights(accounts, false, false)) return;
    if (modal) {
        // Hidden first, so a window already shown non-modally is run again as a modal one by
        // exec().
        if (isVisible()) hide();
        exec();
        return;
    }
    show();
    raise();
    activateWindow();
}

void AccountDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Shows from the window system are skipped. On shows by the program, the panel is set again
    // from the check box of the current row.
    if (event->spontaneous()) return;
    if (auto* check = findChild<DbCheckBox*>(QStringLiteral("bankaccount")))
        bank_->setVisible(check->isChecked());
}

}  // namespace accounts_ui
