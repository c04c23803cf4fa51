// What documents take from a company, the vendor chooser and the employee chooser, on the
// server.
#include "CrmFixture.h"
#include "crm/DocumentCompany.h"
#include "crm/PickPersons.h"
#include "crm/VendorChooser.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace crm;

namespace {

// The block a document receives: company name, street address, then postal code and city, joined
// by CR LF. The postal address set up in the fixture is not part of it.
const QString kBlock = QString::fromUtf8("Fjord Rør AS\r\nKaigata 1\r\n5003 BERGEN");

// Each test starts with one company whose default contact is set and one contact tied to no
// company. The company table is open and positioned on that company, which is the company the
// choosers take.
class DocumentCompanyTest : public CrmFixture {
  protected:
    void SetUp() override {
        // The column list and the value list both begin with a comma and pair up in order, five
        // and five.
        company_ = AddCompany(QString::fromUtf8("Fjord Rør AS"),
                              ", streetaddress, postaladdress, postalcode, city",
                              ", 'Kaigata 1', 'Postboks 9', '5003', 'BERGEN'");
        contact_ = AddContact("Kari Fjord", QString::number(company_));
        // Company id 0 ties this contact to no company, so the contact lists below must leave it
        // out.
        AddContact("Annen Person", "0");
        // Only one company exists at this point, so this sets its default contact.
        Exec("UPDATE company SET defaultcontact=" + QString::number(contact_));
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.CompanyTable(), false, false));
        // The document chooser and the address copy both read the company from the table's current
        // row, so the table must stand on company_.
        ASSERT_TRUE(dm_.CompanyTable().Locate("id", company_));
    }

    // A document row of a kind, open in its table, with the given address and contact.
    Table& OpenDocument(DocumentKind kind, const QString& address, int contact) {
        Table& t = DocumentTableOf(kind);
        // Each call inserts a fresh row with order number 1. The address is quoted by the
        // connection, so text with quotes or non-ASCII letters goes in unchanged.
        Exec("INSERT INTO " + t.TableName() +
             " (ordernumber, deliveryaddress, external_contact) VALUES (1, " +
             dm_.connection().Quote(address) + ", " + QString::number(contact) + ")");
        // Clearing the filter keeps a document of any status visible, so the new row is there once
        // the table is opened.
        EXPECT_TRUE(t.SetFilterSql(QString()));  // every status
        EXPECT_TRUE(dm_.OpenTableWithRights(t, false, false));
        // The test treats the last row as the one just inserted.
        t.Last();
        EXPECT_FALSE(t.IsEmpty());
        return t;
    }
    std::string Stored(Table& t, const char* column) {
        // Reads the column straight from the database by the current row's id, past the table's
        // edit buffer, so it shows only what has been posted.
        return Scalar("SELECT " + QString::fromLatin1(column) + " FROM " + t.TableName() +
                      " WHERE id=" + t.AsString("id"));
    }

    int company_ = 0;
    int contact_ = 0;
};

TEST_F(DocumentCompanyTest, ChoosingACompanyFillsOnlyWhatTheDocumentLacks) {
    // defaultContact true expects the company's default contact in the document, and false expects
    // the document's own contact to stay. Traced: an order with no address gets kBlock, and an
    // order with an address keeps it. An offer with contact 42 keeps 42. A purchase order keeps
    // its empty address yet still gets the default contact.
    const struct {
        DocumentKind kind;
        const char* address;
        int contact;
        QString wantAddress;
        bool defaultContact;
    } cases[] = {
        {DocumentKind::Order, "", 0, kBlock, true},
        {DocumentKind::Order, "Leveres på kaia", 0, QString::fromUtf8("Leveres på kaia"), true},
        {DocumentKind::Offer, "", 42, kBlock, false},
        {DocumentKind::Invoice, "", 0, kBlock, true},
        {DocumentKind::PurchaseOrder, "", 0, "", true},  // a purchase order keeps its own address
    };
    // OpenDocument inserts a new row each time, so the two order cases use two different rows of
    // the same table.
    for (const auto& c : cases) {
        Table& doc = OpenDocument(c.kind, QString::fromUtf8(c.address), c.contact);
        // The company is taken from the company table's current row and written into the
        // document's edit buffer, which puts the document in edit state.
        ASSERT_TRUE(ChooseCompanyForDocument(doc, c.kind));
        EXPECT_TRUE(doc.IsEditing());
        EXPECT_EQ(doc.AsInteger("companyid"), company_);
        EXPECT_EQ(doc.AsString("deliveryaddress"), c.wantAddress) << c.address;
        EXPECT_EQ(doc.AsInteger("external_contact"), c.defaultContact ? contact_ : c.contact);
        // The contacts offered are the company's.
        EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(company_));
        // Only the company's own contact is listed; the contact with company id 0 is filtered out.
        EXPECT_EQ(Column(dm_.ContactQuery(), "realname"), QStringList{"Kari Fjord"});
        // Nothing is saved until the document window saves.
        EXPECT_EQ(Stored(doc, "external_contact"), std::to_string(c.contact));
        ASSERT_TRUE(doc.Post()) << doc.LastError().toStdString();
        // After Post the stored address matches what was shown, including the purchase order's
        // address, which stays empty.
        EXPECT_EQ(QString::fromStdString(Stored(doc, "deliveryaddress")), c.wantAddress);
    }
}

