/*
 * Shows the product table as a list window and carries the product commands: filters, reports,
 * price and stock tools, imports, and fetching a product into an open document. The constructor
 * sets up the columns, search column, sort handler, favourite delegate, a context menu built from
 * the grid's actions, and a key filter, then builds the commands and the status bar. Most commands
 * call Begin and then either a product bulk function on the table or ShowWindow with a window name
 * and an argument; counts of changed rows go to the status bar. UpdateMenu re-captions the vendor,
 * group and open-document commands from the current row and enables the admin commands; it runs
 * after each scroll, when the context menu opens and when the window is shown.
 */
#include "products/ui/ProductListForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/WindowRegistry.h"
#include "products/ProductBulk.h"
#include "products/ProductRules.h"
#include "products/ui/ProductListDelegates.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

const QString kWindowName = QStringLiteral("ProductListForm");

// Each call returns the DataModule's product table by reference; the window holds no table of its
// own.
Table& Products() { return DM().ProductTable(); }

// The third member is a display format, as for prices and dates. The favourite column must stay
// first, since the constructor sets FavouriteDelegate on column 0.
std::vector<DatasetColumn> Columns() {
    return {
        {"user_favorite", "."},
        {"productcode", "Varenummer"},
        {"producttext", "Tekst"},
        {"instock", "Lager"},
        {"price", "Utpris", "0.00"},
        {"piece", "Enhet"},
        {"real_cost", "Kostpris", "0.00"},
        {"productgroup", "Varegruppe"},
        {"PriceInclVAT", "Inkl. MVA", "0.00"},
        {"lastsale", "Sist UT", "dd.MM.yyyy"},
        {"lastorder", "Sist INN", "dd.MM.yyyy"},
        {"firstsale", "Først INN", "dd.MM.yyyy"},
        {"EAN", "EAN"},
        {"product_companyname", "Leverandør"},
    };
}

// The number of a document of a lookup query (id, ordernumber), its id when not found.
QString DocumentNumber(Lookup which, int id) {
    Query& q = DM().LookupQuery(which);
    // An inactive query or an id not found gives the id itself: id 42 with no matching row returns
    // "42".
    if (q.IsActive()) {
        const int row = q.FindRow(QStringLiteral("id"), id);
        if (row >= 0) return q.TextAt(row, QStringLiteral("ordernumber"));
    }
    return QString::number(id);
}

}  // namespace

ProductListForm::ProductListForm(QWidget* parent)
    : ListWindowBase(kWindowName, Products(), Columns(), parent),
      chooseVendor_([](QWidget*) { return ChooseInWindow(QStringLiteral("CompanySelectForm")); }) {
    resize(1000, 560);
    setWindowTitle(QStringLiteral("Vareliste (") + Products().TableName() + QStringLiteral(")"));
    SetSearchColumn(QStringLiteral("productcode"));
    // The register may hold hundreds of thousands of products: the rows around the cursor
    // and the rows painted are held, not every row from the first.
    Products().SetHoldRowsAround(true);
    SetRecordOpener([this] { OpenProduct(); });
    // A click on a column header goes to Sort with the header's field name.
    model()->SetSortHandler([this](const QString& field) { Sort(field); });
    grid()->setItemDelegateForColumn(0, new FavouriteDelegate(grid()));
    // The menu is built when it opens, so that its captions follow the current row.
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lists the grid's actions, so a command removed from the grid's actions does not
    // appear in it.
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateMenu();
        QMenu menu(this);
        menu.addActions(grid()->actions());
        menu.exec(grid()->viewport()->mapToGlobal(at));
    });
    // Installed after the base's filter, so it sees the keys first.
    grid()->installEventFilter(this);

    BuildCommands();
    BuildStatusBar();
    // Each scroll of the product table re-captions the vendor, group and document commands for the
    // new row.
    subscriptions_ += Products().AfterScroll().Add([this](Dataset&) { UpdateMenu(); });
    UpdateMenu();

    // An argument of "pick" turns pick mode on and any other argument turns it off; "new" also
    // starts a new product after the window is raised.
    RegisterByName([this](const QString& argument) {
        picksForDocument_ = argument == u"pick";
        show();
        raise();
        if (argument == u"new") NewProduct();
    });
}

