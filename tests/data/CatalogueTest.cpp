// The table catalogue, the record header's defaults and check boxes, and the
// record information texts.
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <memory>

#include "ScriptedPrompter.h"
#include "data/Catalogue.h"
#include "data/RecordHeader.h"
#include "data/RecordInfo.h"
#include "data/Rights.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace data;

namespace {

// Checks the table catalogue's key-to-index lookup and names, the values a new record's header
// receives, the fixed numbers behind the published and private check boxes, and the texts shown as
// record information. The catalogue tests compare CatalogueIndex, CatalogueName, CatalogueEntries
// and CatalogueAt against fixed expectations and against the rights keys. The header tests pass a
// FakeRecord in place of a dataset, so ApplyNewRecordDefaults can be observed without a server.
// The information tests give RecordInfoFor small maps from user id to initials and from group id
// to group name.
TEST(Catalogue, IndexOfEveryKeyAndOfKeysNotInTheList) {
    const struct {
        QString key;
        int index;
        QString name;
    } cases[] = {
        {"users", 0, "Brukere"},
        {"document", 1, "Dokumenter"},
        {"po", 5, "Innkjøp"},
        {"jobs", 6, "Jobber"},
        {"subproject", 14, "System"},
        {"items", 19, "Varetransaksjoner"},
        {"certificate", 23, "Sertifikat"},
        // Not one of the 24 tables: another table name, near misses, the
        // rights-only keys, other case, and "unknown" itself.
        {"unknown", 24, "Ukjent"},
        {"mail", 24, "Ukjent"},
        {"user", 24, "Ukjent"},
        {"item", 24, "Ukjent"},
        {"Users", 24, "Ukjent"},
        {" users", 24, "Ukjent"},
        {"task", 24, "Ukjent"},
        {"", 24, "Ukjent"},
    };
    // The name is read back through the index, so name and index are checked together; "Users" and
    // " users" still give 24, so the lookup neither folds case nor trims blanks.
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueIndex(c.key), c.index) << c.key.toStdString();
        EXPECT_EQ(CatalogueName(CatalogueIndex(c.key)), c.name) << c.key.toStdString();
    }
}

TEST(Catalogue, EveryEntryIsFoundByItsOwnKeyAndIndexesOutsideReadUnknown) {
    const auto& entries = CatalogueEntries();
    QSet<QString> keys;
    // Stops before kCatalogueUnknown, so the unknown slot is never looked up by its own key; each
    // key must lead back to its own position.
    for (int i = 0; i < kCatalogueUnknown; ++i) {
        EXPECT_EQ(CatalogueIndex(entries[i].key), i) << entries[i].key.toStdString();
        keys.insert(entries[i].key);
    }
    // The set drops duplicates, so a size below kCatalogueUnknown means two entries share a key.
    EXPECT_EQ(keys.size(), kCatalogueUnknown) << "keys must be distinct";
    EXPECT_EQ(CatalogueAt(CatalogueTable::certificate).key, "certificate");
    EXPECT_EQ(CatalogueAt(CatalogueTable::unknown).holder, CatalogueHolder::None);
    // Indexes below zero or past the unknown slot (25 is one past it) give the unknown name.
    for (int outside : {-1, 25, 1000}) EXPECT_EQ(CatalogueName(outside), "Ukjent");
}

TEST(Catalogue, TableKeysOfTheAccessWindowAreCatalogueKeys) {
    // The rights string's keys are the table keys, plus the two rights-only ones.
    for (const RightsKey& k : RightsKeys()) {
        // RightsKey holds UTF-8 bytes, converted before comparing with the QString catalogue keys.
        const QString key = QString::fromUtf8(k.key);
        // These two keys exist only in the rights string and have no table, so they would miss.
        if (key == "task" || key == "participant") continue;
        EXPECT_NE(CatalogueIndex(key), kCatalogueUnknown) << k.key;
    }
}

TEST(Catalogue, OrdersFiltersAndHolders) {
    const auto& orders = CatalogueAt(CatalogueTable::orders);
    EXPECT_EQ(orders.defaultOrder, "id");
    // The default filter leaves out rows with any of four status values.
    EXPECT_EQ(orders.defaultFilter,
              "status<>'Ferdig' AND status<>'Faktura' AND status<>'Balanse' AND status<>'Kontant'");
    const auto& items = CatalogueAt(CatalogueTable::items);
    // Items is held as a query with a fixed statement rather than as a table.
    EXPECT_EQ(items.holder, CatalogueHolder::Query);
    EXPECT_EQ(items.querySql, "select * from items where id=1");
    const auto& sub = CatalogueAt(CatalogueTable::subproject);
    // Subproject is a detail of project, linked through its project column.
    EXPECT_EQ(sub.masterKey, "project");
    EXPECT_EQ(sub.detailColumn, "project");
    // The entries filter comes from the log-on instead of a fixed string.
    EXPECT_EQ(CatalogueAt(CatalogueTable::entries).filterSource, CatalogueFilterSource::Logon);
    EXPECT_EQ(CatalogueAt(CatalogueTable::project).defaultOrder, "startdate, projectnumber");
}

