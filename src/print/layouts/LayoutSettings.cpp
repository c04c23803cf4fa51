/*
 * Thin readers over the application configuration, plus the font sizes and number and date texts
 * the layouts print. A font size that is not positive falls back to a fixed default. Only the
 * block size writes its default back, so later reads find it set.
 */
#include "print/layouts/LayoutSettings.h"

#include "frame/AppContext.h"
#include "frame/Dates.h"
#include "print/PrintEngine.h"
#include "sales/LineAmounts.h"

using namespace frame;

namespace layouts {

namespace {
constexpr int kDefaultBlockFont = 9;
constexpr int kDefaultLineFont = 8;
constexpr int kBodyFontSize = 8;
}  // namespace

QString Setting(const QString& key) { return Ctx().config().ReadIniString(key); }
int SettingInteger(const QString& key) { return Ctx().config().ReadIniInteger(key); }
bool SettingOn(const QString& key) { return Ctx().config().ReadIniBool(key); }

QString BodyFontName() { return Setting(QStringLiteral("Skriver_Font")); }

int BlockFontSize() {
    const QString key = QStringLiteral("Skriver_StorFont");
    const int size = SettingInteger(key);
    if (size > 0) return size;
    // A value of 0 or below, such as an unset key, stores 9, so the setting exists from then on.
    Ctx().config().WriteIniInteger(key, kDefaultBlockFont);
    return kDefaultBlockFont;
}

int LineFontSize() {
    const int size = SettingInteger(QStringLiteral("Salgutskrift_Or_FontSize"));
    // Unlike the block size, the default 8 is only returned, never stored.
    return size > 0 ? size : kDefaultLineFont;
}

void SetBodyFont() { print::Engine().SetPrintFont(BodyFontName(), kBodyFontSize); }

// FormatThousands output is trimmed so right-aligned amounts end exactly at their margin distance.
QString Money(const db::Decimal& amount) { return db::FormatThousands(0, 2, amount).trimmed(); }

QString PlainMoney(const db::Decimal& amount) { return amount.Round(2).ToString(); }

QString PlainQuantity(const db::Decimal& value) { return sales::PlainNumberText(value); }

QString DateText(const QDate& date) { return date.isValid() ? ScreenDateText(date) : QString(); }

}  // namespace layouts