ProductListForm::~ProductListForm() = default;

void ProductListForm::BuildCommands() {
    // Casting Qt::CTRL to Qt::Key lets each shortcut below be written as ctrl | key.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // Builds a separate command closure for each filter value, each calling ApplyFilter with that
    // value.
    auto filter = [this](ProductListFilter f) { return [this, f] { ApplyFilter(f); }; };
    // Builds a command that calls Begin and then opens the named window with the given argument.
    auto later = [this](const char* window, const QString& argument = QString()) {
        return [this, window, argument] {
            Begin();
            ShowWindow(QLatin1String(window), argument);
        };
    };

    AddCommand("Ny", "Ny vare", QKeySequence(ctrl | Qt::Key_N), [this] { NewProduct(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditProduct(); },
        false);
    // Both the main Return key and the keypad Enter key open the edit.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteProduct(); }, false);
    AddCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5),
        [this] {
            Begin();
            DM().OpenTableWithRights(Products(), true, false);
        },
        false);
    AddCommand("Utskrift av lister", "Utskrift", QKeySequence(ctrl | Qt::Key_P),
               later("ProductPrintForm"));
    AddCommand("Utskrift av etikett", "Etikett", QKeySequence(Qt::Key_F8), later("LabelPrintForm"));
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F), [this] {
        Begin();
        QuickSearchProductsCommand(Products());
    });
    AddCommand("Favoritter", "Favoritter", QKeySequence(), filter(ProductListFilter::Favourites));
    vendorFavourites_ = AddCommand("Favoritter fra", "Favoritter fra", QKeySequence(),
                                   filter(ProductListFilter::VendorFavourites), false);
    group_ = AddCommand("Varegruppe", "Varegruppe", QKeySequence(),
                        filter(ProductListFilter::ProductGroup), false);
    AddCommand("Varegrupper og utvalg ...", "Varegrupper",
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), later("ProductGroupListForm"));
    vendor_ = AddCommand("Leverandør", "Leverandør", QKeySequence(),
                         filter(ProductListFilter::Vendor), false);
    AddCommand(
        "Velg leverandør ...", "Velg leverandør ...", QKeySequence(), [this] { ChooseVendor(); },
        false);
    AddCommand("Lagervare", "Lagervare", QKeySequence(), filter(ProductListFilter::StockArticles),
               false);
    AddCommand("På lager", "På lager", QKeySequence(), filter(ProductListFilter::InStock), false);
    AddCommand("Lager, på lager og lagervare", "Lager, på lager og lagervare", QKeySequence(),
               filter(ProductListFilter::StockOrInStock), false);
    AddCommand("Varer under minimum", "Varer under minimum", QKeySequence(),
               filter(ProductListFilter::BelowMinimum), false);
    vendorBelowMinimum_ =
        AddCommand("Varer under minimum fra", "Varer under minimum fra", QKeySequence(),
                   filter(ProductListFilter::VendorBelowMinimum), false);
    AddCommand("Egenproduserte varer", "Egenproduserte varer", QKeySequence(),
               filter(ProductListFilter::OwnProduction), false);
    AddCommand("Ukurante varer", "Ukurante varer", QKeySequence(),
               filter(ProductListFilter::HardToSell), false);
    AddCommand("I nettbutikken", "I nettbutikken", QKeySequence(),
               filter(ProductListFilter::WebShop), false);
    AddCommand("Pakker", "Pakker", QKeySequence(), filter(ProductListFilter::Packages));
    // A button only.
    QAction* popular =
        AddCommand("Polulære", "Polulære", QKeySequence(), filter(ProductListFilter::Popular));
    grid()->removeAction(popular);
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
               filter(ProductListFilter::None));
    AddMenuSeparator();
    AddCommand(
        "Dokumenter", "Dokumenter", QKeySequence(),
        [this] {
            Begin();
            // With no active table or no row there is no product id, so nothing is opened.
            if (!Products().IsActive() || Products().IsEmpty()) return;
            ShowWindow(
                QStringLiteral("DocumentListForm"),
                QStringLiteral("document.productid=") + Products().AsString(QStringLiteral("id")));
        },
        false);
    AddCommand(
        "Varetransaksjoner", "Varetransaksjoner", QKeySequence(),
        [this] {
            Begin();
            if (!Products().IsActive() || Products().IsEmpty()) return;
            ShowWindow(QStringLiteral("ItemsListForm"),
                       QStringLiteral("productcode=") + DM().connection().Quote(Products().AsString(
                                                            QStringLiteral("productcode"))));
        },
        false);
    AddCommand("Varelagerstatus", "Varelagerstatus", QKeySequence(), later("ProductStatusForm"),
               false);
    AddCommand("Vareforbruk", "Vareforbruk", QKeySequence(), later("ProductCountForm"), false);
    // Commands in adminCommands_ are enabled only when CanResetStock allows it; UpdateMenu sets
    // this.
    adminCommands_.push_back(AddCommand("Prisjustering", "Prisjustering", QKeySequence(),
                                        later("ProductPriceUpdateForm"), false));
    AddCommand("Prisjustering på vekt", "Prisjustering på vekt", QKeySequence(),
               later("ProductPriceWeightForm"), false);
    adminCommands_.push_back(AddCommand("Importer prisliste", "Importer prisliste", QKeySequence(),
                                        later("ProductImportForm"), false));
    adminCommands_.push_back(AddCommand("Importer rabattliste", "Importer rabattliste",
                                        QKeySequence(), later("ProductImportDiscountForm"), false));
    AddMenuSeparator();
    AddCommand(
        "Rekalkuler alle varer", "Rekalkuler alle varer", QKeySequence(),
        [this] {
            Begin();
            RecalculateProductPrices(Products());
            // The status shows the connection's affected-row count after the recalculation.
            NoteAffected();
        },
        false);
    AddCommand(
        "Rekalkuler alle varer med kroneavrunding", "Rekalkuler alle varer med kroneavrunding",
        QKeySequence(), [this] { RecalculateWithRounding(); }, false);
    AddCommand(
        "Generer EAN-nummer", "Generer EAN-nummer", QKeySequence(), [this] { GenerateEan(); },
        false);
    AddMenuSeparator();
    adminCommands_.push_back(AddCommand(
        "Sett varelager tilbake til opptelt verdi", "Sett varelager tilbake til opptelt verdi",
        QKeySequence(), [this] { ResetStockCommand(StockReset::BackToCounted); }, false));
    adminCommands_.push_back(AddCommand(
        "Sett varelager til 0", "Sett varelager til 0", QKeySequence(),
        [this] { ResetStockCommand(StockReset::ToZero); }, false));
    adminCommands_.push_back(AddCommand(
        "Sett varelager som opptelt verdi", "Sett varelager som opptelt verdi", QKeySequence(),
        [this] { ResetStockCommand(StockReset::AsCounted); }, false));
    AddCommand("Skift til annet lager", "Skift til annet lager", QKeySequence(),
               later("ProductLocationSelectForm"), false);
    AddCommand(
        "Trekk 1 fra lager", "Trekk 1 fra lager", QKeySequence(), [this] { Stock(false); }, false);
    AddCommand(
        "Legg til 1 på lager", "Legg til 1 på lager", QKeySequence(), [this] { Stock(true); },
        false);
    QMenu* characters = AddSubMenu(QStringLiteral("Tegnsett"));
    // Added through commands() rather than AddCommand, so this action is reached only through the
    // Tegnsett submenu.
    QAction* fix = commands().Add(QStringLiteral("Fiks stor ÆØÅ"), [this] { FixCapitalLetters(); });
    characters->addAction(fix);
    AddCommand("Oppdater lager fra håndterminal", "Oppdater lager fra håndterminal",
               QKeySequence(Qt::Key_F4), later("ProductTerminalDialogForm"), false);

    // The open document's commands: the sales documents add the product as a line.
    fetchToDocumentSeparator_ = new QAction(this);
    fetchToDocumentSeparator_->setSeparator(true);
    grid()->addAction(fetchToDocumentSeparator_);
    fetchToDocument_ = AddCommand(
        "Hent til ordre", "Hent til ordre", QKeySequence(ctrl | Qt::Key_Less),
        [this] {
            Begin();
            if (Products().IsActive() && !Products().IsEmpty())
                ShowWindow(QStringLiteral("AddProductToOpenDocument"), QStringLiteral("1"));
        },
        false);
    fetchAllToPo_ = AddCommand(
        "Hent alle til bestilling", "Hent alle til bestilling", QKeySequence(),
        [this] {
            Begin();
            ShowLaterVersion();
        },
        false);
    AddMenuSeparator();
    AddCommand(
        "Teknisk informasjon", "Teknisk informasjon", QKeySequence(),
        [this] {
            Begin();
            if (Products().IsActive() && !Products().IsEmpty())
                ShowWindow(QStringLiteral("ProductTecDataForm"));
        },
        false);
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
}

