// The news and banner lists' filters on the server: the fixed filters, and searches whose
// text stays text however it tries to break out of the SQL; and a picture's web address by
// the document folder mapping.
#include <gtest/gtest.h>

#include "../frame/TempHome.h"
#include "LogLines.h"
#include "ModuleTest.h"
#include "db/Table.h"
#include "tools/ListFilters.h"
#include "tools/PictureAddress.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace tools;

namespace {

// Holding the temporary home in a base listed before ModuleTest means it is constructed before the
// module fixture and destroyed after it.
struct NewsHome {
    TempHome home_;
};

class NewsFiltersTest : protected NewsHome, public testsupport::ModuleTest {
  protected:
    // The four news rows differ in status (1 or 10) and rwx_all (5 or 0), and the banners carry
    // quotes, % and ? in their texts. Both tables are opened only after the rows exist.
    void SetUp() override {
        AddNews("Ny kaffemaskin", "Kontor", "Intern", 1, 5);
        AddNews("O'Briens 100% rabatt", "Salg", "Kampanje", 1, 0);
        AddNews("Gammel nyhet", "Arkiv\\2019", "Intern", 10, 5);
        AddNews("Sommerfest", "Sosialt", "Personal_fest", 10, 0);
        AddBanner("Vårkampanje", "http://example.no/var", "var.png");
        AddBanner("Høst 50%", "http://example.no/host?a='1'", "host.png");
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.NewsTable(), false, false));
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.BannerTable(), false, false));
    }
    // Every value goes through Connection::Quote, so apostrophes and backslashes in the test data
    // reach the table as plain text.
    void AddNews(const QString& header, const QString& topic, const QString& category, int status,
                 int published) {
        const Connection& c = dm_.connection();
        Exec("INSERT INTO news (header, topic, category, status, rwx_all) VALUES (" +
             c.Quote(header) + "," + c.Quote(topic) + "," + c.Quote(category) + "," +
             QString::number(status) + "," + QString::number(published) + ")");
    }
    void AddBanner(const QString& name, const QString& url, const QString& picture) {
        const Connection& c = dm_.connection();
        Exec("INSERT INTO banner (object_name, object_url, picture) VALUES (" + c.Quote(name) +
             "," + c.Quote(url) + "," + c.Quote(picture) + ")");
    }
    // The list is sorted so checks don't depend on row order, and an inactive table gives an empty
    // list.
    static QStringList Column(Table& t, const QString& column) {
        QStringList out;
        for (int i = 0; t.IsActive() && i < t.RecordCount(); ++i) out << t.TextAt(i, column);
        out.sort();
        return out;
    }
};

