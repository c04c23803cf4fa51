// The entry window.
#include "accounts/ui/EntriesDataForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include "accounts/EntryRules.h"
#include "accounts/ui/AccountDataForm.h"
#include "data/DataModule.h"
#include "db/Query.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbValueCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace accounts;

namespace accounts_ui {

namespace {
// The name under which the window registers and under which ShowWindow("EntriesDataForm") finds
// it.
const QString kWindowName = QStringLiteral("EntriesDataForm");
// The accounts as the lists show them: number and name.
const char* const kAccountChoices =
    "select account, concat(account, '  ', ifnull(accountname, '')) as accounttext "
    "from accounts order by account";
}  // namespace

EntriesDataForm::EntriesDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Postering"), DM().EntriesTable(), parent),
      accounts_(std::make_unique<Query>(DM().connection(), QString::fromLatin1(kAccountChoices))) {
    accounts_->SetReadOnly(true);
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny postering"));
    // The same action is used as a tool button and as the last item of the context menu.
    QAction* mainMenu = commands().Add("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                                       [] { ShowWindow(QStringLiteral("MainWindow")); });
    AddToolButton(mainMenu);
    SetContextMenu({Command(QStringLiteral("Lagre")), Command(QStringLiteral("Avbryt")), add,
                    Command(QStringLiteral("Forrige post")), Command(QStringLiteral("Neste post")),
                    nullptr, mainMenu});

    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(90);
    // The basic and extended panels are built here, and the note memo is added as the third panel.
    SetPanels({BuildBasicPanel(), BuildExtendedPanel(), notes});
    resize(560, sizeHint().height());

    // The "Inkl. MVA" label is refreshed on scroll, open, state change, save and new row. Typing
    // in the sum and VAT fields refreshes it through textEdited.
    auto update = [this](Dataset&) { UpdateInclVat(); };
    subscriptions_.Keep(dataset().AfterScroll().Add(update), dataset().AfterOpen().Add(update),
                        dataset().OnStateChange().Add(update), dataset().AfterPost().Add(update),
                        dataset().OnNewRecord().Add(update));
    UpdateInclVat();

    // A numeric argument is taken as an entry id and shown modally. Any other argument shows the
    // window normally.
    RegisterByName([this](const QString& argument) {
        bool isId = false;
        const qint64 id = argument.toLongLong(&isId);
        if (isId)
            ShowEntryModally(id);
        else
            ShowRecord();
    });
}

EntriesDataForm::~EntriesDataForm() = default;

QWidget* EntriesDataForm::BuildBasicPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Dato:"), DateEdit(QStringLiteral("entrydate"), panel));
    form->addRow(QStringLiteral("Firma:"),
                 LookupCombo(QStringLiteral("companyid"), DM().LookupQuery(Lookup::Companies),
                             QStringLiteral("companyname"), panel));
    // Both account combos bind their own column to the shared accounts_ query, showing accounttext
    // and storing account.
    for (auto [caption, column] :
         {std::pair{"UT:", "from_account"}, std::pair{"INN:", "to_account"}}) {
        auto* combo = new DbLookupCombo(panel);
        combo->setObjectName(QString::fromLatin1(column));
        combo->setMaxVisibleItems(20);
        combo->SetDataSource(&dataset(), QString::fromLatin1(column));
        combo->SetLookup(accounts_.get(), QStringLiteral("account"), QStringLiteral("accounttext"));
        form->addRow(QString::fromLatin1(caption), combo);
    }
    auto* vatCode =
        new DbValueCombo(VatCodeChoices(), &dataset(), QStringLiteral("vatcode"), panel);
    vatCode->setObjectName(QStringLiteral("vatcode"));
    form->addRow(QStringLiteral("MVA-kode:"), vatCode);
    form->addRow(QStringLiteral("Tekst:"), TextEdit(QStringLiteral("entrytext"), panel));
    DbLineEdit* vat = NumberEdit(QStringLiteral("vatsum"), panel);
    // Fires on each keystroke by the user, not on changes made by the program.
    connect(vat, &QLineEdit::textEdited, this, [this] { UpdateInclVat(); });
    form->addRow(QStringLiteral("MVA:"), vat);
    DbLineEdit* sum = NumberEdit(QStringLiteral("sum"), panel);
    connect(sum, &QLineEdit::textEdited, this, [this] { UpdateInclVat(); });
    form->addRow(QStringLiteral("Sum:"), sum);
    inclVat_ = new QLabel(panel);
    inclVat_->setObjectName(kEntryInclVat);
    form->addRow(QStringLiteral("Inkl. MVA:"), inclVat_);
    form->addRow(QStringLiteral("Nr.:"), NumberEdit(QStringLiteral("entryno"), panel, false));
    return panel;
}

QWidget* EntriesDataForm::BuildExtendedPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Prosjekt:"),
                 LookupCombo(QStringLiteral("projectid"), DM().LookupQuery(Lookup::Projects),
                             QStringLiteral("projectname"), panel));
    form->addRow(QStringLiteral("Prosjektdel:"),
                 LookupCombo(QStringLiteral("subprojectid"), DM().LookupQuery(Lookup::Subprojects),
                             QStringLiteral("systemname"), panel));
    form->addRow(QStringLiteral("Utstyr:"),
                 LookupCombo(QStringLiteral("assetid"), DM().LookupQuery(Lookup::Assets),
                             QStringLiteral("assetnumber"), panel));
    form->addRow(QStringLiteral("Avdeling:"), TextEdit(QStringLiteral("department"), panel));
    form->addRow(QStringLiteral("Utstyrdel:"),
                 NumberEdit(QStringLiteral("subassetid"), panel, false));
    form->addRow(QStringLiteral("Fakturanummer:"), TextEdit(QStringLiteral("invoiceno"), panel));
    form->addRow(QStringLiteral("Dokument-ID:"),
                 NumberEdit(QStringLiteral("documentid"), panel, false));
    return panel;
}

