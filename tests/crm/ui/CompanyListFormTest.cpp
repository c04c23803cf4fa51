// The company list through its own commands: searches with awkward text, a failing filter,
// the kind filters, row colours, sorting, type-ahead, a new company, deleting, closing, the
// address chooser and copying an address into the open document.
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include "CrmWindowsFixture.h"
#include "crm/CompanyRules.h"
#include "crm/DocumentCompany.h"
#include "crm/ui/CompanyDataForm.h"
#include "crm/ui/CompanyListForm.h"
#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "ui/DbLineEdit.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

// The exact text the prompter must receive when a command whose list or window belongs to a later
// version is run; it is compared whole, so any change to the wording breaks the loop near the end
// of the shortcut test.
const QString kLater = QStringLiteral("Varlokken 6: Kommer i en senere versjon");

// Each test starts from the same seven companies, whose names hold a quote, a backslash, a percent
// sign and Norwegian letters, with the company list already shown; the data module, prompter, SQL
// helpers and window lookups come from CrmWindowsFixture.
class CompanyListFormTest : public CrmWindowsFixture {
  protected:
    // Each value string pairs position by position with cols: customer, vendor, equipvendor,
    // partner, blacklisted, street, postal code, city. For example, Svarte Får AS is (1,0,0,1,1):
    // customer, partner and blacklisted. That makes it the only row under "Svartelistet" and the
    // one red row.
    void SetUp() override {
        const QString cols =
            ", customer, vendor, equipvendor, partner, blacklisted, streetaddress, postalcode, "
            "city";
        // Only two ids are kept. bygg_ is the company with a full address used by the copy tests,
        // and ohara_ is the row that is edited and deleted.
        bygg_ = AddCompany("Bygg & Betong AS", cols,
                           ", 1, 0, 0, 0, 0, 'Industrivegen 4', '2000', 'LILLESTRØM'");
        ohara_ =
            AddCompany("O'Hara Rør AS", cols, ", 0, 1, 0, 0, 0, 'Kaigata 1', '5003', 'BERGEN'");
        // The C++ literal "\\" stores a single backslash in the name, which later cases search for
        // and type.
        AddCompany("Per \\ Backe Elektro", cols, ", 1, 0, 0, 0, 0, 'Storgata 2', '0150', 'OSLO'");
        // This partner has an empty street, so it shows green and is the only match for a typed
        // percent sign together with digits.
        AddCompany("100% Maling AS", cols, ", 0, 0, 0, 1, 0, '', '7010', 'TRONDHEIM'");
        AddCompany("Utstyr Utleie AS", cols,
                   ", 0, 1, 1, 0, 0, 'Verkstedveien 9', '4006', 'STAVANGER'");
        AddCompany("Svarte Får AS", cols, ", 1, 0, 0, 1, 1, 'Bakgården 13', '9008', 'TROMSØ'");
        AddCompany("Åsen Partner AS", cols, ", 0, 0, 1, 1, 0, 'Åsveien 3', '1300', 'SANDVIKA'");
        // The list is shown only after all seven inserts, and the first test expects it to count
        // seven.
        list_.show();
    }
    // Reads the names as the list's table now holds them, with its filter and sort order applied.
    // A closed table gives the single marker "<closed>", so a comparison fails visibly instead of
    // reading a closed dataset.
    QStringList Names() {
        Table& t = dm_.CompanyTable();
        return t.IsActive() ? Column(t, "companyname") : QStringList{"<closed>"};
    }
    // Asks the server directly, ignoring any filter, sorted by companyname in the server's
    // collation. This is the expected list whenever nothing is filtered and the order is by name.
    // Splitting on '|' holds only because no company name contains '|'.
    QStringList All() {
        QStringList out;
        for (const QString& n :
             ScalarText("SELECT GROUP_CONCAT(companyname ORDER BY companyname SEPARATOR '|') "
                        "FROM company")
                 .split('|'))
            out << n;
        return out;
    }
    // Looks a command up by its visible text. A missing action ends Run with a fatal failure
    // naming the command, before trigger would be called through a null pointer.
    void Run(const char* command) {
        QAction* a = list_.Command(QString::fromUtf8(command));
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }
    // The name on the row under the table's cursor, which Locate, type-ahead and the search box
    // move.
    QString Current() { return dm_.CompanyTable().AsString("companyname"); }
    // An order, offer, invoice or purchase order with an address, open in its table.
    int OpenDocument(DocumentKind kind, const QString& address) {
        // The row gets ordernumber 1 and the address quoted by the connection. The filter is
        // cleared and the table reopened so the new row is loaded, then Last moves the cursor to
        // it so its id can be read back.
        Table& t = DocumentTableOf(kind);
        Exec("INSERT INTO " + t.TableName() + " (ordernumber, deliveryaddress) VALUES (1, " +
             dm_.connection().Quote(address) + ")");
        EXPECT_TRUE(t.SetFilterSql(QString()));
        EXPECT_TRUE(dm_.OpenTableWithRights(t, false, false));
        t.Last();
        return static_cast<int>(t.AsInteger("id"));
    }

