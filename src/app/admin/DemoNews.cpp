// The demo's news items and banners.
#include "app/admin/DemoNews.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace admin {

namespace {

struct DemoNewsItem {
    const char* header;
    const char* text;
    const char* author;  // initials
    const char* topic;
    const char* category;
    int daysAgo;
    int status;  // 1 current, 10 history
    bool published;
};
// Three current items, one of them unpublished, and one item with status 10, dated 120 days back.
const DemoNewsItem kNews[] = {
    {"Ny kaffemaskin i 2. etasje",
     "Den gamle maskinen er kastet. Kapslene står i skapet over vasken.", "KN", "Kontor", "Intern",
     2, 1, true},
    {"Kampanje på varmepumper",
     "Ti prosent på alle luft-til-luft-pumper fra Fjordkraft Elektro de neste seks ukene.", "OH",
     "Salg", "Kampanje", 6, 1, true},
    {"Nye servicebiler", "To nye varebiler kommer neste måned. Ta kontakt med Ola om innredningen.",
     "OH", "Verksted", "Intern", 1, 1, false},
    {"Julebordet er 13. desember", "Påmelding til Kari innen 1. desember.", "KN", "Sosialt",
     "Personal", 120, 10, true},
};

struct DemoBanner {
    const char* name;
    const char* picture;
    const char* url;
    const char* company;
    int fromDaysAgo;
    int toDaysAhead;
    int position;
    bool published;
};
// One published banner and one unpublished; position sets both the slot and the display order.
const DemoBanner kBanners[] = {
    {"Kampanje varmepumper", "banner/varmepumpe.png", "http://www.example.no/kampanje",
     "Fjordkraft Elektro AS", 6, 45, 1, true},
    {"Serviceavtale for bedrifter", "banner/service.png", "http://www.example.no/service",
     "Bygg & Betong AS", 30, 300, 2, false},
};

// A null field reads as empty text.
QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }

}  // namespace

Status LoadDemoNews(Connection& db, const EnsureRow& ensure, const QDate& today) {
    // The created column takes dd.MM.yyyy; the news and banner dates are written as ISO dates.
    const QString created = today.toString(QStringLiteral("dd.MM.yyyy"));
    for (const DemoNewsItem& n : kNews) {
        // IFNULL gives 0 when no user has these initials, so the item is still written, with
        // author 0.
        const QueryResult author = db.Query(QStringLiteral("SELECT IFNULL(MIN(id), 0) FROM users "
                                                           "WHERE initials=") +
                                            db.Quote(Text(n.author)));
        if (!author.ok()) return author.error();
        const QDate date = today.addDays(-n.daysAgo);
        // Keyed on the header. A published item gets rwx_all "5", an unpublished one "0". It runs
        // 30 days from its news date: the item 120 days old started 120 and stopped 90 days ago.
        const Result<int> id =
            ensure(QStringLiteral("news"), QStringLiteral("header=") + db.Quote(Text(n.header)),
                   {{"created", created},
                    {"rwx_all", n.published ? "5" : "0"},
                    {"newsdate", date.toString(Qt::ISODate)},
                    {"author", author.Scalar()},
                    {"header", Text(n.header)},
                    {"object_text", Text(n.text)},
                    {"topic", Text(n.topic)},
                    {"category", Text(n.category)},
                    {"status", QString::number(n.status)},
                    {"starttime", date.toString(Qt::ISODate)},
                    {"stopptime", date.addDays(30).toString(Qt::ISODate)}},
                   nullptr);
        if (!id) return id.error();
    }
    for (const DemoBanner& b : kBanners) {
        // Keyed on object_name. A banner shows from fromDaysAgo before today to toDaysAhead after
        // it: the first runs from 6 days ago to 45 days ahead.
        const Result<int> id = ensure(
            QStringLiteral("banner"), QStringLiteral("object_name=") + db.Quote(Text(b.name)),
            {{"created", created},
             {"rwx_all", b.published ? "5" : "0"},
             {"object_name", Text(b.name)},
             {"picture", Text(b.picture)},
             {"object_url", Text(b.url)},
             {"companyname", Text(b.company)},
             {"time_from", today.addDays(-b.fromDaysAgo).toString(Qt::ISODate)},
             {"time_to", today.addDays(b.toDaysAhead).toString(Qt::ISODate)},
             {"position", QString::number(b.position)},
             {"show_order", QString::number(b.position)}},
            nullptr);
        if (!id) return id.error();
    }
    // Reached only when every item and banner was found or written.
    return {};
}

}  // namespace admin
