// The company list and its commands, on the company rules and the documents' address rules.
#include "crm/ui/CompanyListForm.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "crm/CompanyRules.h"
#include "crm/CrmModule.h"
#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

namespace {
// Lists the companies of the data module's company table and offers commands to create, edit,
// delete, filter, show related lists, and copy an address into an open document. The window
// doubles as a modal address chooser: FetchAddress runs it with exec, and CopyAddress ends the
// exec once an address has been written. Which of the fetch button, the related panel and the copy
// item are shown depends on the open documents, and this is checked on show, on construction and
// before each context menu. The last window constructed is reachable through Instance.
const QString kWindowName = QStringLiteral("CompanyListForm");

// This points to the most recently constructed list, and is cleared only by that same list's
// destructor.
CompanyListForm* g_instance = nullptr;

// "Vis tilhørende" and the panel "TILKNYTNINGER", in menu order.
struct RelatedCommand {
    const char* text;
    RelatedList list;
};
// The "Vis tilhørende" menu and the TILKNYTNINGER panel both use this table. The panel finds each
// action by its text, so the menu has to exist first.
constexpr RelatedCommand kRelated[] = {
    {"Kontakter", RelatedList::Contacts},
    {"Dokumenter", RelatedList::Documents},
    {"Timeregistreringer", RelatedList::TimeRegistrations},
    {"Varetransaksjoner", RelatedList::ItemTransactions},
    {"Regnskapsposteringer", RelatedList::Entries},
    {"Tilbud", RelatedList::Offers},
    {"Ordrer", RelatedList::Orders},
    {"Innkjøp", RelatedList::PurchaseOrders},
    {"Fakturaer", RelatedList::Invoices},
};
}  // namespace

CompanyListForm::CompanyListForm(QWidget* parent)
    : ListWindowBase(kWindowName, DM().CompanyTable(),
                     {{"companyname", "Firmanavn"},
                      {"phone", "Telefon"},
                      {"telefax", "Telefax"},
                      {"email", "Epost"},
                      {"homepage", "Hjemmeside"},
                      {"orgnumber", "org. nr."},
                      {"postalcode", "Postnr."},
                      {"city", "Poststed"}},
                     parent) {
    setWindowTitle(QStringLiteral("Firmaer"));
    resize(1040, 520);
    SetSearchColumn(QStringLiteral("companyname"));
    // Tens of thousands of companies: the rows around the cursor and the rows painted are held.
    DM().CompanyTable().SetHoldRowsAround(true);
    model()->SetSortHandler(
        [](const QString& field) { SortCompanies(DM().CompanyTable(), field); });
    SetTextColourRule([this](int row) { return RowTextColour(row); });
    // A double-click copies the address while the window is acting as the address chooser, and
    // opens the company otherwise.
    SetRecordOpener([this] {
        if (DoubleClickCopiesAddress())
            CopyAddress();
        else
            EditCompany();
    });

    BuildCommands();
    // This must follow BuildCommands, because the panel's buttons reuse the menu's actions.
    BuildRelatedPanel();
    AddRowCountField();
    UpdateChooserControls();

    g_instance = this;
    RegisterByName([this](const QString& argument) { ShowList(argument); });
}

CompanyListForm::~CompanyListForm() {
    if (g_instance == this) g_instance = nullptr;
}

CompanyListForm* CompanyListForm::Instance() { return g_instance; }

OpenDocumentIds CompanyListForm::OpenDocuments() const {
    // Without a current data module, no document counts as open.
    return DataModule::HasCurrent() ? DM().OpenDocuments() : OpenDocumentIds{};
}

void CompanyListForm::BuildCommands() {
    // CTRL is cast to a key so it can be or-ed with the key codes below.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Nytt firma", QKeySequence(ctrl | Qt::Key_N), [this] { NewCompany(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditCompany(); },
        false);
    // The window takes both the main Return key and the keypad Enter key.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteCompany(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });

    // A button only: the menu has "Kopier adresse til ordre".
    QAction* fetch =
        AddCommand("Hent adresse", "Hent adresse", QKeySequence(), [this] { CopyAddress(); });
    // The action is removed from the grid, so only the button offers it; the menu uses the
    // separate "Kopier adresse til ordre" item instead.
    grid()->removeAction(fetch);
    fetchButton_ = CommandButton(fetch);
    fetchButton_->setObjectName(QStringLiteral("fetchAddress"));

    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { AskAndFilterCompanies(DM().CompanyTable()); });
    const struct {
        const char* text;
        CompanyKind kind;
    } kinds[] = {
        {"Kunder", CompanyKind::Customers},
        {"Leverandører", CompanyKind::Vendors},
        {"Utstyrleverandører", CompanyKind::EquipmentVendors},
        {"Avtale eller partner", CompanyKind::Partners},
        {"Svartelistet", CompanyKind::Blacklisted},
    };
    for (const auto& k : kinds) {
        const CompanyKind kind = k.kind;
        // The kind is copied into the lambda, so each command filters by its own kind.
        AddCommand(
            QString::fromUtf8(k.text), QString::fromUtf8(k.text), QKeySequence(),
            [kind] { FilterCompaniesBy(DM().CompanyTable(), kind); }, false);
    }
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
               [] { ShowAllCompanies(DM().CompanyTable()); });
    AddMenuSeparator();

    QMenu* related = AddSubMenu(QStringLiteral("Vis tilhørende"));
    for (const RelatedCommand& r : kRelated) {
        const RelatedList list = r.list;
        related->addAction(commands().Add(QString::fromUtf8(r.text), [list] {
            // Every entry passes the company of the current row, whatever row that is when the
            // command runs.
            ShowCompanyRelated(list, CurrentCompanyRowId());
        }));
    }
    QMenu* advanced = AddSubMenu(QStringLiteral("Avansert"));
    // The formatting window comes with a later version; until then its name says so.
    advanced->addAction(commands().Add(QStringLiteral("Formatér firmaer"),
                                       [] { ShowWindow(QStringLiteral("CompanyFormatForm")); }));
    copyItem_ = AddCommand(
        "Kopier adresse til ordre", "Kopier adresse til ordre", QKeySequence(),
        [this] { CopyAddress(); }, false);
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
}

