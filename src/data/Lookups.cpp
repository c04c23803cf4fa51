/*
 * Maps each lookup to a fixed row of SQL text, catalogue table key and progress text, indexed by
 * the enum's value, and gets the column list by cutting it out of the SQL text. The log-on walks
 * LookupLogonOrder, which names each of the ten lookups once but in an order of its own, and asks
 * the other functions for each one's texts.
 */
#include "data/Lookups.h"

namespace data {

namespace {

// One lookup's row. All three are UTF-8 literals, turned into a QString on each request.
struct LookupDef {
    const char* sql;
    const char* tableKey;
    const char* progress;
};

// In the order of the enum.
const std::array<LookupDef, kLookupCount> kLookups = {{
    {"select id,companyname from company order by companyname", "company",
     "Henter firmaer for oppslag..."},
    {"select id, realname from contact order by realname", "contact",
     "Henter kontakter for oppslag..."},
    {"select id,realname,initials from users order by initials", "users",
     "Henter brukerer for oppslag..."},
    {"select id,projectnumber,projectname from project order by projectnumber", "project",
     "Henter prosjekt for oppslag..."},
    {"select id,systemnumber,systemname from subproject order by systemnumber", "subproject",
     "Henter system for oppslag..."},
    {"select id,ordernumber from orders order by ordernumber", "orders",
     "Henter ordre for oppslag..."},
    {"select id,ordernumber from offer order by ordernumber", "offer",
     "Henter tilbud for oppslag..."},
    {"select id,ordernumber from invoice order by ordernumber", "invoice",
     "Henter faktura for oppslag..."},
    {"select id,ordernumber from po order by ordernumber", "po", "Henter innkjøp for oppslag..."},
    {"select id,assetnumber,assetname from asset order by assetnumber", "asset",
     "Henter utstyr for oppslag..."},
}};

// Indexes by the enum's underlying value, so the rows of kLookups must stay in enum order and
// kLookupCount must match the number of enum members.
const LookupDef& Def(Lookup which) { return kLookups[static_cast<std::size_t>(which)]; }

}  // namespace

QString LookupSql(Lookup which) { return QString::fromUtf8(Def(which).sql); }

QString LookupTableKey(Lookup which) { return QString::fromUtf8(Def(which).tableKey); }

QStringList LookupColumns(Lookup which) {
    // "select <columns> from <table> order by ..."
    const QString sql = LookupSql(which);
    const qsizetype from = sql.indexOf(QStringLiteral(" from "), 0, Qt::CaseInsensitive);
    // Seven is the length of "select ", so "select id, realname from contact ..." gives "id,
    // realname", split into "id" and " realname" and trimmed below. Every SQL text must therefore
    // begin with "select " and hold " from ".
    QStringList columns = sql.mid(7, from - 7).split(QLatin1Char(','));
    for (QString& c : columns) c = c.trimmed();
    return columns;
}

QString LookupProgressText(Lookup which) { return QString::fromUtf8(Def(which).progress); }

const std::array<Lookup, kLookupCount>& LookupLogonOrder() {
    static const std::array<Lookup, kLookupCount> order = {
        Lookup::Companies,   Lookup::Contacts, Lookup::Users,  Lookup::Projects,
        Lookup::Subprojects, Lookup::Offers,   Lookup::Orders, Lookup::Purchases,
        Lookup::Invoices,    Lookup::Assets,
    };
    return order;
}

}  // namespace data
