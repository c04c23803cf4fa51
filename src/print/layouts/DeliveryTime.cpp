// The offer's delivery time in words.
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/SalesLayouts.h"

namespace layouts {

namespace {

// The wording of a number of days ahead, up to two months; empty beyond.
QString DaysInWords(qint64 days) {
    struct Span {
        qint64 upTo;
        const char* text;
    };
    static const Span kSpans[] = {
        {0, "Omgående"}, {6, nullptr},         {7, "1 uke"},   {13, "1 til 2 uker"},
        {14, "2 uker"},  {20, "2 til 3 uker"}, {21, "3 uker"}, {27, "3 til 4 uker"},
        {28, "4 uker"},  {41, "En måned"},     {42, "6 uker"}, {60, "2 måneder"},
    };
    if (days < 0) return QString();
    for (const Span& s : kSpans) {
        if (days > s.upTo) continue;
        return s.text ? QString::fromUtf8(s.text)
                      : QString::number(days) + QStringLiteral(" dager");
    }
    return QString();
}

}  // namespace

QString DeliveryTimeText(const QDate& date, const QDate& today) {
    if (!date.isValid()) return QString();
    if (SettingOn(QStringLiteral("UseDayWeekConvert")) && today.isValid()) {
        const QString words = DaysInWords(today.daysTo(date));
        if (!words.isEmpty()) return words;
    }
    return DateText(date);
}

}  // namespace layouts