void CompanyListForm::BuildRelatedPanel() {
    relatedPanel_ = new QGroupBox(QStringLiteral("TILKNYTNINGER"), this);
    relatedPanel_->setObjectName(QStringLiteral("related"));
    auto* row = new QHBoxLayout(relatedPanel_);
    row->setContentsMargins(6, 2, 6, 4);
    row->setSpacing(4);
    for (const RelatedCommand& r : kRelated) {
        QToolButton* button = commands().Button(Command(QString::fromUtf8(r.text)), relatedPanel_);
        button->setAutoRaise(true);
        row->addWidget(button);
    }
    row->addStretch();
    // Between the grid and the status bar.
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    // The panel goes just before the last item of the layout. If the layout is not a vertical box,
    // the panel is never placed.
    if (box) box->insertWidget(box->count() - 1, relatedPanel_);
}

void CompanyListForm::ShowList(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    // Only the argument "new" starts a new company; any other argument just shows the list.
    if (argument == QStringLiteral("new")) NewCompany();
}

bool CompanyListForm::FetchAddress() {
    // The window is hidden first, because exec has to show it again as a modal window.
    if (isVisible()) hide();  // shown again as the chooser, modally
    Crm().SetAddressChooserMode(true);
    copied_ = false;
    // exec blocks until CopyAddress calls done, or until the user closes the window. copied_ tells
    // these two cases apart.
    exec();
    return copied_;
}

bool CompanyListForm::NewCompany() { return NewRecord(); }

bool CompanyListForm::OpenForNew() {
    Table& companies = DM().CompanyTable();
    // The table is opened only if it is not already open, and the result says whether a new row
    // can go in.
    return companies.IsActive() || DM().OpenTableWithRights(companies, false, false);
}

void CompanyListForm::ShowNewRecord() { ShowWindow(QStringLiteral("CompanyDataForm")); }

void CompanyListForm::EditCompany() {
    const Table& companies = DM().CompanyTable();
    if (companies.IsActive() && !companies.IsEmpty()) ShowWindow(QStringLiteral("CompanyDataForm"));
}

bool CompanyListForm::DeleteCompany() { return DeleteRecord(); }

bool CompanyListForm::Refresh() {
    return DM().OpenTableWithRights(DM().CompanyTable(), true, false);
}

bool CompanyListForm::CopyAddress() {
    // When nothing is written, the window stays open and the controls are updated to match.
    const bool written = CopyAddressToOpenDocument(OpenDocuments());
    if (!written) {
        UpdateChooserControls();  // the chooser mode has ended
        return false;
    }
    copied_ = true;
    // done ends the exec started by FetchAddress, which then returns true.
    done(QDialog::Accepted);
    return true;
}

QColor CompanyListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    // Rows outside the fetched range, or a closed table, get the default colour.
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    // The colours of RowColourOf, read by row so that painting does not move the cursor:
    // partners, then equipment vendors, then blacklisted companies, the later winning.
    auto flag = [&](const char* column) {
        return d.TextAt(row, QString::fromLatin1(column)) == u"1";
    };
    // The checks run in this order and the first match returns. For example, a company that is
    // both partner and blacklisted is painted red.
    if (flag("blacklisted")) return QColor(200, 0, 0);
    if (flag("equipvendor")) return QColor(0, 0, 210);
    if (flag("partner")) return QColor(0, 130, 0);
    return {};
}

void CompanyListForm::UpdateChooserControls() {
    const OpenDocumentIds open = OpenDocuments();
    const bool fetch = ShowsFetchAddressButton(open);
    if (fetchButton_) fetchButton_->setVisible(fetch);
    // The fetch button and the related panel are never shown at the same time.
    if (relatedPanel_) relatedPanel_->setVisible(!fetch);
    if (copyItem_) copyItem_->setVisible(ShowsCopyAddressItem(open));
}

void CompanyListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Table& companies = DM().CompanyTable();
    // The table is reloaded on every show, except while it is being edited, so an edit in progress
    // is left alone.
    if (!companies.IsEditing()) DM().OpenTableWithRights(companies, true, false);
    UpdateChooserControls();
    UpdateStatus();
}

void CompanyListForm::hideEvent(QHideEvent* event) {
    ListWindowBase::hideEvent(event);
    if (event->spontaneous()) return;
    // Only a hide made by the program counts as closing the list; minimising does not.
    CompanyListClosed();
}

bool CompanyListForm::eventFilter(QObject* watched, QEvent* event) {
    // The context menu is about to open: it shows what the open documents allow.
    if (watched == grid() && event->type() == QEvent::ContextMenu) UpdateChooserControls();
    return ListWindowBase::eventFilter(watched, event);
}

bool FetchAddressFromCompanyList(QWidget* parent) {
    // An existing list is reused. Otherwise a temporary one lives on the stack for the modal run,
    // and its destructor clears the instance again.
    if (CompanyListForm* list = CompanyListForm::Instance()) return list->FetchAddress();
    CompanyListForm list(parent);
    return list.FetchAddress();
}

}  // namespace crm_ui
