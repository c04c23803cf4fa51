// The receipt: its lines with VAT, the totals and the payment line.
#include "LayoutFixture.h"

namespace {

struct ReceiptCase {
    const char* name;
    const char* header;   // of the last line
    const char* payment;  // nullptr: none
};
void PrintTo(const ReceiptCase& c, std::ostream* out) { *out << c.name; }

class ReceiptTest : public LayoutFixture, public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(ReceiptTest, LinesTotalsAndPayment) {
    const ReceiptCase& c = GetParam();
    // Makes the receipt print VAT, which the "herav" line and the MVA row need.
    Set("SmallPrinterPrintVAT", QStringLiteral("1"));
    const int id = NewDocument(DocumentKind::Order, "status", "'Pågående'");
    // P1 is 2 × 100 at code 0 (25 %), 250.00 with VAT; P2 is 40 at code 1 (15 %), 46.00 of which
    // 6.00 is VAT; MVA is 50 + 6 = 56.00 and TOTAL 250 + 46 = 296.00.
    Line(DocumentKind::Order, id, "P1", 100, 2, "1", "VATcode,header", "0,'1'");
    Line(DocumentKind::Order, id, "P2", 40, 1, "2", "VATcode,header",
         std::string("1,'") + c.header + "'");
    Reshow(DocumentKind::Order, id);
    LayoutOptions().receiptNumber = QStringLiteral("K-17");
    const auto& pages = Run(ReceiptLayout);
    EXPECT_NE(Find(pages, QStringLiteral("KVITTERING")), nullptr);
    EXPECT_EQ(RowOf(pages, QStringLiteral("Vare P1")), (QStringList{"Vare P1", "250.00"}));
    EXPECT_NE(Find(pages, QStringLiteral("herav 15% mva = 6.00")), nullptr);
    EXPECT_EQ(RowOf(pages, QStringLiteral("MVA:")), (QStringList{"MVA:", "56.00"}));
    EXPECT_EQ(RowOf(pages, QStringLiteral("TOTAL:")), (QStringList{"TOTAL:", "296.00"}));
    const QStringList texts = Texts(pages);
    // The last line's header picks the payment line: "1" gives cash and "2 kort" gives card, while
    // "3" or an empty header print neither, so at most one of the two texts appears.
    for (const char* p : {"BETALT KONTANT", "BETALT MED KORT"})
        EXPECT_EQ(texts.contains(QString::fromLatin1(p)),
                  c.payment && QString::fromLatin1(p) == c.payment)
            << p;
    ExpectNoOverprint(pages);
}

const ReceiptCase kReceipts[] = {
    {"EmptyHeader", "", nullptr},
    {"Cash", "1", "BETALT KONTANT"},
    {"Card", "2 kort", "BETALT MED KORT"},
    {"Other", "3", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ReceiptTest, ::testing::ValuesIn(kReceipts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