// A record with the setter a dataset offers.
struct FakeRecord {
    // SetInteger narrows the 64-bit value to int, enough for the owner, group and rights numbers
    // used here.
    std::map<QString, int> values;
    void SetInteger(const QString& column, qint64 value) { values[column] = int(value); }
};

TEST(RecordHeader, NewRecordGetsOwnerGroupAndUnpublished) {
    AppContext ctx(std::make_unique<testsupport::ScriptedPrompter>());
    // NewRecordDefaults takes no argument, so it reads user and group from this context's log-on.
    ctx.logon().CurrentUserId = 5;
    ctx.logon().CurrentGroupId = 100;
    // Vector equality compares element by element, so the order rwx_all, user, usergroup is part
    // of the contract.
    const std::vector<HeaderValue> expected = {{"rwx_all", 0}, {"user", 5}, {"usergroup", 100}};
    EXPECT_EQ(NewRecordDefaults(), expected);

    // rwx_user and rwx_group are left to their column default.
    FakeRecord record;
    LogonValues other;
    other.CurrentUserId = 7;
    other.CurrentGroupId = 2;
    // The explicit LogonValues win: the record gets 7 and 2, not the context's 5 and 100.
    ApplyNewRecordDefaults(record, other);
    EXPECT_EQ(record.values,
              (std::map<QString, int>{{"rwx_all", 0}, {"user", 7}, {"usergroup", 2}}));
}

TEST(RecordHeader, CheckBoxesWriteFixedValuesAndShowOnlyThose) {
    // Checking published writes 5 and unchecking writes 0; the private box is inverted, checked
    // writes 0 and unchecked writes 7.
    EXPECT_EQ(PublishedValue(true), 5);
    EXPECT_EQ(PublishedValue(false), 0);  // off again is 0, not NULL
    EXPECT_EQ(PrivateGroupValue(true), 0);
    EXPECT_EQ(PrivateGroupValue(false), 7);
    const struct {
        std::optional<int> level;
        bool published, isPrivate;
    } cases[] = {
        {5, true, false},  {0, false, true}, {7, false, false}, {std::nullopt, false, false},
        {4, false, false},
    };
    // Only exactly 5 reads as published and only exactly 0 as private; 7, 4 and a null level are
    // neither, so both boxes show clear.
    for (const auto& c : cases) {
        EXPECT_EQ(IsPublished(c.level), c.published) << c.level.value_or(-1);
        EXPECT_EQ(IsPrivate(c.level), c.isPrivate) << c.level.value_or(-1);
    }
}

TEST(RecordInfo, FieldsShowLookedUpNamesAndEmptyForNull) {
    const InitialsByUserId users = {{5, "AB"}, {6, "ABC"}};
    const GroupNameByGroupId groups = {{100, "Salg"}, {2, "Lager"}};

    RecordInfoValues full;
    full.created = "15.02.2012";
    full.updated = QDateTime(QDate(2012, 3, 1), QTime(14, 5, 9));
    full.user = 6;
    full.usergroup = 100;
    full.rwxAll = 5;
    full.rwxGroup = 7;
    full.rwxUser = 7;
    full.usertag = 12;
    full.checked = 1;
    // created is already text and passes through unchanged, while updated is formatted
    // day.month.year hours:minutes:seconds with leading zeros, so 1 March 2012 14:05:09 becomes
    // "01.03.2012 14:05:09".
    const RecordInfoTexts t = RecordInfoFor(full, users, groups);
    EXPECT_EQ(t.created, "15.02.2012");
    EXPECT_EQ(t.updated, "01.03.2012 14:05:09");
    // Owner 6 is looked up in the initials map, giving "ABC" rather than 5's "AB".
    EXPECT_EQ(t.owner, "ABC");
    EXPECT_EQ(t.group, "Salg");  // by group_id, not by a row id
    EXPECT_EQ(t.rwxAll, "5");
    EXPECT_EQ(t.rwxGroup, "7");
    EXPECT_EQ(t.usertag, "12");
    // checked=1 counts as marked; IsMarked(2) below is false, so only 1 does.
    EXPECT_TRUE(t.marked);

    // A default RecordInfoValues has every field unset, and each text comes out empty rather than
    // "0".
    const RecordInfoTexts empty = RecordInfoFor(RecordInfoValues{}, users, groups);
    EXPECT_EQ(empty.created, "");
    EXPECT_EQ(empty.updated, "");
    EXPECT_EQ(empty.owner, "");
    EXPECT_EQ(empty.group, "");
    EXPECT_EQ(empty.rwxAll, "");
    EXPECT_FALSE(empty.marked);

    // An id missing from its map gives empty text instead of failing.
    EXPECT_EQ(OwnerInitials(99, users), "");  // owner no longer in users
    EXPECT_EQ(GroupName(0, groups), "");
    EXPECT_FALSE(IsMarked(0));
    EXPECT_FALSE(IsMarked(2));
}

}  // namespace
