#include <QDir>
#include <QFile>

#include "SalesFixture.h"
#include "sales/LineClipboard.h"

namespace {

class LineClipboardTest : public SalesFixture {
  protected:
    void WriteFile(const QByteArray& bytes) {
        QFile f(ItemsClipboardPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Texts with ";", quotes and line breaks and tiny quantities read back as they were written,
// into the document that is open, with the new-line defaults.
TEST_F(LineClipboardTest, RoundTripIntoAnotherDocument) {
    EXPECT_EQ(ItemsClipboardPath(), QDir(folder_.path()).filePath(QStringLiteral("Items.csv")));
    const int order = OpenNewOrder();
    AddLine("orderid", order, "R;1", 12.5, 0.0001,
            "producttext,piece,discount,mark,cost,VATcode,serial",
            "'Rør \"1/2\"; 3 m\r\nny linje','stk',10,'Bad;1',3.25,2,'S-1'");
    AddLine("orderid", order, "\"Q", -4, -2);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(CopyLines());
    const int offer = Insert("offer", "status", "'Ikke sendt'");
    Open(DocumentKind::Offer, offer);
    ASSERT_TRUE(PasteLines());
    ASSERT_TRUE(PasteLines());  // the file stays
    const std::string mine = "offerid=" + std::to_string(offer);
    EXPECT_EQ(Count("items", mine), 4);
    EXPECT_EQ(Count("items", mine + " AND orderid=0 AND poid=0 AND invoiceid=0"), 4);
    EXPECT_EQ(Count("items", mine + " AND productcode='R;1' AND producttext='Rør \"1/2\"; 3 "
                                    "m\r\nny linje' AND price=12.5 AND itemcount=0.0001 AND "
                                    "piece='stk' AND discount=10 AND mark='Bad;1' AND cost=3.25 "
                                    "AND VATcode=2 AND serial='S-1'"),
              2);
    EXPECT_EQ(Count("items", mine + " AND productcode='\"Q' AND price=-4 AND itemcount=-2"), 2);
    EXPECT_EQ(Of("offer", offer, "ordertotal"), "16.00");  // 2 x (0.001125 -> 0 + 8)
}

// An older workstation's file: Windows-1252 bytes, decimal commas, missing fields.
TEST_F(LineClipboardTest, OldFilesRead) {
    WriteFile(
        QByteArray("V1;Bl\xe5"
                   "b\xe6r;1 234,50;2;stk;0;;7,5;1;\r\n"
                   "V2;Kort\r\n\r\n"
                   "V3;;x;;\n"));
    const auto lines = ReadItemsClipboard(ItemsClipboardPath());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    const ClipboardLine& a = (*lines)[0];
    EXPECT_EQ(a.productText, QStringLiteral("Blåbær"));
    EXPECT_EQ(a.price, Decimal::FromText(u"1234.5"));
    EXPECT_EQ(a.cost, Decimal::FromText(u"7.5"));
    EXPECT_EQ(a.vatCode, 1);
    const ClipboardLine& b = (*lines)[1];
    EXPECT_EQ(b.productText, QStringLiteral("Kort"));
    EXPECT_TRUE(b.itemCount.IsZero());
    EXPECT_TRUE(b.serial.isEmpty());
    EXPECT_TRUE((*lines)[2].price.IsZero());
}

// "Klipp ut" deletes only after the file was written completely; appending keeps what was
// there; without a file there is nothing to paste.
TEST_F(LineClipboardTest, CutAppendAndNothingToPaste) {
    const int order = OpenNewOrder();
    AddLine("orderid", order, "A", 1, 1);
    AddLine("orderid", order, "B", 2, 1);
    ASSERT_TRUE(QDir().mkpath(ItemsClipboardPath()));  // a folder where the file should be
    EXPECT_FALSE(CutLines());
    EXPECT_EQ(Count("items"), 2);
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].startsWith(QStringLiteral("FEIL: Kan ikke skrive")));
    ASSERT_TRUE(QDir().rmdir(ItemsClipboardPath()));

    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(AppendCurrentLine());
    ASSERT_TRUE(CutLines());
    EXPECT_EQ(Count("items"), 0);
    ASSERT_TRUE(AppendAllLines());  // nothing shown: the file stays as it was
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    auto lines = ReadItemsClipboard(ItemsClipboardPath());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2u);

    ASSERT_TRUE(EmptyClipboard());
    prompter_->ClearEvents();
    ASSERT_TRUE(PasteLines());
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{QStringLiteral("Feil: Det er ingenting å lime inn")});
}

}  // namespace