TEST_F(DocumentCompanyTest, TheAddressGoesIntoTheFirstOpenDocument) {
    // The order already has an address, which the copy below must overwrite.
    // ChooseCompanyForDocument, by contrast, fills only what is empty.
    Table& order = OpenDocument(DocumentKind::Order, "Gammel adresse", 0);
    Table& po = OpenDocument(DocumentKind::PurchaseOrder, "", 0);
    const int orderId = static_cast<int>(order.AsInteger("id"));
    const int poId = static_cast<int>(po.AsInteger("id"));

    // No open document: nothing written, the chooser mode ends.
    crm_.SetAddressChooserMode(true);
    // With no document ids the fetch button is hidden even though chooser mode is on.
    EXPECT_FALSE(ShowsFetchAddressButton(OpenDocumentIds{}));
    // While chooser mode is on, a double click in the company list copies the address.
    EXPECT_TRUE(DoubleClickCopiesAddress());
    // With nothing open the copy reports failure, yet it still ends chooser mode.
    EXPECT_FALSE(CopyAddressToOpenDocument(OpenDocumentIds{}));
    EXPECT_FALSE(crm_.AddressChooserMode());
    EXPECT_FALSE(order.IsEditing());

    // Purchase order and order open: the order comes first.
    OpenDocumentIds open;
    // With both ids set the order takes the address and the purchase order is left alone.
    open.orderId = orderId;
    open.poId = poId;
    crm_.SetAddressChooserMode(true);
    EXPECT_TRUE(ShowsFetchAddressButton(open));
    EXPECT_TRUE(ShowsCopyAddressItem(open));
    ASSERT_TRUE(CopyAddressToOpenDocument(open));
    EXPECT_FALSE(crm_.AddressChooserMode());
    // Once the copy has ended chooser mode, a double click no longer copies.
    EXPECT_FALSE(DoubleClickCopiesAddress());
    EXPECT_EQ(order.AsString("deliveryaddress"), kBlock);
    EXPECT_FALSE(po.IsEditing());
    EXPECT_EQ(Stored(order, "deliveryaddress"), "Gammel adresse");  // not posted
    // The copied address sat only in the order's edit buffer; Cancel discards it so the next step
    // starts from the stored row.
    order.Cancel();

    // Only the purchase order: its address is replaced; the table is moved to it first.
    ASSERT_TRUE(po.First());
    // A second purchase order gives the table a row other than poId to stand on.
    Exec("INSERT INTO po (ordernumber) VALUES (2)");
    ASSERT_TRUE(po.Refresh());
    ASSERT_TRUE(po.Last());
    // The cursor is now off poId, so finding it on poId after the copy shows that the copy moved
    // the table to the open document.
    ASSERT_NE(po.AsInteger("id"), poId);
    // An order id of 0 counts as no open order.
    open.orderId = 0;
    // Without an order the copy item is hidden, but the copy itself still goes to the purchase
    // order.
    EXPECT_FALSE(ShowsCopyAddressItem(open));
    ASSERT_TRUE(CopyAddressToOpenDocument(open));
    EXPECT_EQ(po.AsInteger("id"), poId);
    EXPECT_EQ(po.AsString("deliveryaddress"), kBlock);
    po.Cancel();

    // Closing the company list without copying ends the chooser mode too.
    crm_.SetAddressChooserMode(true);
    // Closing the company list calls this, and it ends chooser mode the same way a copy does.
    crm_.ClearAddressChooserMode();
    EXPECT_FALSE(DoubleClickCopiesAddress());
}

