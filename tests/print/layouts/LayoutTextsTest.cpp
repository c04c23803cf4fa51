// The invoice's title, the reminder fee and the offer's delivery time in words.
#include "LayoutFixture.h"

namespace {

using LayoutTextsTest = LayoutFixture;

TEST_F(LayoutTextsTest, InvoiceTitleByStatusAndMode) {
    const struct {
        const char* status;
        bool reminder;
        const char* title;
    } cases[] = {
        {"Ikke fakturert", false, "FAKTURA"}, {"Fakturert", false, "FAKTURA"},
        {"Kreditnota", false, "KREDITNOTA"},  {"Kreditert", false, "KREDITNOTA"},
        {"Kreditert", true, "PURRING"},       {"Purring", true, "PURRING"},
    };
    // Among these cases only "Kreditert" changes with the reminder flag: it reads KREDITNOTA
    // normally and PURRING in reminder mode.
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceTitle(QString::fromUtf8(c.status), c.reminder), QString::fromUtf8(c.title))
            << c.status << " " << c.reminder;
}

TEST_F(LayoutTextsTest, CreditedInvoicePrintsAsCreditNote) {
    const int id = NewDocument(DocumentKind::Invoice, "status", "'Kreditert'");
    Line(DocumentKind::Invoice, id, "P1", 100, 1);
    Reshow(DocumentKind::Invoice, id);
    const auto& pages = Run(InvoiceLayout);
    EXPECT_NE(Find(pages, QStringLiteral("KREDITNOTA")), nullptr);
    // The engine's print title follows the title drawn on the page.
    EXPECT_EQ(Engine().PrintTitle(), QStringLiteral("KREDITNOTA"));
}

TEST_F(LayoutTextsTest, ReminderFeeFromTheSetting) {
    const struct {
        const char* setting;  // nullptr: missing
        const char* fee;
    } cases[] = {{nullptr, "62"}, {"0", "62"},       {"", "62"},
                 {"75", "75"},    {"80,50", "80.5"}, {"tekst", "62"}};
    // The missing case must come first, because Set is never undone inside the loop and a later
    // case would leave a setting behind; zero, empty and non-numeric settings fall back to 62, and
    // a decimal comma is read as a point.
    for (const auto& c : cases) {
        if (c.setting) Set("PurreGebyr", QString::fromUtf8(c.setting));
        EXPECT_EQ(ReminderFee(), db::Decimal::FromText(QString::fromLatin1(c.fee)))
            << (c.setting ? c.setting : "missing");
    }
}

TEST_F(LayoutTextsTest, DeliveryTimeInWordsOrTheDate) {
    const QDate today(2026, 3, 2);
    // Up to 6 days count as days, whole weeks as weeks and the days between as a range; 29 to 41
    // days read as a month, 43 to 60 as two months, and from 61 days or for a past date the date
    // itself is printed.
    const struct {
        int days;
        const char* text;  // nullptr: the date
    } cases[] = {
        {0, "Omgående"},      {1, "1 dager"},    {6, "6 dager"},       {7, "1 uke"},
        {10, "1 til 2 uker"}, {14, "2 uker"},    {15, "2 til 3 uker"}, {21, "3 uker"},
        {27, "3 til 4 uker"}, {28, "4 uker"},    {29, "En måned"},     {41, "En måned"},
        {42, "6 uker"},       {43, "2 måneder"}, {60, "2 måneder"},    {61, nullptr},
        {-1, nullptr},
    };
    Set("UseDayWeekConvert", QStringLiteral("1"));
    for (const auto& c : cases) {
        const QDate date = today.addDays(c.days);
        EXPECT_EQ(DeliveryTimeText(date, today),
                  c.text ? QString::fromUtf8(c.text) : date.toString(QStringLiteral("dd.MM.yyyy")))
            << c.days;
    }
    // With the conversion off, even 10 days prints as the date.
    Set("UseDayWeekConvert", QStringLiteral("0"));
    EXPECT_EQ(DeliveryTimeText(today.addDays(10), today), QStringLiteral("12.03.2026"));
}

}  // namespace