void ProductListForm::BuildStatusBar() {
    // Field 0 prefers firstFieldText_ once it is set, otherwise the server's record count, and is
    // empty while the table is closed.
    status_[0] = AddStatusField([this] {
        if (!firstFieldText_.isEmpty()) return firstFieldText_;
        const Table& t = Products();
        return t.IsActive() ? QStringLiteral("Antall: ") + QString::number(t.ServerRecordCount())
                            : QString();
    });
    status_[1] = AddStatusField([this] { return affectedText_; });
    status_[2] = AddStatusField([this] { return QStringLiteral("Sortering: ") + SortName(); });
    // Field 3 shows the progress text while there is one, otherwise the table's current filter
    // SQL.
    status_[3] = AddStatusField(
        [this] { return progressText_.isEmpty() ? Products().FilterSql() : progressText_; });
    for (QLabel* label : status_) label->setMinimumWidth(90);
}

void ProductListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Show events that come from the window system, such as restoring a minimised window, stop
    // here; only explicit shows reopen the table and refresh menu and status.
    if (event->spontaneous()) return;
    setWindowTitle(QStringLiteral("Vareliste (") + Products().TableName() + QStringLiteral(")"));
    // The table is not reopened while a record is being edited.
    if (!Products().IsEditing()) DM().OpenTableWithRights(Products(), true, false);
    UpdateMenu();
    UpdateStatus();
}

