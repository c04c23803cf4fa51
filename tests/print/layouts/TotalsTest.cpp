// The totals box: the totals, the VAT of each rate, the fixed price, cost prices, the
// reminder's fees; and a document that may not be changed is printed without a write.
#include "LayoutFixture.h"

namespace {

using LayoutTotalsTest = LayoutFixture;

struct TotalsCase {
    const char* name;
    // Appended straight after "status" and "'Pågående'", so each must begin with a comma when not
    // empty.
    std::string columns, values;  // of the order
    bool showPrices, costPrices;
    const char* titleOfValues;  // the title the values stand under
    QStringList values_;        // the values row, left to right
    std::vector<QStringList> rateRows;
};
void PrintTo(const TotalsCase& c, std::ostream* out) { *out << c.name; }

class OrderTotalsTest : public LayoutFixture, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(OrderTotalsTest, BoxShowsTheTotalsAndEachRate) {
    const TotalsCase& c = GetParam();
    const int id = NewDocument(DocumentKind::Order, "status" + c.columns, "'Pågående'" + c.values);
    // P1 is 2 × 100 at code 0 (25 %) with cost 60; P2 is 1 × 50 at code 1 (15 %) with cost 20.
    Line(DocumentKind::Order, id, "P1", 100, 2, "", "VATcode,cost", "0,60");
    Line(DocumentKind::Order, id, "P2", 50, 1, "", "VATcode,cost", "1,20");
    Reshow(DocumentKind::Order, id);
    LayoutOptions().showPrices = c.showPrices;
    LayoutOptions().costPrices = c.costPrices;
    const auto& pages = Run(OrderLayout);
    EXPECT_EQ(RowBelow(pages, QString::fromUtf8(c.titleOfValues)), c.values_);
    for (const QStringList& row : c.rateRows) EXPECT_TRUE(HasRow(pages, row)) << row.join('|');
    // Only the cost-price case has no rate rows, and there the 25 % row must not print at all.
    if (c.rateRows.empty()) {
        EXPECT_EQ(Find(pages, QStringLiteral("Mva 25 %:")), nullptr);
    }
    ExpectNoOverprint(pages);
}

// TwoRates gives 200 + 50 = 250, VAT 50 + 7.50 = 57.50 and 307.50 in all; FixedPrice puts the
// locked 1000 in place of the lines, taxed at the order's code 0, with a space between thousands;
// in CostPrices, 140 is the lines' cost of 2 × 60 + 20, and 110 is 250 minus it.
const TotalsCase kTotals[] = {
    {"TwoRates",
     "",
     "",
     true,
     false,
     "Total",
     {"250.00", "57.50", "307.50"},
     {{"Mva 25 %:", "200.00", "50.00"}, {"Mva 15 %:", "50.00", "7.50"}}},
    {"FixedPrice",
     ",pricelock,lockedprice,vatcode",
     ",1,1000,0",
     true,
     false,
     "Total",
     {"1 000.00", "250.00", "1 250.00"},
     {{"Mva 25 %:", "1 000.00", "250.00"}}},
    {"CostPrices", "", "", true, true, "Kostpris total", {"250.00", "110.00", "140.00"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, OrderTotalsTest, ::testing::ValuesIn(kTotals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTotalsTest, FixedPriceHidesTheLinePrices) {
    const int id =
        NewDocument(DocumentKind::Order, "status,pricelock,lockedprice", "'Pågående',1,1000");
    Line(DocumentKind::Order, id, "P1", 123.45, 1);
    Reshow(DocumentKind::Order, id);
    const auto& pages = Run(OrderLayout);
    // A fixed price drops the price column and the line's price, but the count column stays.
    EXPECT_EQ(Find(pages, QStringLiteral("Pris")), nullptr);
    EXPECT_EQ(Find(pages, QStringLiteral("123.45")), nullptr);
    EXPECT_NE(Find(pages, QStringLiteral("Antall")), nullptr);
}

struct ReminderCase {
    const char* name;
    const char* feeSetting;  // "PurreGebyr"; nullptr: missing
    std::string earlierFee, earlierDate;
    std::vector<QStringList> feeRows;
    QStringList totals;  // Total, Mva, Inkl. mva
};
void PrintTo(const ReminderCase& c, std::ostream* out) { *out << c.name; }

class ReminderTest : public LayoutFixture, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(ReminderTest, FeesAddToTheTotals) {
    const ReminderCase& c = GetParam();
    if (c.feeSetting) Set("PurreGebyr", QString::fromLatin1(c.feeSetting));
    // remaindersum1 and remainderdate1 hold an earlier fee; with a NULL date no earlier fee row is
    // listed.
    const int id =
        NewDocument(DocumentKind::Invoice, "status,paymentdate,remaindersum1,remainderdate1",
                    "'Purring','2026-03-16'," + c.earlierFee + "," + c.earlierDate);
    Line(DocumentKind::Invoice, id, "P1", 100, 1);
    Reshow(DocumentKind::Invoice, id);
    LayoutOptions().reminderMode = true;
    const auto& pages = Run(InvoiceLayout);
    EXPECT_NE(Find(pages, QStringLiteral("PURRING")), nullptr);
    // In reminder mode the due date reads OMGÅENDE, with the original date in brackets.
    EXPECT_EQ(RowOf(pages, QStringLiteral("Forfallsdato:")),
              (QStringList{"Forfallsdato:", "OMGÅENDE (16.03.2026)"}));
    for (const QStringList& row : c.feeRows) EXPECT_TRUE(HasRow(pages, row)) << row.join('|');
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Total")), c.totals);
    // The preview keeps the reminder for its next run; a print uses it up.
    EXPECT_TRUE(LayoutOptions().reminderMode);
    Engine().Run(CanvasSpec{QSize(2480, 3508), 300, true});
    EXPECT_FALSE(LayoutOptions().reminderMode);
}

// The fees carry no VAT: 100 + 62 = 162 with only the line's 25.00 VAT; the second reminder also
// adds the earlier 62 for 224, and an own fee of 75 gives 175.
const ReminderCase kReminders[] = {
    {"FirstWithoutSetting",
     nullptr,
     "0",
     "NULL",
     {{"PURREGEBYR", "62.00"}},
     {"162.00", "25.00", "187.00"}},
    {"Second",
     nullptr,
     "62",
     "'2026-03-20'",
     {{"Purregebyr 20.03.2026", "62.00"}, {"PURREGEBYR", "62.00"}},
     {"224.00", "25.00", "249.00"}},
    {"OwnFee", "75", "0", "NULL", {{"PURREGEBYR", "75.00"}}, {"175.00", "25.00", "200.00"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ReminderTest, ::testing::ValuesIn(kReminders),
                         [](const auto& info) { return std::string(info.param.name); });

// Printing reads the totals of a document the user may not change; one still being edited
// has its totals brought up to date.
struct WriteCase {
    const char* name;
    const char* status;
    bool written;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class PrintWritesTest : public LayoutFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(PrintWritesTest, OnlyAnEditableInvoiceIsWritten) {
    const WriteCase& c = GetParam();
    const int id = NewDocument(DocumentKind::Invoice, "status,ordertotal,orderVAT",
                               std::string("'") + c.status + "',0,0");
    // The line's stored sum is out of date.
    const int line = AddLine("invoiceid", id, "P1", 100, 1, "sum", "0");
    Reshow(DocumentKind::Invoice, id);
    // The updated stamps are part of the snapshot, so any write to either row changes it.
    const std::string before = Of("invoice", id, "CONCAT(updated,'/',ordertotal,'/',orderVAT)") +
                               Of("items", line, "CONCAT(updated,'/',sum)");
    const auto& pages = Run(InvoiceLayout);
    // The print works out 100 from the line's price and count, whatever the stored sum of 0 says.
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Total")), (QStringList{"100.00", "25.00", "125.00"}));
    const std::string after = Of("invoice", id, "CONCAT(updated,'/',ordertotal,'/',orderVAT)") +
                              Of("items", line, "CONCAT(updated,'/',sum)");
    // An editable invoice gets its total and its line sum stored; the others keep both rows,
    // stamps included, as they were.
    if (c.written) {
        EXPECT_EQ(Number("invoice", id, "ordertotal"), 100);
        EXPECT_EQ(Number("items", line, "sum"), 100);
    } else {
        EXPECT_EQ(after, before);
    }
}

const WriteCase kWrites[] = {
    {"Approved", "Fakturert", false},
    {"Credited", "Kreditert", false},
    {"NotInvoiced", "Ikke fakturert", true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PrintWritesTest, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTotalsTest, InvoicedOrderIsNotWritten) {
    // An order with status "Faktura" is printed from its lines, 40 × 2 = 80 with 20 VAT and 100 in
    // all, while both stored zeros are kept.
    const int id = NewDocument(DocumentKind::Order, "status,ordertotal", "'Faktura',0");
    const int line = AddLine("orderid", id, "P1", 40, 2, "sum", "0");
    Reshow(DocumentKind::Order, id);
    const auto& pages = Run(OrderLayout);
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Total")), (QStringList{"80.00", "20.00", "100.00"}));
    EXPECT_EQ(Number("orders", id, "ordertotal"), 0);
    EXPECT_EQ(Number("items", line, "sum"), 0);
}

}  // namespace