// Published and NotPublished split the rows by rwx_all 5 or 0, Active and History split them by
// status 1 or 10, and All returns all four.
TEST_F(NewsFiltersTest, FixedFiltersOfTheNewsList) {
    Table& news = dm_.NewsTable();
    const struct {
        NewsFilter filter;
        QStringList headers;
    } cases[] = {
        {NewsFilter::Published, {"Gammel nyhet", "Ny kaffemaskin"}},
        {NewsFilter::NotPublished, {"O'Briens 100% rabatt", "Sommerfest"}},
        {NewsFilter::Active, {"Ny kaffemaskin", "O'Briens 100% rabatt"}},
        {NewsFilter::History, {"Gammel nyhet", "Sommerfest"}},
        {NewsFilter::All, {"Gammel nyhet", "Ny kaffemaskin", "O'Briens 100% rabatt", "Sommerfest"}},
    };
    for (const auto& c : cases) {
        // The trace carries each filter's SQL text, so a failure shows the condition used.
        SCOPED_TRACE(NewsFilterSql(c.filter).toStdString());
        ASSERT_TRUE(FilterNewsBy(news, c.filter));
        EXPECT_EQ(Column(news, "header"), c.headers);
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

// Searches cover header, topic and category and ignore case. Each hostile text must match no row:
// quotes, comment marks, LIKE wildcards and an escaped quote all stay literal.
TEST_F(NewsFiltersTest, SearchesMatchTheTypedTextNeverSql) {
    Table& news = dm_.NewsTable();
    const struct {
        const char* text;
        QStringList headers;
    } cases[] = {
        {"kaffe", {"Ny kaffemaskin"}},
        {"kontor", {"Ny kaffemaskin"}},                  // the topic
        {"INTERN", {"Gammel nyhet", "Ny kaffemaskin"}},  // the category, case ignored
        {"O'Brien", {"O'Briens 100% rabatt"}},
        {"\\2019", {"Gammel nyhet"}},
        {"' OR '1'='1", {}},
        {"x') OR 1=1 -- ", {}},
        {"%' OR header LIKE '%", {}},
        {"\\' OR 1=1 #", {}},
        {"😀", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(SearchNews(news, QString::fromUtf8(c.text)));
        EXPECT_EQ(Column(news, "header"), c.headers);
    }
    // An empty answer changes nothing.
    EXPECT_FALSE(SearchNews(news, QString()));
    EXPECT_TRUE(prompter_->messages().empty());
}

// Banner searches look in the name, address and picture. "50%" finds only the name with a literal
// percent sign, not every row.
TEST_F(NewsFiltersTest, BannerSearchesMatchTheTypedTextNeverSql) {
    Table& banners = dm_.BannerTable();
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"vår", {"Vårkampanje"}},
        {"50%", {"Høst 50%"}},
        {"a='1'", {"Høst 50%"}},               // the address
        {"png", {"Høst 50%", "Vårkampanje"}},  // the picture
        {"' OR 1=1 OR '", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(SearchBanners(banners, QString::fromUtf8(c.text)));
        EXPECT_EQ(Column(banners, "object_name"), c.names);
    }
    // ShowAllBanners lifts the last search and brings both rows back.
    ASSERT_TRUE(ShowAllBanners(banners));
    EXPECT_EQ(banners.RecordCount(), 2);
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(NewsFiltersTest, PicturesGetTheirWebAddressByTheFolderMapping) {
    ConfigStore& config = ctx_.config();
    config.WriteIniString("DOC_LOCAL", "/srv/docs/");
    config.WriteIniString("DOC_URL", "http://server/docs");
    config.WriteIniString("DOC_URL_TRANSELATE_1_2", "/mnt/bilder/");
    config.WriteIniString("DOC_URL_TRANSELATE_0_2", "http://server/bilder/");
    config.WriteIniString("DOC_URL_TRANSELATE_1_3", "/mnt/");
    config.WriteIniString("DOC_URL_TRANSELATE_0_3", "http://server/mnt/");
    const struct {
        const char* local;
        const char* web;  // nullptr: refused
    } cases[] = {
        {"/srv/docs/nyheter/kaffe.jpg", "http://server/docs/nyheter/kaffe.jpg"},
        {"/mnt/bilder/fest.png", "http://server/bilder/fest.png"},  // the first pair wins
        {"/mnt/annet/a.png", "http://server/mnt/annet/a.png"},
        {"logo.png", "http://server/docs/logo.png"},
        {"C:\\data\\docs\\x.jpg", nullptr},
        {"/home/kari/bilde.jpg", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        // Events are cleared each time, so the messages checked belong to this case alone.
        prompter_->ClearEvents();
        const std::optional<QString> web = PictureWebAddress(QString::fromLatin1(c.local));
        if (c.web) {
            EXPECT_EQ(web, std::optional<QString>(QString::fromLatin1(c.web)));
            EXPECT_TRUE(prompter_->messages().empty());
        } else {
            // A path outside every mapping, including a Windows-style one, gives nothing and
            // exactly one error message.
            EXPECT_FALSE(web.has_value());
            const QString said = "Oppsettet av WEB-mappe er feil, filen " +
                                 QString::fromLatin1(c.local) + " ligger utenfor /srv/docs/.";
            EXPECT_EQ(prompter_->messages(), std::vector<QString>{"FEIL: " + said});
            // Shown through the one error path, so the log has it too.
            EXPECT_TRUE(testsupport::LogMentionsOf(ctx_.log(), "FEIL: " + said));
        }
    }
}

}  // namespace