bool ProductListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Space with no modifier other than keypad toggles the favourite and is consumed;
        // Shift+Space or Ctrl+Space go on to the base filter.
        if (key->key() == Qt::Key_Space && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier) {
            ToggleFavouriteCommand();
            return true;
        }
        // Only the keypad's plus and minus change stock; those of the main keyboard pass through
        // to the base.
        if (modifiers == Qt::KeypadModifier &&
            (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
            Stock(key->key() == Qt::Key_Plus);
            return true;
        }
    }
    return ListWindowBase::eventFilter(watched, event);
}

bool ProductListForm::EnsureOpen() {
    // True when the table is already active, otherwise the result of opening it with rights.
    return Products().IsActive() || DM().OpenTableWithRights(Products(), false, false);
}

// The grid computes the calculated columns of every row it paints.
QString ProductListForm::CellText(int row, const QString& field) const {
    // The column is looked up by field name on each call, so a moved column still gives the right
    // text.
    return model()->CellText(row, model()->ColumnOf(field));
}

// A descending order shows under the same name: "price DESC" loses its last five characters and
// becomes "pris". A column not in the list is returned as it stands, for example "vendorid".
QString ProductListForm::SortName() const {
    QString order = Products().Order().trimmed();
    if (order.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) order.chop(5);
    order = order.trimmed();
    static const std::pair<const char*, const char*> kNames[] = {
        {"productcode", "varenummer"}, {"producttext", "varetekst"},
        {"instock", "på lager"},       {"price", "pris"},
        {"real_cost", "kostpris"},
    };
    for (const auto& [column, name] : kNames)
        if (order.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(name);
    return order;
}

// Clicking the same column again reverses the order: with the order "price", a click on Inkl. MVA
// maps to price, matches the current order and sets "price DESC"; another click sees "price DESC",
// which differs from "price", and sorts ascending again.
void ProductListForm::Sort(const QString& field) {
    Begin();
    // The looked-up and calculated columns sort by the column they come from.
    QString column = field;
    if (field == u"product_companyname")
        column = QStringLiteral("vendorid");
    else if (field == u"PriceInclVAT")
        column = QStringLiteral("price");
    Table& t = Products();
    // Pending edits are saved first; if the save fails, the order is left unchanged.
    if (t.IsEditing() && !SaveProduct(t, CaptionsOfColumns())) return;
    const QString order = t.Order() == column ? column + QStringLiteral(" DESC") : column;
    if (!t.SetOrder(order)) ReportError(t.LastFailure());
    // When the table is not open, the model is reloaded so the grid still shows the new state.
    if (!t.IsActive()) model()->Reload();
    UpdateStatus();
}

long long ProductListForm::Vendor() const {
    const Table& t = Products();
    // 0 stands for no vendor and also covers an empty or closed table; UpdateMenu disables the
    // vendor commands in that case.
    return t.IsActive() && !t.IsEmpty() ? t.AsInteger(QStringLiteral("vendor")) : 0;
}

QString ProductListForm::VendorName() const {
    const Table& t = Products();
    if (!t.IsActive() || t.IsEmpty()) return QString();
    const QString name = t.AsString(QStringLiteral("product_companyname"));
    // A vendor id without a looked-up name is shown as the number, e.g. "17", so the menu captions
    // never end in an empty name while a vendor is set.
    return name.isEmpty() && Vendor() != 0 ? QString::number(Vendor()) : name;
}

QString ProductListForm::Group() const {
    const Table& t = Products();
    return t.IsActive() && !t.IsEmpty() ? t.AsString(QStringLiteral("productgroup")) : QString();
}

QString ProductListForm::OpenDocumentCaption(const OpenDocumentIds& open) const {
    // The purchase order before the offer, the offer before the order, the order before the
    // invoice.
    if (open.poId)
        return QStringLiteral("Hent til bestilling ") +
               DocumentNumber(Lookup::Purchases, open.poId);
    if (open.offerId)
        return QStringLiteral("Hent til tilbud ") + DocumentNumber(Lookup::Offers, open.offerId);
    if (open.orderId)
        return QStringLiteral("Hent til ordre ") + DocumentNumber(Lookup::Orders, open.orderId);
    if (open.invoiceId)
        return QStringLiteral("Hent til faktura ") +
               DocumentNumber(Lookup::Invoices, open.invoiceId);
    // With no document open the plain caption is used, though UpdateMenu then hides the command.
    return QStringLiteral("Hent til ordre");
}

void ProductListForm::UpdateMenu() {
    const QString vendorName = VendorName();
    const bool hasVendor = Vendor() != 0;
    vendorFavourites_->setText(QStringLiteral("Favoritter fra ") + vendorName);
    vendor_->setText(QStringLiteral("Leverandør ") + vendorName);
    vendorBelowMinimum_->setText(QStringLiteral("Varer under minimum fra ") + vendorName);
    for (QAction* a : {vendorFavourites_, vendor_, vendorBelowMinimum_}) a->setEnabled(hasVendor);
    const QString group = Group();
    group_->setText(QStringLiteral("Varegruppe ") + group);
    // The group filter is hidden when the current row has no group, since it would filter on an
    // empty group.
    group_->setVisible(!group.isEmpty());

    const OpenDocumentIds open = OpenDocuments();
    fetchToDocument_->setText(OpenDocumentCaption(open));
    fetchToDocument_->setVisible(open.Any());
    fetchToDocumentSeparator_->setVisible(open.Any());
    // The document number follows the caption only when a purchase order is open; the command
    // itself is visible only then.
    fetchAllToPo_->setText(QStringLiteral("Hent alle til bestilling ") +
                           (open.poId ? DocumentNumber(Lookup::Purchases, open.poId) : QString()));
    fetchAllToPo_->setVisible(open.poId != 0);

    // Both the app context and the data module must exist before CanResetStock is asked; without
    // them every admin command is disabled.
    const bool admin =
        AppContext::HasCurrent() && DataModule::HasCurrent() && CanResetStock(Products());
    for (QAction* a : adminCommands_) a->setEnabled(admin);
}

void ProductListForm::NoteAffected() {
    // Reads the connection's affected-row count, so it must be called right after the statement it
    // reports on.
    affectedText_ = QStringLiteral("Endret: ") + QString::number(DM().connection().AffectedRows());
    UpdateStatus();
}

void ProductListForm::NewProduct() {
    Begin();
    NewRecord();
}

// Through the product's save rules, as in the product window.
bool ProductListForm::SaveRecord() { return SaveProduct(Products(), CaptionsOfColumns()); }

void ProductListForm::ShowNewRecord() { ShowWindow(QStringLiteral("ProductDataForm")); }

void ProductListForm::EditProduct() {
    Begin();
    if (!Products().IsActive() || Products().IsEmpty()) return;
    ShowWindow(QStringLiteral("ProductDataForm"));
}

OpenDocumentIds ProductListForm::OpenDocuments() const {
    // A set openDocuments_ callback takes precedence; without a current data module the result is
    // empty, so no fetch command shows.
    if (openDocuments_) return openDocuments_();
    return DataModule::HasCurrent() ? DM().OpenDocuments() : OpenDocumentIds{};
}

void ProductListForm::OpenProduct() {
    // In pick mode, with an open document and a current row, opening a row hands the product to
    // ItemsAddForm; otherwise it opens the product window.
    if (picksForDocument_ && OpenDocuments().Any() && Products().IsActive() &&
        !Products().IsEmpty()) {
        Begin();
        ShowWindow(QStringLiteral("ItemsAddForm"), QStringLiteral("picked"));
        return;
    }
    EditProduct();
}

void ProductListForm::DeleteProduct() {
    Begin();
    DeleteRecord();
}

void ProductListForm::ApplyFilter(ProductListFilter filter) {
    Begin();
    // The vendor and group come from the current row, so the same command filters by whatever row
    // the cursor is on.
    ApplyProductListFilter(Products(), filter, Vendor(), Group());
    UpdateStatus();
}

void ProductListForm::ChooseVendor() {
    Begin();
    if (!chooseVendor_) {
        ShowLaterVersion();
        return;
    }
    const int vendor = chooseVendor_(this);
    // A negative result means the chooser was closed without a choice, and the filter is left as
    // it was.
    if (vendor < 0) return;
    SetProductListFilter(
        Products(), ProductListFilterSql(ProductListFilter::Vendor, DM().connection(), vendor));
    UpdateStatus();
}

void ProductListForm::Stock(bool add) {
    Begin();
    // The affected count is shown only when the stock change reports success.
    if (add ? AddOneToStock(Products()) : TakeOneFromStock(Products())) NoteAffected();
}

void ProductListForm::ToggleFavouriteCommand() {
    Begin();
    if (ToggleFavourite(Products())) NoteAffected();
}

void ProductListForm::ResetStockCommand(StockReset which) {
    Begin();
    // The status is refreshed even when the reset did not run.
    const bool ran = ResetStock(Products(), which);
    if (ran) NoteAffected();
    UpdateStatus();
}

void ProductListForm::GenerateEan() {
    Begin();
    // A failed save has shown its message.
    if (const Result<int> filled = GenerateMissingEanNumbers(Products()))
        affectedText_ = QStringLiteral("Endret: ") + QString::number(*filled);
    UpdateStatus();
}

void ProductListForm::FixCapitalLetters() {
    Begin();
    if (const Result<int> changed = FixCapitalLettersInList(Products())) {
        // From then on, status field 0 shows this text instead of the record count, since
        // BuildStatusBar prefers firstFieldText_ when it is not empty.
        firstFieldText_ = ChangedProductsText(*changed);
        affectedText_ = QStringLiteral("Endret: ") + QString::number(*changed);
    }
    UpdateStatus();
}

}  // namespace products_ui
