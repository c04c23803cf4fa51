// The news and banner lists and windows through their own commands: a news item written and
// published, "Historie" moving it between the filters, "Ny nyhet" by the user's rights, the
// searches with texts that try to break out of the SQL, the picture by the folder mapping, the
// author column's order, and a banner written through its window.
#include <QAction>

#include "ToolsWindowsFixture.h"
#include "data/DataModule.h"
#include "tools/ui/BannerDataForm.h"
#include "tools/ui/BannerListForm.h"
#include "tools/ui/NewsDataForm.h"
#include "tools/ui/NewsListForm.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"

using namespace ui;
using namespace tools_ui;

namespace {

class NewsWindowsTest : public ToolsWindowsFixture {
  protected:
    // Inserts a news row with the fixed topic 'Emne' and category 'Intern'. Header and date go
    // through the connection's quoting, and the numbers are written as digits. The default author
    // 3 is the user the fixture logs on, and status 1 with published 0 gives a current,
    // unpublished item.
    void AddNews(const QString& header, int status, int published, int author = 3,
                 const QString& date = "2026-03-01") {
        Exec(
            "INSERT INTO news (header, topic, category, status, rwx_all, author, newsdate) "
            "VALUES (" +
            Q(header) + ", 'Emne', 'Intern'," + QString::number(status) + "," +
            QString::number(published) + "," + QString::number(author) + "," + Q(date) + ")");
    }
    // Fails the test when the command is missing or disabled. Otherwise it triggers the command
    // and processes pending events, so the work the command starts, such as showing the data
    // window, is done before the checks that follow.
    static void Run(QWidget& window, QAction* command, const char* text) {
        ASSERT_NE(command, nullptr) << text;
        ASSERT_TRUE(command->isEnabled()) << text;
        command->trigger();
        QApplication::processEvents();
        (void)window;
    }
    // Commands are looked up by their menu text, given as UTF-8, and the same text labels a
    // failure.
    void RunList(const char* text) { Run(list_, list_.Command(QString::fromUtf8(text)), text); }
    void RunWindow(const char* text) {
        Run(window_, window_.Command(QString::fromUtf8(text)), text);
    }
    // Gives the headers of the rows the list's current filter shows, sorted, so the checks do not
    // depend on the table's order.
    QStringList Headers() { return Column(dm_.NewsTable(), "header"); }

    // The list's Ny and Rediger commands show window_, and the list's filters decide which rows of
    // the data module's news table Headers reads.
    NewsListForm list_;
    NewsDataForm window_;
};

TEST_F(NewsWindowsTest, ANewsItemIsWrittenAndPublished) {
    AddNews("Gammel nyhet", 1, 5);
    list_.show();
    // Ny opens the window on an unsaved record, so the title's brackets stay empty until Lagre
    // gives it an id.
    RunList("Ny");
    ASSERT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.windowTitle(), "Nyhet []");
    window_.Field<DbLineEdit>("header")->SetUserText("Ny kaffemaskin i 2. etasje");
    window_.Field<DbMemo>("object_text")->SetUserText("Den gamle er kastet.");
    // Checking rwx_all publishes the item, and the query below shows it is stored as 5.
    window_.Field<DbCheckBox>("rwx_all")->click();
    RunWindow("Lagre");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    // The new row is found by its header, which no other row has.
    const QString id = ScalarText("SELECT id FROM news WHERE header='Ny kaffemaskin i 2. etasje'");
    ASSERT_FALSE(id.isEmpty());
    // The data module's defaults: today, the user as author, current.
    EXPECT_EQ(ScalarText("SELECT CONCAT_WS('|', rwx_all, status, author, DATE(newsdate)=CURDATE(), "
                         "object_text) FROM news WHERE id=" +
                         id),
              "5|1|3|1|Den gamle er kastet.");
    // After saving, the title carries the new id: for id 7 it reads Nyhet [7].
    EXPECT_EQ(window_.windowTitle(), "Nyhet [" + id + "]");
    // Both items have rwx_all 5, so Publiserte lists the old one and the new one, and Ikke
    // publiserte lists none.
    RunList("Publiserte");
    EXPECT_EQ(Headers(), QStringList({"Gammel nyhet", "Ny kaffemaskin i 2. etasje"}));
    RunList("Ikke publiserte");
    EXPECT_EQ(Headers(), QStringList());
}

