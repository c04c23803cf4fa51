/*
 * Dialog that lets the user check and change a purchase order's payment entry before it is booked.
 * PayCurrent builds the entry from the current purchase order, shows the dialog modally and drops
 * it when it closes. The form's line edits are found again by object name, so TypedEntry and
 * UpdateWithVat depend on those names staying as set in the constructor. Approve first reads and
 * checks the typed fields into an entry, then hands it to PayPurchaseOrder, and closes the dialog
 * only when that call accepts it.
 */
#include "sales/ui/POPaymentForm.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "sales/PurchasePayment.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Amounts for the "Inkl. MVA:" label, formatted with two decimals.
QString Money(const Decimal& d) {
    return DatasetTableModel::FormatNumber(d, QStringLiteral("### ##0.00"));
}
}  // namespace

POPaymentForm::POPaymentForm(const accounts::EntryValues& entry, QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("POPaymentForm"), parent), entry_(entry) {
    setWindowTitle(QStringLiteral("Betaling inngående faktura / innkjøp nr.: ") +
                   DM().POTable().AsString(QStringLiteral("ordernumber")));
    SetOnlyPos(true);
    auto* form = new QFormLayout(this);
    date_ = new QDateEdit(entry.date, this);
    date_->setObjectName(QStringLiteral("entrydate"));
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date_->setCalendarPopup(true);
    form->addRow(QStringLiteral("Dato:"), date_);
    auto field = [&](const char* name, const char* caption, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    field("from_account", "UT:", QString::number(entry.fromAccount));
    field("to_account", "INN:", QString::number(entry.toAccount));
    QLineEdit* sum = field("sum", "Sum:", entry.sum.NorwegianText());
    QLineEdit* vat = field("vatsum", "MVA:", entry.vatsum.NorwegianText());
    withVat_ = new QLabel(this);
    withVat_->setObjectName(QStringLiteral("withVat"));
    form->addRow(QStringLiteral("Inkl. MVA:"), withVat_);
    field("invoiceno", "Fakturanr.:", entry.invoiceNo);
    field("entrytext", "Tekst:", entry.text);
    // Only the sum and the VAT feed the label, so only these two edits refresh it.
    for (QLineEdit* e : {sum, vat})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateWithVat(); });
    auto* buttons = new QDialogButtonBox(this);
    approve_ =
        buttons->addButton(QStringLiteral("Godkjenn betaling"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    connect(approve_, &QPushButton::clicked, this, [this] { Approve(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Run once here so the label shows the prefilled total before anything is typed.
    UpdateWithVat();
}

// Searches the dialog's children by object name and returns nullptr when no line edit has that
// name.
QLineEdit* POPaymentForm::Field(const QString& name) const { return findChild<QLineEdit*>(name); }

QString POPaymentForm::WithVatText() const { return withVat_->text(); }

// Sum 100 and VAT 25 show 125; if either text does not parse, the label is emptied rather than
// showing an old total.
void POPaymentForm::UpdateWithVat() {
    const Decimal sum = Decimal::FromText(Field(QStringLiteral("sum"))->text(), 2);
    const Decimal vat = Decimal::FromText(Field(QStringLiteral("vatsum"))->text(), 2);
    withVat_->setText(sum.IsValid() && vat.IsValid() ? Money(sum + vat) : QString());
}

bool POPaymentForm::TypedEntry(accounts::EntryValues& entry) const {
    // Starting from the prefilled entry keeps every value the form does not edit.
    entry = entry_;
    entry.date = date_->date();
    const struct {
        const char* name;
        int* target;
    } accounts[] = {{"from_account", &entry.fromAccount}, {"to_account", &entry.toAccount}};
    for (const auto& a : accounts) {
        bool ok = false;
        *a.target = Field(QLatin1String(a.name))->text().trimmed().toInt(&ok);
        // Zero, negative and non-numeric account numbers are refused, while surrounding spaces are
        // allowed, so " 1920 " passes. The first bad field stops the check, and the later fields
        // are not read.
        if (!ok || *a.target <= 0) {
            ShowError(QStringLiteral("Kontonummeret må være et heltall: ") +
                      Field(QLatin1String(a.name))->text());
            return false;
        }
    }
    const struct {
        const char* name;
        Decimal* target;
    } amounts[] = {{"sum", &entry.sum}, {"vatsum", &entry.vatsum}};
    for (const auto& a : amounts) {
        *a.target = Decimal::FromText(Field(QLatin1String(a.name))->text(), 2);
        if (!a.target->IsValid()) {
            ShowError(QStringLiteral("Beløpet er ikke et tall: ") +
                      Field(QLatin1String(a.name))->text());
            return false;
        }
    }
    entry.invoiceNo = Field(QStringLiteral("invoiceno"))->text().trimmed();
    entry.text = Field(QStringLiteral("entrytext"))->text();
    return true;
}

bool POPaymentForm::Approve() {
    accounts::EntryValues entry;
    if (!TypedEntry(entry)) return false;
    // A refusal has been shown by the rule; the dialog stays for another try.
    if (!PayPurchaseOrder(entry)) return false;
    accept();
    return true;
}

void POPaymentForm::PayCurrent(QWidget* parent) {
    // When no entry can be built, the error is reported and no dialog is shown.
    const Result<accounts::EntryValues> entry = PurchasePaymentEntry();
    if (!entry) {
        ReportError(entry.error().In(QStringLiteral("Betalingen kan ikke registreres")));
        return;
    }
    // The dialog lives on the stack, so it is destroyed as soon as exec returns.
    POPaymentForm form(*entry, parent);
    form.exec();
}

}  // namespace sales_ui