    int bygg_ = 0;
    int ohara_ = 0;
    OpenDocumentIds open_;
    CompanyListForm list_;
    CompanyDataForm data_;
};

// Header titles are compared in column order. The count text "7 poster" may sit in any status-bar
// label, so all of them are searched. An empty message list means opening reported no error.
TEST_F(CompanyListFormTest, TheListShowsEveryCompanyWithItsColumnsAndCount) {
    EXPECT_EQ(list_.windowTitle(), "Firmaer");
    EXPECT_EQ(Names(), All());
    ASSERT_EQ(Names().size(), 7);
    QStringList titles;
    for (int c = 0; c < list_.model()->columnCount(); ++c)
        titles << list_.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Firmanavn", "Telefon", "Telefax", "Epost", "Hjemmeside",
                                   "org. nr.", "Postnr.", "Poststed"}));
    QStringList status;
    for (auto* label : list_.statusBar()->findChildren<QLabel*>()) status << label->text();
    EXPECT_TRUE(status.contains("7 poster")) << status.join(" | ").toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CompanyListFormTest, TheFilterQuotesWhatWasTypedAndAnEmptyAnswerChangesNothing) {
    const struct {
        QString typed;
        QStringList names;
    } cases[] = {
        {"'", {"O'Hara Rør AS"}},
        {"\\", {"Per \\ Backe Elektro"}},
        {"100%", {"100% Maling AS"}},
        {"%", All()},
        {"TROMSØ", {"Svarte Får AS"}},  // the city is searched too
        {"😀", {}},                      // latin1 names hold none: it finds nothing
        {"') OR ('1'='1", {}},
    };
    // The cases run one after another, and each filter replaces the previous one instead of
    // narrowing it. The "%" case, run right after "100%", expects every company again.
    for (const auto& c : cases) {
        prompter_->Input(c.typed);
        Run("Filter");
        EXPECT_EQ(Names(), c.names) << c.typed.toStdString();
    }
    // Only the first input request's label is checked, because every case asks the same question.
    EXPECT_EQ(prompter_->events()[0].text, "Søk etter:");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();

    // "Filtrer etter ..." is the menu's name for the same filter. The filter it leaves is the
    // reference that both an empty answer and a cancelled prompt must leave untouched.
    prompter_->Input("Rør");
    Run("Filtrer etter ...");
    const QString filter = dm_.CompanyTable().FilterSql();
    prompter_->Input("");
    Run("Filter");
    prompter_->CancelInput();
    Run("Filter");
    EXPECT_EQ(dm_.CompanyTable().FilterSql(), filter);
    EXPECT_EQ(Names(), QStringList{"O'Hara Rør AS"});
}

TEST_F(CompanyListFormTest, AFailingFilterSaysSoAndKeepsTheList) {
    // A kind filter is set first so the test can see that it survives the failed search.
    Run("Kunder");
    const QString filter = dm_.CompanyTable().FilterSql();
    // A search column the server no longer has.
    Exec("ALTER TABLE company DROP COLUMN object_text");
    prompter_->Input("AS");
    Run("Filter");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: Kan ikke filtrere firmaene:"))
        << Messages()[0].toStdString();
    EXPECT_EQ(dm_.CompanyTable().FilterSql(), filter);
    EXPECT_EQ(Names(), (QStringList{"Bygg & Betong AS", "Per \\ Backe Elektro", "Svarte Får AS"}));
}