TEST_F(NewsWindowsTest, HistoryMovesAnItemOutOfTheActiveFilter) {
    AddNews("Sommerfest", 1, 0);
    AddNews("Julebord", 1, 0);
    list_.show();
    RunList("Aktive");
    // Locate puts the cursor on Sommerfest, so Rediger opens that record.
    ASSERT_TRUE(dm_.NewsTable().Locate("header", "Sommerfest"));
    RunList("Rediger");
    ASSERT_TRUE(window_.isVisible());
    auto* history = window_.Field<DbCheckBox>("status");
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->isChecked());
    // The box is bound to status: checking it stores 10, the value the Historie filter selects,
    // and unchecking stores 1 again.
    history->click();
    RunWindow("Lagre");
    EXPECT_EQ(ScalarText("SELECT status FROM news WHERE header='Sommerfest'"), "10");
    RunList("Aktive");
    // Aktive now keeps only Julebord, which is still at status 1.
    EXPECT_EQ(Headers(), QStringList({"Julebord"}));
    RunList("Historie");
    EXPECT_EQ(Headers(), QStringList({"Sommerfest"}));
    // Unchecked again, it is current.
    RunList("Rediger");
    window_.Field<DbCheckBox>("status")->click();
    RunWindow("Lagre");
    EXPECT_EQ(ScalarText("SELECT status FROM news WHERE header='Sommerfest'"), "1");
    RunList("Vis alle");
    EXPECT_EQ(Headers(), QStringList({"Julebord", "Sommerfest"}));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(NewsWindowsTest, NewNewsOnlyForUsersWhoMayWriteNews) {
    // Each rights text is one news line ending in CR LF, and only the texts holding W are expected
    // to enable Ny.
    const struct {
        const char* rights;
        bool canAdd;
    } cases[] = {
        {"news=R;\r\n", false},
        {"news=RW;\r\n", true},
        {"news=RWDI;\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        SetRights(QString::fromLatin1(c.rights));
        // The list is hidden and shown again, so it opens under each case's rights.
        list_.hide();
        list_.show();
        EXPECT_EQ(list_.Command("Ny")->isEnabled(), c.canAdd);
    }
}

TEST_F(NewsWindowsTest, SearchesFindTheTypedTextNeverSql) {
    // The first header carries a quote and a percent sign, so the searches can show that they are
    // matched as typed.
    AddNews("O'Briens 100% rabatt", 1, 0);
    AddNews("Ny kaffemaskin", 1, 5);
    AddNews("Gammelt", 10, 5);
    list_.show();
    // 'intern' matches all three rows through the shared category 'Intern'. This shows that the
    // search covers the category, ignores case, and includes the item at status 10. The last two
    // texts find nothing because they are searched for as plain text.
    const struct {
        const char* answer;
        QStringList headers;
    } cases[] = {
        {"kaffe", {"Ny kaffemaskin"}},
        {"O'Brien", {"O'Briens 100% rabatt"}},
        {"100%", {"O'Briens 100% rabatt"}},
        {"intern", {"Gammelt", "Ny kaffemaskin", "O'Briens 100% rabatt"}},
        {"' OR '1'='1", {}},
        {"') OR 1=1 OR header LIKE ('", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompter_->Input(QString::fromUtf8(c.answer));
        RunList("Filtrer etter ...");
        EXPECT_EQ(Headers(), c.headers);
    }
    // A cancelled question keeps the filter.
    prompter_->CancelInput();
    RunList("Filtrer etter ...");
    // The filter kept is the last case's, which matched no row.
    EXPECT_EQ(Headers(), QStringList());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(NewsWindowsTest, TheAuthorColumnShowsInitialsAndOrdersByAuthor) {
    // AddUser returns the new id, so Ola's id is lower than Anne's.
    const int ola = AddUser("OB", "Ola Berg");
    const int anne = AddUser("AN", "Anne Nilsen");
    AddNews("Fra Ola", 1, 0, ola);
    AddNews("Fra Anne", 1, 0, anne);
    list_.show();
    DatasetTableModel* model = list_.model();
    const int authorColumn = model->ColumnOf("authorinitials");
    ASSERT_GE(authorColumn, 0);
    // RequestSort on the initials column orders by author id, so OB comes before AN, where
    // ordering by the initials themselves would put AN first.
    model->RequestSort(authorColumn);
    QApplication::processEvents();
    Table& news = dm_.NewsTable();
    ASSERT_EQ(news.RecordCount(), 2);
    // Ordered by the author's id: Ola came first.
    EXPECT_EQ(news.TextAt(0, "header"), "Fra Ola");
    EXPECT_EQ(news.TextAt(0, "authorinitials"), "OB");
    EXPECT_EQ(news.TextAt(1, "authorinitials"), "AN");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(NewsWindowsTest, APictureOutsideTheDocumentFolderIsRefused) {
    AddNews("Med bilde", 1, 0);
    ctx_.config().WriteIniString("DOC_LOCAL", "/srv/docs/");
    ctx_.config().WriteIniString("DOC_URL", "http://intranett/docs/");
    list_.show();
    RunList("Rediger");
    prompter_->OpenFile("/home/kari/ferie.jpg");
    EXPECT_FALSE(window_.ChoosePicture());
    EXPECT_EQ(Messages(), QStringList({"FEIL: Oppsettet av WEB-mappe er feil, filen "
                                       "/home/kari/ferie.jpg ligger utenfor /srv/docs/."}));
    EXPECT_EQ(window_.Field<DbLineEdit>("picture")->text(), "");
    // Events are cleared so the chooser and message checks below see only the second pick.
    prompter_->ClearEvents();
    prompter_->OpenFile("/srv/docs/nyheter/kaffe.jpg");
    EXPECT_TRUE(window_.ChoosePicture());
    RunWindow("Lagre");
    // /srv/docs/nyheter/kaffe.jpg loses the /srv/docs/ prefix and gains the URL prefix.
    EXPECT_EQ(ScalarText("SELECT picture FROM news WHERE header='Med bilde'"),
              "http://intranett/docs/nyheter/kaffe.jpg");
    // The chooser started in the local documents folder.
    bool started = false;
    // Each OpenFile event overwrites started, so only the last chooser's starting folder is
    // checked.
    for (const auto& e : prompter_->events())
        if (e.kind == testsupport::ScriptedPrompter::Kind::OpenFile)
            started = e.text == "/srv/docs/";
    EXPECT_TRUE(started);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(NewsWindowsTest, ABannerIsWrittenAndFound) {
    // The company names fill the banner window's company list, and one of the names holds an
    // ampersand.
    Exec(
        "INSERT INTO company (companyname) VALUES ('Fjordkraft Elektro AS'), ('Bygg & Betong AS')");
    BannerListForm banners;
    BannerDataForm window;
    banners.show();
    Run(banners, banners.Command("Ny"), "Ny");
    ASSERT_TRUE(window.isVisible());
    window.Field<DbLineEdit>("object_name")->SetUserText("Vårkampanje 50%");
    // The URL holds quotes and the name holds a percent sign; both are searched for below.
    window.Field<DbLineEdit>("object_url")->SetUserText("http://example.no/var?a='1'");
    auto* company = window.Field<DbTextCombo>("companyname");
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(company->Entries().contains("Bygg & Betong AS"));
    ASSERT_TRUE(company->SetUserText("Bygg & Betong AS"));
    window.Field<DbCheckBox>("rwx_all")->click();
    Run(window, window.Command("Lagre"), "Lagre");
    EXPECT_EQ(ScalarText("SELECT CONCAT_WS('|', object_name, companyname, rwx_all) FROM banner"),
              "Vårkampanje 50%|Bygg & Betong AS|5");
    EXPECT_TRUE(window.windowTitle().startsWith("Reklame ["));
    const struct {
        const char* answer;
        int rows;
    } cases[] = {{"50%", 1}, {"a='1'", 1}, {"' OR 1=1 OR '", 0}, {"vår", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompter_->Input(QString::fromUtf8(c.answer));
        // The banner list's filter command is spelled with two dots, unlike the news list's three.
        Run(banners, banners.Command("Filtrer etter .."), "Filter");
        EXPECT_EQ(dm_.BannerTable().RecordCount(), c.rows);
    }
    Run(banners, banners.Command("Vis alle"), "Vis alle");
    EXPECT_EQ(dm_.BannerTable().RecordCount(), 1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

}  // namespace
