// The head of a document: the address box, the information rows, the company or project that
// is missing.
#include "LayoutFixture.h"

namespace {

using DocumentHeadTest = LayoutFixture;

struct HeadCase {
    const char* name;
    DocumentKind kind;
    std::string columns, values;
    void (*layout)();
    std::vector<QStringList> rows;
    QStringList missing;
};
void PrintTo(const HeadCase& c, std::ostream* out) { *out << c.name; }

class InformationRowsTest : public LayoutFixture, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(InformationRowsTest, RowsOfTheDocument) {
    const HeadCase& c = GetParam();
    // Turns the offer's delivery date into words, which OfferInTenDays expects; the invoice
    // expects this account number on its head, while the order must not print it.
    Set("UseDayWeekConvert", QStringLiteral("1"));
    Set("Firma_KontoNr", QStringLiteral("1234.56.78901"));
    NewDocument(c.kind, c.columns, c.values);
    const auto& pages = Run(c.layout);
    // RowOf gives {"<missing>"} when the label is absent, so a missing row fails on that value;
    // each row is compared from its label to the right.
    for (const QStringList& row : c.rows) EXPECT_EQ(RowOf(pages, row.first()), row) << row.first();
    for (const QString& label : c.missing) EXPECT_EQ(Find(pages, label), nullptr) << label;
    // The customer's number, name, street and postal line come from the company the fixture
    // inserts, and every kind must print them.
    for (const char* line : {"10001", "Kunde AS", "Storgata 1", "0150 OSLO"})
        EXPECT_NE(Find(pages, QString::fromUtf8(line)), nullptr) << line;
    ExpectNoOverprint(pages);
}

// Dates counted from today keep the offers' expected words the same on any day the tests run: 10
// days reads "1 til 2 uker", and 61 days falls back to the date itself in dd.MM.yyyy.
const QString kIn10Days = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
const QString kIn61Days = QDate::currentDate().addDays(61).toString(QStringLiteral("yyyy-MM-dd"));

const HeadCase kHeads[] = {
    {"Order",
     DocumentKind::Order,
     "status,payment,deliverydate,startdate,subject",
     "'Pågående','14 dager','2026-03-20','2026-03-10','Hytta'",
     OrderLayout,
     {{"Nummer:", "5001"},
      {"Dato:", "02.03.2026"},
      {"Startdato:", "10.03.2026"},
      {"Leveringsdato:", "20.03.2026"},
      {"Vår referanse:", "Ola Selger"},
      {"Deres referanse:", "Kari Kunde"},
      {"Deres telefon:", "22 33 44 55"},
      {"Betalingsbetingelse:", "14 dager"},
      {"Valuta:", "NOK"}},
     {"Deres faxnr:", "Leveringsbetingelse:", "Kontonummer:"}},
    {"OfferInTenDays",
     DocumentKind::Offer,
     "status,deliverydate",
     "'Ikke utsendt','" + kIn10Days.toStdString() + "'",
     OfferLayout,
     {{"Leveringstid:", "1 til 2 uker"}, {"Leveringsbetingelse:"}},
     {"Startdato:"}},
    {"OfferInTwoMonths",
     DocumentKind::Offer,
     "status,deliverydate",
     "'Ikke utsendt','" + kIn61Days.toStdString() + "'",
     OfferLayout,
     {{"Leveringstid:", QDate::currentDate().addDays(61).toString(QStringLiteral("dd.MM.yyyy"))}},
     {}},
    {"Invoice",
     DocumentKind::Invoice,
     "status,paymentdate,payment",
     "'Fakturert','2026-03-16','14 dager'",
     InvoiceLayout,
     {{"Kontonummer:", "1234.56.78901"},
      {"Forfallsdato:", "16.03.2026"},
      {"Betalingsbetingelse:", "14 dager"}},
     {"Leveringsbetingelse:"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, InformationRowsTest, ::testing::ValuesIn(kHeads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentHeadTest, MissingCompanyLeavesOutTheHead) {
    // The test expects company 999 to match no company row, so the whole head is left out while
    // the lines and totals still print.
    const int id =
        Insert("orders", "companyid,userid,ordernumber,status", "999,7,'5002','Pågående'");
    Open(DocumentKind::Order, id);
    Line(DocumentKind::Order, id, "P1", 100, 1);
    Reshow(DocumentKind::Order, id);
    const auto& pages = Run(OrderLayout);
    for (const char* text : {"Nummer:", "5002", "Kunde AS", "Vår referanse:"})
        EXPECT_EQ(Find(pages, QString::fromUtf8(text)), nullptr) << text;
    EXPECT_NE(Find(pages, QStringLiteral("Vare P1")), nullptr);
    // The one line of 100 gives 100.00, 25.00 VAT and 125.00 in the row below the "Total" title.
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Total")), (QStringList{"100.00", "25.00", "125.00"}));
}

TEST_F(DocumentHeadTest, ProjectAsItStandsOrNone) {
    // The system row belongs to the project through its project column.
    const int project = Insert("project", "projectnumber", "'P-100'");
    const int system =
        Insert("subproject", "project,systemnumber", std::to_string(project) + ",'S-7'");
    const int id =
        NewDocument(DocumentKind::Order, "status,projectid,systemid",
                    "'Pågående'," + std::to_string(project) + "," + std::to_string(system));
    EXPECT_EQ(RowOf(Run(OrderLayout), QStringLiteral("Prosjektnr:")),
              (QStringList{"Prosjektnr:", "P-100"}));
    // Changed elsewhere: the print reads the project table, not a list the user has open.
    Exec(QStringLiteral("UPDATE project SET projectnumber='P-200'"));
    const auto& pages = Run(OrderLayout);
    EXPECT_EQ(RowOf(pages, QStringLiteral("Prosjektnr:")), (QStringList{"Prosjektnr:", "P-200"}));
    EXPECT_EQ(RowOf(pages, QStringLiteral("Systemnr:")), (QStringList{"Systemnr:", "S-7"}));

    // The test expects ids 999 and 998 to match no rows; Open reloads the document, so both rows
    // vanish while the rest of the head, such as "Nummer:", stays.
    Exec(QStringLiteral("UPDATE orders SET projectid=999, systemid=998 WHERE id=%1").arg(id));
    Open(DocumentKind::Order, id);
    const auto& without = Run(OrderLayout);
    EXPECT_EQ(Find(without, QStringLiteral("Prosjektnr:")), nullptr);
    EXPECT_EQ(Find(without, QStringLiteral("Systemnr:")), nullptr);
    EXPECT_NE(Find(without, QStringLiteral("Nummer:")), nullptr);
}

TEST_F(DocumentHeadTest, PackingListHead) {
    // The address's \r\n escapes are expected to split it into the two printed lines "Lager 2" and
    // "Havna 3".
    const int id =
        NewDocument(DocumentKind::Order, "status,deliverycondition,deliveryaddress,subject",
                    "'Pågående','Fritt levert','Lager 2\\r\\nHavna 3','Hytta'");
    Line(DocumentKind::Order, id, "P1", 100, 1);
    Reshow(DocumentKind::Order, id);
    // The delivery layout prints the title the options hold, here the packing list's.
    LayoutOptions().deliveryTitle = QStringLiteral("PAKKSEDDEL");
    const auto& pages = Run(DeliveryLayout);
    EXPECT_EQ(RowOf(pages, QStringLiteral("Ordrenummer:")), (QStringList{"Ordrenummer:", "5001"}));
    // On the packing list the reference label stands alone on its row, with no value to its right.
    EXPECT_EQ(RowOf(pages, QStringLiteral("Deres referanse:")), QStringList{"Deres referanse:"});
    EXPECT_EQ(RowOf(pages, QStringLiteral("Leveringsbetingelse:")),
              (QStringList{"Leveringsbetingelse:", "Fritt levert"}));
    for (const char* line : {"PAKKSEDDEL", "Vareadresse:", "Lager 2", "Havna 3", "Tekst: Hytta"})
        EXPECT_NE(Find(pages, QString::fromUtf8(line)), nullptr) << line;
    ExpectNoOverprint(pages);
}

}  // namespace