TEST_F(CompanyListFormTest, TheKindFiltersAndShowAll) {
    const struct {
        const char* command;
        QStringList names;
    } cases[] = {
        {"Kunder", {"Bygg & Betong AS", "Per \\ Backe Elektro", "Svarte Får AS"}},
        {"Leverandører", {"O'Hara Rør AS", "Utstyr Utleie AS"}},
        {"Utstyrleverandører", {"Utstyr Utleie AS", "Åsen Partner AS"}},
        {"Avtale eller partner", {"100% Maling AS", "Svarte Får AS", "Åsen Partner AS"}},
        {"Svartelistet", {"Svarte Får AS"}},
        {"Vis alle", All()},
    };
    // Each kind command replaces the previous filter. "Utstyrleverandører" lists Åsen Partner AS
    // even though the "Leverandører" run before it did not. "Vis alle" comes last, so the filter
    // must be empty afterwards.
    for (const auto& c : cases) {
        Run(c.command);
        EXPECT_EQ(Names(), c.names) << c.command;
    }
    EXPECT_EQ(dm_.CompanyTable().FilterSql(), "");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CompanyListFormTest, RowsAreColouredByKindTheLaterColourWinning) {
    // The expected colours follow the SetUp flags. Åsen is partner and equipment vendor and shows
    // blue, not green. Svarte Får is partner and blacklisted and shows red. A plain customer or
    // vendor keeps an invalid QColor, meaning the grid's own colour.
    const QColor green(0, 130, 0), blue(0, 0, 210), red(200, 0, 0);
    const struct {
        const char* name;
        QColor colour;  // invalid: the grid's own
    } cases[] = {
        {"Bygg & Betong AS", QColor()}, {"O'Hara Rør AS", QColor()}, {"100% Maling AS", green},
        {"Utstyr Utleie AS", blue},     {"Åsen Partner AS", blue},  // partner and equipment vendor
        {"Svarte Får AS", red},                                     // partner and blacklisted
    };
    Table& t = dm_.CompanyTable();
    for (const auto& c : cases) {
        const int row = t.FindRow("companyname", QString::fromUtf8(c.name));
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(list_.RowTextColour(row), c.colour) << c.name;
    }
    // The same as the register's rule, row by row.
    for (int row = 0; row < t.RecordCount(); ++row) {
        ASSERT_TRUE(t.SetRecNo(row + 1));
        const CompanyRowColour rule = RowColourOf(t);
        const QColor shown = list_.RowTextColour(row);
        const QColor want = rule == CompanyRowColour::Green  ? green
                            : rule == CompanyRowColour::Blue ? blue
                            : rule == CompanyRowColour::Red  ? red
                                                             : QColor();
        EXPECT_EQ(shown, want) << Current().toStdString();
    }
}

TEST_F(CompanyListFormTest, ATitleClickSortsByThatColumnAndTypingFindsAName) {
    QHeaderView* header = list_.grid()->horizontalHeader();
    // A title click sorts the table by that column, checked against the server's ORDER BY city,
    // whose first city is BERGEN. The click on companyname restores name order, which All() and
    // the type-ahead cases assume.
    emit header->sectionClicked(list_.model()->ColumnOf("city"));
    EXPECT_EQ(Column(dm_.CompanyTable(), "city"),
              ScalarText("SELECT GROUP_CONCAT(city ORDER BY city SEPARATOR '|') FROM company")
                  .split('|'));
    EXPECT_EQ(Column(dm_.CompanyTable(), "city").first(), "BERGEN");
    emit header->sectionClicked(list_.model()->ColumnOf("companyname"));
    EXPECT_EQ(Names(), All());

    const struct {
        const char* typed;
        bool found;
        const char* current;
    } cases[] = {
        {"o'h", true, "O'Hara Rør AS"},   {"PER \\", true, "Per \\ Backe Elektro"},
        {"100%", true, "100% Maling AS"}, {"åse", true, "Åsen Partner AS"},
        {"x", false, "Åsen Partner AS"},
    };
    for (const auto& c : cases) {
        list_.searchBox()->setText(QString::fromUtf8(c.typed));
        emit list_.searchBox()->textEdited(list_.searchBox()->text());
        EXPECT_EQ(Current(), QString::fromUtf8(c.current)) << c.typed;
        EXPECT_EQ(list_.TypeAhead(QString::fromUtf8(c.typed)), c.found) << c.typed;
    }
    // Typing in the grid goes to the search box.
    PressKey(list_.grid(), Qt::Key_S, Qt::NoModifier, "s");
    EXPECT_EQ(list_.searchBox()->text(), "s");
    EXPECT_EQ(Current(), "Svarte Får AS");
}

