// The list window every register builds on: sorting by a title, type-ahead search,
// opening the record by Enter, Space and double-click, typing in the grid, row colours,
// status fields, and the commands shared by buttons, menu and shortcuts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "PatternTestSupport.h"
#include "ui/ListWindow.h"

using namespace frame;
using namespace db;
using namespace ui;

namespace {

class ListWindowTest : public ::testing::Test, public patterntest::Fixture {
  protected:
    static void SetUpTestSuite() { patterntest::EnsureApplication(); }

    ListWindowTest()
        : list_("ItemListForm", table(),
                {{"name", "Navn"}, {"price", "Pris", "### ##0.00"}, {"qty", "Antall"}}) {
        list_.SetRecordOpener([this] { ++opened_; });
    }
    QString Current() { return table().AsString("name"); }

    ListWindowBase list_;
    int opened_ = 0;
};

TEST_F(ListWindowTest, TitleClickSortsAscendingThenDescending) {
    ASSERT_TRUE(connected());
    list_.model()->RequestSort(0);
    EXPECT_EQ(list_.model()->CellText(0, 0), "anker");
    EXPECT_EQ(list_.model()->CellText(3, 0), "O'Neil 100%");
    list_.model()->RequestSort(0);
    EXPECT_EQ(list_.model()->CellText(0, 0), "O'Neil 100%");
    list_.model()->RequestSort(1);
    EXPECT_EQ(list_.model()->CellText(3, 1), "1 234.50");
}

// Each column as wide as its title and the values in sight, within the window; a value
// far down a long table is not measured, and a column sized by hand keeps its width.
TEST_F(ListWindowTest, ColumnsFitTheirTitlesAndTheRowsInSightWithinTheWindow) {
    ASSERT_TRUE(connected());
    const QString inSight = "Ekspansjonsbolt rustfri A4 M12x120 mm";
    db().Exec("INSERT INTO item (name, qty) VALUES ('" + inSight.toStdString() +
              "', 1);"
              "INSERT INTO item (name) SELECT CONCAT('Z', LPAD(seq, 5, '0')) FROM seq_1_to_3000;"
              "INSERT INTO item (name) VALUES (REPEAT('W', 40))");
    ASSERT_TRUE(table().Refresh());
    QTableView* grid = list_.grid();
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(grid->font());
    auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    list_.resize(700, 400);
    list_.show();
    settle();
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance(inSight));
    EXPECT_LT(header->sectionSize(0), metrics.horizontalAdvance(QString(40, 'W')));
    EXPECT_EQ(header->length(), grid->viewport()->width()) << "the last column stretches";

    // A narrow window narrows the wide column, not the titles.
    list_.resize(260, 400);
    settle();
    EXPECT_LT(header->sectionSize(0), metrics.horizontalAdvance(inSight));
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    EXPECT_LE(header->length(), grid->viewport()->width());

    // Sized by hand: kept through a refresh and a larger window.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    header->resizeSection(0, 321);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(table().Refresh());
    list_.resize(800, 400);
    settle();
    EXPECT_EQ(header->sectionSize(0), 321);
}

TEST_F(ListWindowTest, TypeAheadMovesToTheFirstRowStartingWithTheText) {
    ASSERT_TRUE(connected());
    const struct {
        const char* typed;
        bool found;
        const char* current;
    } cases[] = {
        {"b", true, "Bolt"},         {"br", true, "Brakett"}, {"BRA", true, "Brakett"},
        {"bx", false, "Brakett"},    {"a", true, "anker"},    {"o'n", true, "O'Neil 100%"},
        {"%", false, "O'Neil 100%"}, {"b", true, "Bolt"},  // a shorter text searches from the top
                                                           // again
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_.TypeAhead(c.typed), c.found) << c.typed;
        EXPECT_EQ(Current(), c.current) << c.typed;
        EXPECT_EQ(list_.model()->CurrentRow(), table().RecNo() - 1) << c.typed;
    }
    list_.SetSearchColumn("qty");
    EXPECT_TRUE(list_.TypeAhead("1"));
    EXPECT_EQ(Current(), "anker");
}

TEST_F(ListWindowTest, TypeAheadReadsFurtherRowsOfALongList) {
    ASSERT_TRUE(connected());
    db().Exec("INSERT INTO item (name) SELECT CONCAT('Z', LPAD(seq, 5, '0')) FROM seq_1_to_6000");
    ASSERT_TRUE(table().Refresh());
    EXPECT_TRUE(list_.TypeAhead("Z0599"));
    EXPECT_EQ(Current(), "Z05990");
    EXPECT_TRUE(list_.TypeAhead("Z05999"));
    EXPECT_EQ(Current(), "Z05999");
    EXPECT_FALSE(list_.TypeAhead("Z9"));
    EXPECT_EQ(Current(), "Z05999");
}

TEST_F(ListWindowTest, EnterSpaceAndDoubleClickOpenTheRecordTypingSearches) {
    ASSERT_TRUE(connected());
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
        patterntest::PressKey(list_.grid(), key);
    emit list_.grid()->doubleClicked(list_.model()->index(0, 0));
    EXPECT_EQ(opened_, 4);

    patterntest::PressKey(list_.grid(), Qt::Key_B, "B", Qt::ShiftModifier);
    EXPECT_EQ(list_.searchBox()->text(), "B");
    EXPECT_EQ(Current(), "Bolt");
    patterntest::PressKey(list_.searchBox(), Qt::Key_R, "r");
    EXPECT_EQ(Current(), "Brakett");
    patterntest::PressKey(list_.searchBox(), Qt::Key_Return);
    EXPECT_EQ(opened_, 5);

    // Nothing to open in an empty list.
    db().Exec("DELETE FROM item");
    ASSERT_TRUE(table().Refresh());
    list_.OpenRecord();
    EXPECT_EQ(opened_, 5);
}