void EntriesDataForm::UpdateInclVat() {
    // Returns when the label does not exist.
    if (!inclVat_) return;
    const Dataset& d = dataset();
    // An empty table blanks the label unless a row is being edited, so a new first entry still
    // shows its total.
    if (!d.IsActive() || (d.IsEmpty() && !d.IsEditing())) {
        inclVat_->clear();
        return;
    }
    const Decimal incl =
        d.AsDecimal(QStringLiteral("sum"), 2) + d.AsDecimal(QStringLiteral("vatsum"), 2);
    // An invalid total, such as an empty sum, shows as blank rather than as a number.
    inclVat_->setText(incl.IsValid()
                          ? DatasetTableModel::FormatNumber(incl, QStringLiteral("### ##0.00"))
                          : QString());
}

void EntriesDataForm::ShowRecord() {
    Table& entries = DM().EntriesTable();
    if (!entries.IsActive() && !DM().OpenTableWithRights(entries, false, false)) return;
    show();
    raise();
    activateWindow();
}

bool EntriesDataForm::ShowEntryModally(qint64 id) {
    Table& entries = DM().EntriesTable();
    if (!entries.IsActive() && !DM().OpenTableWithRights(entries, false, false)) return false;
    // The entry is searched first in the list's current filter. The filter is dropped only when
    // the entry is not found there.
    if (!entries.Locate(QStringLiteral("id"), id)) {
        // Outside the list's filter: every entry, the one asked for among them.
        static_cast<void>(entries.SetFilterSql(QString()));
        entries.SetFiltered(false);
        // If the id is still not found, false is returned without showing the window, and the
        // table stays unfiltered.
        if (!entries.Locate(QStringLiteral("id"), id)) return false;
    }
    // Hidden first, so a window already shown non-modally is run again as a modal one by exec().
    if (isVisible()) hide();
    exec();
    return true;
}

bool EntriesDataForm::NewEntry() { return NewRecord(); }

bool EntriesDataForm::InsertRecord() {
    if (!RecordWindowBase::InsertRecord()) return false;
    // Once the insert succeeded, the date field gets focus.
    if (auto* date = Field<DbDateEdit>(QStringLiteral("entrydate"))) date->setFocus();
    return true;
}

void EntriesDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    // The lists the fields choose from.
    for (Lookup which :
         {Lookup::Companies, Lookup::Projects, Lookup::Subprojects, Lookup::Assets}) {
        Query& lookup = DM().LookupQuery(which);
        // Each closed look-up is opened. A failure is reported and does not stop the others.
        if (!lookup.IsActive()) OkOrReport(lookup.Open());
    }
    // The account choices are refreshed on every show by the program, so accounts added meanwhile
    // appear in the combos.
    OkOrReport(accounts_->IsActive() ? accounts_->Refresh() : accounts_->Open());
    UpdateInclVat();
}

}  // namespace accounts_ui
