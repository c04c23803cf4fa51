// The invoice, the credit note and the reminder.
#include "crm/DocumentCompany.h"
#include "db/Table.h"
#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/MainLayout.h"
#include "print/layouts/SalesLayouts.h"
#include "print/layouts/TextFit.h"
#include "sales/LineAmounts.h"

using crm::DocumentKind;
using print::Engine;

namespace layouts {

namespace {

// The columns are the engine's text columns. kFeeDistance is the distance of the fee amounts from
// the right margin.
constexpr int kTextColumn = 2;
constexpr int kFeeColumn = 25;
constexpr int kFeeDistance = 2;
// The reminder fee used when the setting is missing, invalid or 0.
constexpr int kDefaultFee = 62;

// The setting's text is wrapped from column 2 to the right edge of the page.
void TextRow(const QString& key) { PrintWrapped(kTextColumn, Setting(key), Engine().RightPx()); }

// The fee rows of a reminder (the earlier fee first, when there was one) and its texts.
void ReminderTexts(const db::Decimal& earlier, const QDate& earlierDate, const db::Decimal& fee) {
    print::PrintEngine& e = Engine();
    // The earlier fee is printed only when it is positive, so an earlier fee of 0 or less gives a
    // single fee row.
    if (earlier > db::Decimal()) {
        e.PrintTextRightMargin(kFeeDistance, PlainMoney(earlier));
        e.PrintText(kFeeColumn, QStringLiteral("Purregebyr ") + DateText(earlierDate));
        e.NextLine(1);
    }
    e.PrintTextRightMargin(kFeeDistance, PlainMoney(fee));
    e.PrintText(kFeeColumn, QStringLiteral("PURREGEBYR"));
    e.NextLine(1);
    TextRow(QStringLiteral("PurreTekst1"));
    e.NextLine(1);
    TextRow(QStringLiteral("PurreTekst2"));
}

void InvoiceTexts() {
    Engine().NextLine(1);
    TextRow(QStringLiteral("FakturaTekst1"));
    Engine().NextLine(1);
    TextRow(QStringLiteral("FakturaTekst2"));
}

}  // namespace

// Reminder mode wins over a credited status. The status "Kreditnota" or "Kreditert" gives
// "KREDITNOTA", and any other status gives "FAKTURA".
QString InvoiceTitle(const QString& status, bool reminderMode) {
    if (reminderMode) return QStringLiteral("PURRING");
    if (status == QLatin1String("Kreditnota") || status == QLatin1String("Kreditert"))
        return QStringLiteral("KREDITNOTA");
    return QStringLiteral("FAKTURA");
}

db::Decimal ReminderFee() {
    const db::Decimal fee =
        db::Decimal::FromText(Setting(QStringLiteral("PurreGebyr")), sales::kAmountPlaces);
    // The setting "75" gives 75, while "0" or text that cannot be parsed gives 62.
    return fee.IsValid() && !fee.IsZero() ? fee : db::Decimal::FromInteger(kDefaultFee);
}

// The invoice prints every line, with prices unless its price is locked, never cost prices.
void InvoiceLayout() {
    const bool reminder = LayoutOptions().reminderMode;
    const db::Table& table = crm::DocumentTableOf(DocumentKind::Invoice);
    // The lock is read again from the table rather than from LayoutOptions().showPrices.
    const bool showPrices = !PriceLockedOf(table);
    const QString title = InvoiceTitle(table.AsString(QStringLiteral("status")), reminder);
    const db::Decimal earlier =
        table.AsDecimal(QStringLiteral("remaindersum1"), sales::kAmountPlaces);
    const QDate earlierDate = table.AsDate(QStringLiteral("remainderdate1"));
    const db::Decimal fee = ReminderFee();
    // A reminder adds its fee to a positive earlier fee: a fee of 62 after an earlier 62 gives
    // 124. A plain invoice adds nothing.
    const db::Decimal fees =
        reminder ? fee + (earlier > db::Decimal() ? earlier : db::Decimal()) : db::Decimal();
    MainDocument d;
    d.kind = DocumentKind::Invoice;
    d.info = InfoOf::Invoice;
    d.title = title;
    // The invoice has no delivery time in words, so no date for today is needed.
    d.infoChoices = {title, showPrices, reminder, QDate()};
    d.table = {showPrices ? LineColumns::Prices : LineColumns::NoPrices,
               false,
               false,
               false,
               false,
               false};
    // In ChapterOptions order, marks keep their case, prices show as the table does, and cost
    // prices, skipNoPrice, forced headings and the cost-only sum are all off.
    d.chapters = {false, showPrices, false, false, false, false};
    // The totals box gets the invoice table and the fees worked out above. For a plain invoice the
    // fees are 0.
    d.totals = [&table, fees](const sales::DocumentTotals& totals) {
        return SalesTotalsBox(DocumentKind::Invoice, table, totals, false, fees);
    };
    d.afterNoteRows = 4;
    if (reminder)
        d.afterNote = [&] { ReminderTexts(earlier, earlierDate, fee); };
    else
        d.afterNote = InvoiceTexts;
    RunMainLayout(d);
}

}  // namespace layouts