TEST_F(DocumentCompanyTest, TheVendorChooserHasOneRowPerVendorIdEvenForTheSameName) {
    const int twin1 = AddCompany("Tvilling AS");
    const int twin2 = AddCompany("Tvilling AS");
    // There are two products for twin1, one for twin2, one for a vendor id with no company and one
    // with no vendor, making four groups.
    Exec(QString(
             "INSERT INTO product (productcode, vendor) VALUES ('A1', %1), ('A2', %1), ('B1', %2), "
             "('C1', 9999), ('D1', NULL)")
             .arg(twin1)
             .arg(twin2));
    // Grouping by vendor id as well as by name keeps the two companies of the same name apart.
    EXPECT_TRUE(CompanyMiniQuerySql("product").contains("group by `product`.vendor, companyname"));
    ASSERT_TRUE(OpenVendorChooser());
    Query& q = crm_.CompanyMiniQuery();
    ASSERT_EQ(q.RecordCount(), 4);
    QStringList rows;
    // Each row is written as name, chosen vendor id and product count. The NULL vendor reads as id
    // 0, and both ids without a company have an empty name.
    for (int i = 0; i < q.RecordCount(); ++i)
        rows << q.TextAt(i, "companyname") + "|" + QString::number(ChosenVendorId(i)) + "|" +
                    q.TextAt(i, "COUNT(*)");
    // Vendor ids that are no company (or none) give rows with an empty name.
    EXPECT_EQ(rows, (QStringList{"|0|1", "|9999|1", "Tvilling AS|" + QString::number(twin1) + "|2",
                                 "Tvilling AS|" + QString::number(twin2) + "|1"}));
    // Row -1 stands for a chooser closed without a choice, and row 4 lies past the last of the
    // four rows; both give kNoVendorChosen.
    EXPECT_EQ(ChosenVendorId(-1), kNoVendorChosen);  // closed without a choice
    EXPECT_EQ(ChosenVendorId(4), kNoVendorChosen);
}

TEST_F(DocumentCompanyTest, TheEmployeeChooserTicksWholeInitialsAndWritesTheTickedOnes) {
    // OLD is inactive and must not be offered. AB is a prefix of ABC, which checks that ticks
    // match whole initials.
    Exec(
        "INSERT INTO users (initials, realname, activ) VALUES ('AB', 'Anne Berg', 1), ('ABC', "
        "'Arne Bø', 1), "
        "('OLD', 'Sluttet', 0), ('KN', 'Kari Nes', 1)");
    Table& t = dm_.CompanyTable();
    ASSERT_TRUE(t.Edit());
    // The initials are stored with a comma and a blank between them, the same form PickPersons
    // writes back.
    t.SetString("persons", "ABC, KN");
    ASSERT_TRUE(t.Post());

    // The callback below copies what the chooser offered into these, so each call can be checked
    // afterwards.
    std::vector<PersonChoice> shown;
    std::vector<bool> ticksShown;
    // choose builds the chooser callback with a scripted answer; nullopt plays a window closed
    // without "Hent". The answer is captured by value because the returned callback outlives this
    // call, while shown and ticksShown are locals of the test that outlive every call.
    auto choose = [&](std::optional<std::vector<bool>> answer) {
        return [&shown, &ticksShown, answer](const std::vector<PersonChoice>& users,
                                             const std::vector<bool>& ticks) {
            shown = users;
            ticksShown = ticks;
            return answer;
        };
    };

    // Closing without "Hent" leaves the record alone.
    EXPECT_FALSE(PickPersons(t, choose(std::nullopt)));
    // A cancelled choice leaves the table out of edit state.
    EXPECT_FALSE(t.IsEditing());
    ASSERT_EQ(shown.size(), 3u);  // active users only, by name
    EXPECT_EQ(PersonChoiceText(shown[0]), "AB, Anne Berg");
    EXPECT_EQ(PersonChoiceText(shown[1]), QString::fromUtf8("ABC, Arne Bø"));
    EXPECT_EQ(PersonChoiceText(shown[2]), "KN, Kari Nes");
    // With "ABC, KN" stored, ABC and KN are ticked and AB stays unticked, because only whole
    // initials count.
    EXPECT_EQ(ticksShown, (std::vector<bool>{false, true, true}));  // "AB" is not "ABC"

    // Ticking AB and KN and unticking ABC writes "AB, KN", in the order the users were shown.
    ASSERT_TRUE(PickPersons(t, choose(std::vector<bool>{true, false, true})));
    EXPECT_TRUE(t.IsEditing());
    EXPECT_EQ(t.AsString("persons"), "AB, KN");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(Scalar("SELECT persons FROM company WHERE id=" + QString::number(company_)),
              "AB, KN");

    // Nothing ticked stores an empty text; an empty text starts with nothing ticked.
    ASSERT_TRUE(PickPersons(t, choose(std::vector<bool>{false, false, false})));
    EXPECT_EQ(t.AsString("persons"), "");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(Scalar("SELECT persons FROM company WHERE id=" + QString::number(company_)), "");
    // Closing without a choice still shows the window, so the ticks for the now empty text can be
    // read.
    EXPECT_FALSE(PickPersons(t, choose(std::nullopt)));
    EXPECT_EQ(ticksShown, (std::vector<bool>{false, false, false}));
}

}  // namespace
