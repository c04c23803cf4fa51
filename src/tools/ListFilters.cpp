// The news and banner lists' filters, searches and orders.
#include "tools/ListFilters.h"

#include <QStringList>

#include "data/SearchCondition.h"
#include "db/Connection.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace tools {

namespace {

// The statement is logged first. A status that reports success means the table still did not open,
// so the message comes from the connection's last failure instead of the status.
void ReportFailure(Table& table, const Status& status, const QString& what) {
    Ctx().log().WriteLog(QStringLiteral("SQL ERROR: ") + table.SelectSql());
    const Error error = status ? table.connection().LastFailure() : status.error();
    ReportError(error.In(what));
}

const QString kNewsFailed = QStringLiteral("Kan ikke filtrere nyhetene:");
const QString kBannersFailed = QStringLiteral("Kan ikke filtrere reklamene:");

}  // namespace

// All gives an empty condition, which SetListFilter treats as no filter at all.
QString NewsFilterSql(NewsFilter filter) {
    switch (filter) {
        case NewsFilter::Published:
            return QStringLiteral("rwx_all=5");
        case NewsFilter::NotPublished:
            return QStringLiteral("rwx_all=0");
        case NewsFilter::Active:
            return QStringLiteral("status=1");
        case NewsFilter::History:
            return QStringLiteral("status=10");
        case NewsFilter::All:
            return QString();
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

bool FilterNewsBy(Table& news, NewsFilter filter) {
    return SetListFilter(news, NewsFilterSql(filter), kNewsFailed);
}

QString NewsSearchSql(const Table& news, const QString& text) {
    static const QStringList columns{"header", "topic", "category"};
    return ContainsAnyCondition(news.connection(), columns, text);
}

QString BannerSearchSql(const Table& banners, const QString& text) {
    static const QStringList columns{"object_name", "object_url", "picture"};
    return ContainsAnyCondition(banners.connection(), columns, text);
}

bool SearchNews(Table& news, const QString& text) {
    // An empty text leaves the current filter as it is and returns false.
    if (text.isEmpty()) return false;
    return SetListFilter(news, NewsSearchSql(news, text), kNewsFailed);
}

bool SearchBanners(Table& banners, const QString& text) {
    if (text.isEmpty()) return false;
    return SetListFilter(banners, BannerSearchSql(banners, text), kBannersFailed);
}

bool ShowAllBanners(Table& banners) { return SetListFilter(banners, QString(), kBannersFailed); }

bool SetListFilter(Table& t, const QString& filter, const QString& what) {
    BusyCursor busy;
    // The filter text, the filtered flag and the open state are all saved so that a failure can
    // put each of them back.
    const QString previous = t.FilterSql();
    const bool wasFiltered = t.Filtered();
    const bool wasOpen = t.IsActive();
    t.SetFiltered(!filter.isEmpty());
    const Status filtered = t.SetFilterSql(filter);
    // Success needs the status to hold and the table to be open afterwards, unless it was closed
    // before the change.
    if (filtered && (!wasOpen || t.IsActive())) return true;
    ReportFailure(t, filtered, what);
    // The previous filter read the table before: put it back, quietly.
    t.SetFiltered(wasFiltered);
    // Failures while putting the old filter back are ignored; the table is reopened only when it
    // was open before.
    static_cast<void>(t.SetFilterSql(previous));
    if (wasOpen && !t.IsActive()) static_cast<void>(t.Open());
    return false;
}

bool SortListBy(Table& t, const QString& column, const QString& what) {
    // An empty or unknown column is refused before the hourglass shows or any query runs.
    if (column.isEmpty() || !t.FieldByName(column)) return false;
    BusyCursor busy;
    const QString previous = t.Order();
    const Status ordered = t.SetOrder(Connection::QuoteIdentifier(column));
    if (ordered && t.IsActive()) return true;
    ReportFailure(t, ordered, what);
    static_cast<void>(t.SetOrder(previous));
    // Unlike SetListFilter, the open state is not saved, so a closed table is opened whether or
    // not it was open before.
    if (!t.IsActive()) static_cast<void>(t.Open());
    return false;
}

}  // namespace tools
