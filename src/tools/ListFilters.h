#pragma once

#include <QString>

namespace db {
class Table;
}

namespace tools {

// The news and banner lists' filters, searches and orders. Every typed text reaches the SQL
// only through the connection's quoting.

// The fixed filters of the news list.
enum class NewsFilter {
    Published,     // "Publiserte"
    NotPublished,  // "Ikke publiserte"
    Active,        // "Aktive"
    History,       // "Historie"
    All,           // "Vis alle"
};
QString NewsFilterSql(NewsFilter filter);
bool FilterNewsBy(db::Table& news, NewsFilter filter);

// "Filtrer etter ...": header, topic or category of a news item contain the text; the
// picture's caption, address or file of a banner. An empty text changes nothing.
QString NewsSearchSql(const db::Table& news, const QString& text);
QString BannerSearchSql(const db::Table& banners, const QString& text);
bool SearchNews(db::Table& news, const QString& text);
bool SearchBanners(db::Table& banners, const QString& text);
bool ShowAllBanners(db::Table& banners);

// Sets a list's table filter (hourglass). When the table cannot be read with it, the
// server's message is shown under `what` and the previous filter put back. True when the new
// filter holds.
bool SetListFilter(db::Table& table, const QString& filter, const QString& what);
// A click on a column title: the table ordered by that column.
bool SortListBy(db::Table& table, const QString& column, const QString& what);

}  // namespace tools