TEST_F(CompanyListFormTest, ANewCompanyIsSavedWithTheUserAndGroup) {
    // "Nytt firma" and "Ny" are one action bound to Ctrl+N. The data form's title shows an empty
    // id until the save, then the new id.
    QAction* add = list_.Command("Nytt firma");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add, list_.Command("Ny"));
    EXPECT_EQ(add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    add->trigger();
    ASSERT_TRUE(data_.isVisible());
    EXPECT_EQ(data_.windowTitle(), "Firmadata []");
    ASSERT_TRUE(data_.Field<DbLineEdit>("companyname")->SetUserText("Nytt O'Firma \\ 50% AS"));
    data_.Command("Lagre")->trigger();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    // The saved name carries a quote, a backslash and a percent sign to exercise the insert's
    // quoting. The lookup doubles the quote and the backslash in the literal the way the server's
    // string syntax needs.
    const QString id =
        ScalarText("SELECT id FROM company WHERE companyname='Nytt O''Firma \\\\ 50% AS'");
    ASSERT_FALSE(id.isEmpty());
    // The save must fill in the owner, the group and rwx_all, here 3, 2 and 0.
    EXPECT_EQ(
        ScalarText("SELECT CONCAT(user, '/', usergroup, '/', rwx_all) FROM company WHERE id=" + id),
        "3/2/0");
    EXPECT_EQ(data_.windowTitle(), "Firmadata [" + id + "]");
    EXPECT_EQ(Names().size(), 8);

    // Shown by name with "new".
    data_.close();
    // Opening the list by its registered name with "new" must show both forms with the company
    // table in Insert. Cancelling must leave the count at 8, so no second row is written.
    list_.close();
    ASSERT_TRUE(ShowWindow("CompanyListForm", "new"));
    EXPECT_TRUE(list_.isVisible());
    EXPECT_TRUE(data_.isVisible());
    EXPECT_EQ(dm_.CompanyTable().State(), DatasetState::Insert);
    data_.Command("Avbryt")->trigger();
    EXPECT_EQ(ScalarText("SELECT COUNT(*) FROM company"), "8");
}

TEST_F(CompanyListFormTest, TheCommandsCarryTheirShortcutsAndTheMenuHoldsThemAll) {
    // Qt::CTRL is cast to a key so it can be OR'ed with a key into a QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    const struct {
        const char* command;
        QKeySequence key;
    } cases[] = {
        {"Nytt firma", QKeySequence(ctrl | Qt::Key_N)},
        {"Rediger", QKeySequence(ctrl | Qt::Key_Return)},
        {"Slett", QKeySequence(ctrl | Qt::Key_Delete)},
        {"Oppdater", QKeySequence(Qt::Key_F5)},
        {"Filter", QKeySequence(ctrl | Qt::Key_F)},
        {"Vis alle", QKeySequence(ctrl | Qt::Key_A)},
        {"Hovedmeny", QKeySequence(Qt::Key_F10)},
    };
    for (const auto& c : cases) {
        QAction* a = list_.Command(c.command);
        ASSERT_NE(a, nullptr) << c.command;
        EXPECT_EQ(a->shortcut(), c.key) << c.command;
        EXPECT_TRUE(list_.actions().contains(a)) << c.command;  // works anywhere in the window
        // The grid's actions also form its context menu, read back below. "Rediger" carries a
        // second shortcut for keypad Enter.
        EXPECT_TRUE(list_.grid()->actions().contains(a)) << c.command;
    }
    EXPECT_TRUE(list_.Command("Rediger")->shortcuts().contains(QKeySequence(ctrl | Qt::Key_Enter)));

    QStringList menu;
    QStringList related;
    QStringList advanced;
    // Separators are skipped. The submenus "Vis tilhørende" and "Avansert" are collected in their
    // own order.
    for (QAction* a : list_.grid()->actions()) {
        if (a->isSeparator()) continue;
        menu << a->text();
        if (a->menu() && a->text() == "Vis tilhørende")
            for (QAction* s : a->menu()->actions()) related << s->text();
        if (a->menu() && a->text() == "Avansert")
            for (QAction* s : a->menu()->actions()) advanced << s->text();
    }
    EXPECT_EQ(menu,
              (QStringList{"Ny", "Rediger", "Slett", "Oppdater", "Filtrer etter ...", "Kunder",
                           "Leverandører", "Utstyrleverandører", "Avtale eller partner",
                           "Svartelistet", "Vis alle", "Vis tilhørende", "Avansert",
                           "Kopier adresse til ordre", "Hovedmeny"}));
    EXPECT_EQ(related,
              (QStringList{"Kontakter", "Dokumenter", "Timeregistreringer", "Varetransaksjoner",
                           "Regnskapsposteringer", "Tilbud", "Ordrer", "Innkjøp", "Fakturaer"}));
    EXPECT_EQ(advanced, QStringList{"Formatér firmaer"});

    // The lists and windows of later versions say so.
    for (const char* later :
         {"Dokumenter", "Timeregistreringer", "Fakturaer", "Formatér firmaer", "Hovedmeny"}) {
        // Events are cleared before each command so Messages holds only that command's reply.
        prompter_->ClearEvents();
        Run(later);
        EXPECT_EQ(Messages(), QStringList{kLater}) << later;
    }
}

