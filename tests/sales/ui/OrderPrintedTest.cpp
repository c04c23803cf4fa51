// The printed order as the user gets it from the order window: the PDF the "PDF" printer writes,
// read back by pdftotext. An edited delivery address prints every line; "Bruk
// språkoversetting" decides for its own print, whatever the setup says.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <functional>

#include "OrderWindowsFixture.h"
#include "print/PrintEngine.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/OrderPrintForm.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;

namespace {

class OrderPrintedTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        const int company = AddCompany("Nordlys Elektro AS");
        order_ =
            AddOrderWith("5101", "Pågående", ", companyid, vatcode, pricelock, deliveryaddress",
                         ", " + QString::number(company) +
                             ", 0, 0, 'Nordlys Elektro AS\\r\\nStorgata 1\\r\\n9008 Tromsø'");
        AddProduct("EL-1", "Kabel", "100", "", "40");
        Exec(
            "INSERT INTO items (orderid, productcode, producttext, itemcount, itemremain, price, "
            "sum, cost, sumcost, VATcode) VALUES (" +
            QString::number(order_) + ", 'EL-1', 'Kabel', 3, 3, 100, 300, 40, 120, 0)");
        ASSERT_TRUE(dm_.OpenLookups());
        ASSERT_TRUE(OpenOrders());
        ASSERT_TRUE(Orders().Locate("id", order_));
    }
    // "Utskrift" in the order window, the print dialog's boxes set by `choose`, then printed.
    void PrintFromWindow(OrderDataForm& window,
                         const std::function<void(OrderPrintForm&)>& choose) {
        testsupport::WhenModalShown([&](QWidget*) {
            choose(*window.printForm());
            window.printForm()->printButton()->click();
        });
        window.Command("Utskrift")->trigger();
        ASSERT_EQ(window.printForm()->lastResult(), print::PrintResult::Printed) << Said();
    }
    // The PDF's text lines holding `text`.
    QStringList PrintedLinesWith(const QString& text) const {
        return PdfOf("O5101").split(QLatin1Char('\n')).filter(text);
    }
    void WriteLanguageFile() {
        QFile file(ctx_.config().IniFolder() + "language.en");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Nummer:=Number:\nVareadresse:=Delivery address:\n");
    }

    int order_ = 0;
};

// A delivery address typed in the order window is kept with the memo's line feeds; every one of
// its lines prints on a line of its own below "Vareadresse:".
TEST_F(OrderPrintedTest, AnEditedDeliveryAddressPrintsEveryLine) {
    OrderDataForm window;
    window.show();
    auto* address = window.findChild<DbMemo*>("deliveryaddress");
    ASSERT_NE(address, nullptr);
    ASSERT_TRUE(
        address->SetUserText("Nordlys Elektro AS\nLager 3, Havnegata 12\nPorten mot sjøen\n9008 "
                             "Tromsø"));
    window.Command("Lagre")->trigger();
    // Line feeds only, as the memo gives them.
    EXPECT_EQ(OrderColumn(order_,
                          "CONCAT(LOCATE(CHAR(10), deliveryaddress) > 0, "
                          "LOCATE(CHAR(13), deliveryaddress) > 0)"),
              "10");

    PrintFromWindow(window, [](OrderPrintForm&) {});
    // Each line alone on a printed line of its own (the company box above also ends in
    // "9008 Tromsø", so that line is looked for below the others).
    const QStringList lines{"Vareadresse:", "Lager 3, Havnegata 12", "Porten mot sjøen"};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList printed = PrintedLinesWith(line);
        ASSERT_EQ(printed.size(), 1) << PdfOf("O5101").toStdString();
        for (const QString& other : lines + QStringList{"9008 Tromsø"})
            if (other != line) {
                EXPECT_FALSE(printed[0].contains(other)) << printed[0].toStdString();
            }
    }
    EXPECT_EQ(PrintedLinesWith("9008 Tromsø").size(), 2) << PdfOf("O5101").toStdString();
    window.hide();
}

// "Bruk språkoversetting" on translates this print though the setup's switch is off; off, it
// prints the Norwegian texts though the switch is on. The preview of the same print follows the
// box too.
TEST_F(OrderPrintedTest, TheTranslationBoxDecidesForItsOwnPrint) {
    WriteLanguageFile();
    ctx_.config().WriteIniString("TranselateLang", "en");
    OrderDataForm window;
    window.show();
    const struct {
        bool setupSwitch;
        bool box;
        const char* printed;
        const char* notPrinted;
    } cases[] = {
        {false, true, "Number:", "Nummer:"},
        {true, false, "Nummer:", "Number:"},
        {true, true, "Number:", "Nummer:"},
        {false, false, "Nummer:", "Number:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("setup ") + (c.setupSwitch ? "on" : "off") + ", box " +
                     (c.box ? "on" : "off"));
        ctx_.config().WriteIniBool("UseTranselate", c.setupSwitch);
        PrintFromWindow(window, [&](OrderPrintForm& form) {
            form.Box(QStringLiteral("Bruk språkoversetting"))->setChecked(c.box);
        });
        EXPECT_EQ(PrintedLinesWith(QString::fromUtf8(c.printed)).size(), 1)
            << PdfOf("O5101").toStdString();
        EXPECT_TRUE(PrintedLinesWith(QString::fromUtf8(c.notPrinted)).isEmpty())
            << PdfOf("O5101").toStdString();
        const auto& preview = print::Engine().Run(print::Engine().PreviewCanvas());
        ASSERT_FALSE(preview.empty());
        EXPECT_TRUE(preview[0].Texts().contains(QString::fromLatin1(c.printed)));
    }
    EXPECT_EQ(Messages(), QStringList{});
    window.hide();
}

}  // namespace
