// The receipt of a sale on the receipt printer.
#include <QDateTime>

#include "data/DataModule.h"
#include "db/Query.h"
#include "frame/BusyCursor.h"
#include "frame/TextHelpers.h"
#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/PrintLines.h"
#include "print/layouts/SalesLayouts.h"
#include "print/layouts/TextFit.h"
#include "sales/ItemRules.h"
#include "sales/LineAmounts.h"
#include "sales/VatRates.h"

using print::Engine;

namespace layouts {

namespace {

constexpr int kLargeFont = 15;
constexpr int kSmallFont = 8;
constexpr int kTextColumn = 5;
// kAmountDistance counts from the right margin; the other columns count from the left.
constexpr int kAmountDistance = 5;
constexpr int kVatColumn = 10;
constexpr int kTotalColumn = 30;

void Centered(const QString& text) {
    Engine().PrintTextCentered(text);
    Engine().NextLine(1);
}

// The shop's name and numbers, "KVITTERING", the time and the receipt number.
void ReceiptHead() {
    print::PrintEngine& e = Engine();
    // The head resets style, position and pen, so after a sheet break it starts again at the top.
    e.SetFontStyle(false, false, false);
    e.SetColumn(0);
    e.SetRow(0);
    e.SetPenWidth(1);
    e.SetPrintFont(BodyFontName(), kLargeFont);
    Centered(Setting(QStringLiteral("Firma_Navn")));
    e.SetPrintFont(BodyFontName(), kSmallFont);
    Centered(QStringLiteral(" Org.nr: ") + Setting(QStringLiteral("Firma_OrgNr")));
    Centered(Setting(QStringLiteral("Firma_PostNr")) + QLatin1Char(' ') +
             Setting(QStringLiteral("Firma_PostSted")) + QStringLiteral(" Telefon: ") +
             Setting(QStringLiteral("Firma_Telefon")));
    e.NextLine(1);
    e.SetPrintFont(BodyFontName(), kLargeFont);
    Centered(QStringLiteral("KVITTERING"));
    e.SetPrintFont(BodyFontName(), kSmallFont);
    Centered(frame::DateTimeText(QDateTime::currentDateTime()) + QStringLiteral(" - ") +
             LayoutOptions().receiptNumber);
    e.NextLine(1);
}

// "BETALT KONTANT" or "BETALT MED KORT" by the first character of the last line's header.
QString PaymentText(const QString& header) {
    // Header "1..." prints cash, "2..." prints card; any other header prints no payment line.
    if (header.startsWith(QLatin1Char('1'))) return QStringLiteral("BETALT KONTANT");
    if (header.startsWith(QLatin1Char('2'))) return QStringLiteral("BETALT MED KORT");
    return QString();
}

}  // namespace

void ReceiptLayout() {
    frame::BusyCursor busy;
    // The keeper puts the line list back after the run; the receipt prints whatever lines
    // ItemsQuery currently holds.
    const LineListKeeper keep;
    print::PrintEngine& e = Engine();
    ReceiptHead();
    const bool withCode = SettingOn(QStringLiteral("SmallPrinterPrintProductCode"));
    const bool withVat = SettingOn(QStringLiteral("SmallPrinterPrintVAT"));
    const bool sheets = SettingOn(QStringLiteral("SmallPrinterFormFeed"));
    db::Decimal vatSum, total;
    QString lastHeader;
    db::Query& items = data::DM().ItemsQuery();
    if (items.IsActive()) {
        for (items.First(); !items.Eof(); items.Next()) {
            const int code = static_cast<int>(items.AsInteger(QStringLiteral("VATcode")));
            // The sum without VAT comes from the line's inputs; the line's VAT code then gives the
            // printed amount with VAT.
            const db::Decimal sum = sales::LineInputs(items).Sums().sum;
            const db::Decimal withVatSum = sales::SumWithVat(sum, code);
            const QString product = items.AsString(QStringLiteral("producttext"));
            const QString text = withCode ? items.AsString(QStringLiteral("productcode")) +
                                                QLatin1Char(' ') + product
                                          : product;
            const QString amount = Money(withVatSum);
            e.PrintTextRightMargin(kAmountDistance, amount);
            // The product text wraps left of the amount's left edge, so long texts never overlap
            // the amount.
            PrintWrapped(kTextColumn, text, RightMarginLeftPx(kAmountDistance, amount));
            e.NextLine(1);
            if (withVat) {
                // The rate is rounded to a whole percent. For example, at 25%, 100.00 with VAT
                // over 80.00 without prints "herav 25% mva = 20.00".
                const qint64 rate = sales::VatRate(code).Round(0).Units();
                e.PrintText(kVatColumn,
                            QStringLiteral("herav %1% mva = ").arg(rate) + Money(withVatSum - sum));
                e.NextLine(1);
            }
            // VAT is summed as each line's difference between its sums with and without VAT.
            vatSum += withVatSum - sum;
            total += withVatSum;
            // Only the last line's header counts for the payment text.
            lastHeader = items.AsString(QStringLiteral("header"));
            // Sheets break only with the form feed setting on, and each new sheet repeats the
            // head.
            if (sheets && e.PageFull(1)) {
                e.NewPage();
                ReceiptHead();
            }
        }
    }
    e.NextLine(1);
    e.SetBold(true);
    e.PrintText(kTotalColumn, QStringLiteral("MVA:"));
    e.PrintTextRightMargin(kAmountDistance, Money(vatSum));
    e.NextLine(1);
    e.PrintText(kTotalColumn, QStringLiteral("TOTAL:"));
    e.PrintTextRightMargin(kAmountDistance, Money(total));
    e.SetBold(false);
    e.NextLine(2);
    // An unknown payment header leaves the receipt without a payment line.
    const QString payment = PaymentText(lastHeader);
    if (!payment.isEmpty()) e.PrintTextCentered(payment);
}

}  // namespace layouts