TEST_F(CompanyListFormTest, DeleteAsksFirstAndEditShowsTheCompany) {
    // Locate puts the cursor on the row that both edit and delete act on. The first delete,
    // answered No, must keep 7 rows. The second, answered Yes, removes only that id, and the list
    // shows 6. The question is the first prompter event.
    ASSERT_TRUE(dm_.CompanyTable().Locate("id", ohara_));
    Run("Rediger");
    EXPECT_TRUE(data_.isVisible());
    EXPECT_EQ(data_.windowTitle(), "Firmadata [" + QString::number(ohara_) + "]");
    data_.close();

    prompter_->No();
    Run("Slett");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company"), "7");
    prompter_->Yes();
    Run("Slett");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company WHERE id=" + QString::number(ohara_)), "0");
    EXPECT_EQ(Names().size(), 6);
    EXPECT_EQ(prompter_->events()[0].text, "Slette denne posten?");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CompanyListFormTest, ClosingEndsTheChooserRemovesTheFilterAndStoresThePosition) {
    crm_.SetAddressChooserMode(true);
    Run("Svartelistet");
    // Closing must end chooser mode, drop the kind filter so all 7 names return, and store the
    // window's width under the form's name.
    list_.close();
    EXPECT_FALSE(crm_.AddressChooserMode());
    EXPECT_EQ(dm_.CompanyTable().FilterSql(), "");
    EXPECT_EQ(Names().size(), 7);
    EXPECT_FALSE(StoredWindowValue("CompanyListForm", "Width").isEmpty());

    // A later double-click shows the company instead of overwriting a document's address.
    const int order = OpenDocument(DocumentKind::Order, "Leveres på kaia");
    // The order's id goes in the first slot of OpenDocumentIds. With chooser mode off, a
    // double-click opens the data form, leaves the order's address alone and keeps the list open.
    DM().OpenDocuments() = OpenDocumentIds{order, 0, 0, 0};
    list_.show();
    ASSERT_TRUE(dm_.CompanyTable().Locate("id", bygg_));
    emit list_.grid()->doubleClicked(list_.model()->index(list_.model()->CurrentRow(), 0));
    EXPECT_TRUE(data_.isVisible());
    EXPECT_EQ(DocumentTableOf(DocumentKind::Order).AsString("deliveryaddress"), "Leveres på kaia");
    EXPECT_TRUE(list_.isVisible());
}

TEST_F(CompanyListFormTest, FetchAddressAndTheRelatedPanelShowByTheChooserAndTheOpenDocuments) {
    const struct {
        bool chooser;
        OpenDocumentIds open;
        bool fetch;  // "Hent adresse" shown; the panel "TILKNYTNINGER" exactly when not
        bool copyItem;
    } cases[] = {
        {false, {}, false, false},         {false, {5, 0, 0, 0}, false, true},
        {true, {}, false, false},          {true, {5, 0, 0, 0}, true, true},
        {true, {0, 6, 0, 0}, true, false}, {true, {0, 0, 7, 0}, true, false},
        {true, {0, 0, 0, 8}, true, false},
    };
    // Each case sets the mode and the open ids while the list is hidden, then shows it and checks
    // visibility. The fetch button needs chooser mode and any open document. The related panel
    // shows exactly when the button does not. The copy item follows only the order slot, whatever
    // the mode.
    for (const auto& c : cases) {
        list_.hide();
        crm_.SetAddressChooserMode(c.chooser);
        DM().OpenDocuments() = c.open;
        list_.show();
        // The label is the chooser flag followed by the four ids in field order (order, purchase
        // order, offer, invoice). For example, {true, {0, 6, 0, 0}} gives "1 0600".
        const std::string what = std::to_string(c.chooser) + " " + std::to_string(c.open.orderId) +
                                 std::to_string(c.open.poId) + std::to_string(c.open.offerId) +
                                 std::to_string(c.open.invoiceId);
        EXPECT_EQ(list_.FetchAddressButton()->isVisible(), c.fetch) << what;
        EXPECT_EQ(list_.RelatedPanel()->isVisible(), !c.fetch) << what;
        EXPECT_EQ(list_.CopyAddressCommand()->isVisible(), c.copyItem) << what;
    }
    // The panel's buttons are the menu's related lists.
    QStringList panel;
    // The panel's buttons must list the same related lists, in the same order, as the "Vis
    // tilhørende" submenu.
    for (auto* b : list_.RelatedPanel()->findChildren<QToolButton*>()) panel << b->text();
    EXPECT_EQ(panel,
              (QStringList{"Kontakter", "Dokumenter", "Timeregistreringer", "Varetransaksjoner",
                           "Regnskapsposteringer", "Tilbud", "Ordrer", "Innkjøp", "Fakturaer"}));
}