TEST_F(ListWindowTest, CommandsAreSharedByMenuButtonsAndShortcuts) {
    ASSERT_TRUE(connected());
    int refreshed = 0;
    QAction* refresh =
        list_.AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [&] { ++refreshed; });
    QMenu* related = list_.AddSubMenu("Vis tilhørende");
    QAction* later = list_.AddLaterVersionCommand("Ordrer", related);
    EXPECT_TRUE(list_.grid()->actions().contains(refresh));
    EXPECT_TRUE(list_.grid()->actions().contains(related->menuAction()));
    EXPECT_TRUE(list_.actions().contains(refresh));  // the shortcut works in the whole window
    EXPECT_EQ(list_.Command("Oppdater"), refresh);
    EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    refresh->setEnabled(false);
    QToolButton* button = list_.CommandButton(refresh);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), refresh);
    EXPECT_FALSE(button->isEnabled());
    refresh->setEnabled(true);
    button->click();
    EXPECT_EQ(refreshed, 1);
    QAction* menuOnly = list_.AddCommand(
        "Vis alle", "Vis alle", QKeySequence(), [] {}, /*button=*/false);
    EXPECT_EQ(list_.CommandButton(menuOnly), nullptr);

    later->trigger();
    ASSERT_EQ(prompter().messages().size(), 1u);
    EXPECT_TRUE(prompter().messages()[0].endsWith("Kommer i en senere versjon"));
}

TEST_F(ListWindowTest, RowColoursAndStatusFieldsFollowTheData) {
    ASSERT_TRUE(connected());
    list_.SetRowColourRule([this](int row) {
        return table().TextAt(row, "qty").isEmpty() ? QBrush(Qt::red) : QBrush();
    });
    EXPECT_EQ(list_.RowColour(2).color(), QColor(Qt::red));
    EXPECT_EQ(list_.RowColour(0).style(), Qt::NoBrush);
    list_.SetTextColourRule([this](int row) {
        return table().TextAt(row, "name").startsWith("B") ? QColor(Qt::blue) : QColor();
    });
    EXPECT_EQ(list_.TextColour(0), QColor(Qt::blue));
    EXPECT_FALSE(list_.TextColour(1).isValid());

    // The status bar comes with its first field.
    EXPECT_FALSE(list_.statusBar()->isVisibleTo(&list_));
    QLabel* count = list_.AddRowCountField();
    EXPECT_TRUE(list_.statusBar()->isVisibleTo(&list_));
    EXPECT_EQ(count->text(), "4 poster");
    ASSERT_TRUE(table().Append());
    table().SetString("name", "Ny");
    ASSERT_TRUE(table().Post());
    EXPECT_EQ(count->text(), "5 poster");
    ASSERT_TRUE(table().Delete());
    EXPECT_EQ(count->text(), "4 poster");
}

// A chooser: no search box, yet typing in the grid finds a row, and a double-click takes the
// row clicked even when the click did not make it current.
TEST_F(ListWindowTest, AChooserWithoutTheSearchBoxStillSearchesAndTakesTheClickedRow) {
    ASSERT_TRUE(connected());
    list_.HideSearchBox();
    EXPECT_FALSE(list_.searchBox()->isVisibleTo(&list_));
    patterntest::PressKey(list_.grid(), Qt::Key_B, "b");
    EXPECT_EQ(Current(), "Bolt");
    QString chosen;
    list_.SetRecordOpener([&] { chosen = Current(); });
    emit list_.grid()->doubleClicked(list_.model()->index(2, 0));
    EXPECT_EQ(chosen, "Brakett");
    EXPECT_EQ(list_.model()->CurrentRow(), 2);
}

// A register's list makes and deletes records through its hooks: its own save rule before a
// new record, its record window for the new one, its rule for deleting.
TEST_F(ListWindowTest, NewAndDeleteGoThroughTheListsHooks) {
    ASSERT_TRUE(connected());
    class ItemList : public ListWindowBase {
      public:
        explicit ItemList(Dataset& items)
            : ListWindowBase("ItemListForm", items, {{"name", "Navn"}, {"qty", "Antall"}}) {}
        bool SaveRecord() override {
            if (dataset().AsString("name").isEmpty()) return false;  // the rule says why
            return ListWindowBase::SaveRecord();
        }
        void ShowNewRecord() override { ++shown; }
        bool DeleteAllowed() const override { return dataset().AsString("qty") != "7"; }
        int shown = 0;
    } list(table());

    ASSERT_TRUE(list.NewRecord());
    EXPECT_EQ(list.shown, 1);
    EXPECT_EQ(table().State(), DatasetState::Insert);
    EXPECT_FALSE(list.NewRecord());  // the empty record is not saved
    EXPECT_EQ(list.shown, 1);
    ASSERT_TRUE(table().SetString("name", "Mutter"));
    ASSERT_TRUE(list.NewRecord());
    EXPECT_EQ(list.shown, 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM item WHERE name='Mutter'"), "1");
    table().Cancel();

    ASSERT_TRUE(table().Locate("id", 4));  // qty 7
    EXPECT_FALSE(list.DeleteRecord());
    ASSERT_TRUE(table().Locate("id", 2));
    EXPECT_TRUE(list.DeleteRecord());
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(name ORDER BY id) FROM item"),
              "Bolt,Brakett,O'Neil 100%,Mutter");
    EXPECT_TRUE(prompter().messages().empty());
}

}  // namespace