TEST_F(CompanyListFormTest, ADoubleClickInTheChooserCopiesTheAddressIntoTheOpenOrder) {
    const int order = OpenDocument(DocumentKind::Order, "Gammel adresse");
    DM().OpenDocuments() = OpenDocumentIds{order, 0, 0, 0};
    list_.close();
    // FetchAddressFromCompanyList shows the list modally, and this callback runs while it is up.
    // Type-ahead picks O'Hara, and the double-click copies name, street, and postal code with
    // city, joined by CRLF, into the order. It closes the list, ends chooser mode, opens no data
    // form and returns true.
    WhenModalShown([this](QWidget* dialog) {
        EXPECT_EQ(dialog, &list_);
        EXPECT_TRUE(list_.FetchAddressButton()->isVisible());
        ASSERT_TRUE(list_.TypeAhead("o'hara"));
        emit list_.grid()->doubleClicked(list_.model()->index(list_.model()->CurrentRow(), 0));
    });
    EXPECT_TRUE(FetchAddressFromCompanyList());
    EXPECT_FALSE(list_.isVisible());
    EXPECT_FALSE(crm_.AddressChooserMode());
    Table& orders = DocumentTableOf(DocumentKind::Order);
    // The row is left in Edit and is not posted, so the database still holds the old address.
    EXPECT_EQ(orders.State(), DatasetState::Edit);  // the order window's "Lagre" posts it
    EXPECT_EQ(orders.AsString("deliveryaddress"), "O'Hara Rør AS\r\nKaigata 1\r\n5003 BERGEN");
    EXPECT_EQ(ScalarText("SELECT deliveryaddress FROM " + orders.TableName() +
                         " WHERE id=" + QString::number(order)),
              "Gammel adresse");
    EXPECT_FALSE(data_.isVisible());
    orders.Cancel();

    // Closed without copying: nothing is written and the chooser ends.
    WhenModalShown([](QWidget* dialog) { dialog->close(); });
    EXPECT_FALSE(FetchAddressFromCompanyList());
    EXPECT_FALSE(crm_.AddressChooserMode());
    EXPECT_EQ(orders.AsString("deliveryaddress"), "Gammel adresse");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CompanyListFormTest, FetchAddressCopiesIntoTheFirstOpenDocument) {
    const int po = OpenDocument(DocumentKind::PurchaseOrder, "Vårt lager");
    const int offer = OpenDocument(DocumentKind::Offer, "");
    // With the order slot empty, the copy goes to the purchase order, and the offer keeps its
    // empty address. The fetch button does what the double-click does, and the company list is
    // left without a filter.
    DM().OpenDocuments() = OpenDocumentIds{0, po, offer, 0};
    WhenModalShown([this](QWidget*) {
        EXPECT_FALSE(list_.CopyAddressCommand()->isVisible());  // no order open
        ASSERT_TRUE(dm_.CompanyTable().Locate("id", bygg_));
        list_.FetchAddressButton()->click();
    });
    EXPECT_TRUE(FetchAddressFromCompanyList());
    EXPECT_EQ(DocumentTableOf(DocumentKind::PurchaseOrder).AsString("deliveryaddress"),
              "Bygg & Betong AS\r\nIndustrivegen 4\r\n2000 LILLESTRØM");
    EXPECT_EQ(DocumentTableOf(DocumentKind::Offer).AsString("deliveryaddress"), "");
    EXPECT_EQ(dm_.CompanyTable().FilterSql(), "");
}

}  // namespace
