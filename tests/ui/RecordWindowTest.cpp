// The record window every register builds on: the commands enabled by the dataset's state,
// save and cancel reaching the database, the "[id]" caption, the detail level kept with the
// window's position, the date picker and the number field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>
#include <QtTest/QTest>
#include <memory>

#include "PatternTestSupport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DetailSlider.h"
#include "ui/FieldGrid.h"
#include "ui/RecordWindow.h"

using namespace frame;
using namespace db;
using namespace ui;

namespace {

// A register's record window: three panels over the item table.
class ItemDataForm : public RecordWindowBase {
  public:
    explicit ItemDataForm(Dataset& items) : RecordWindowBase("ItemDataForm", "Vare", items) {
        auto* basic = new QWidget(this);
        TextEdit("name", basic);
        auto* prices = new QWidget(this);
        NumberEdit("price", prices);
        NumberEdit("qty", prices, false);
        auto* dates = new QWidget(this);
        DateEdit("day", dates);
        SetPanels({basic, prices, dates});
    }
};

// A register with every hook of the base: its own save rule and message, a new record with a
// default, a rule for deleting, a record of the moves, one panel per level and its caption.
class HookedForm : public RecordWindowBase {
  public:
    explicit HookedForm(Dataset& items) : RecordWindowBase("HookedForm", "Vare", items) {
        for (int i = 0; i < 3; ++i) panels_.push_back(new QWidget(this));
        TextEdit("name", panels_[0]);
        SetPanels(panels_);
        LeaveOutCommand(Command("Slett"));
        AddToolButton(commands().Add("Sett 7", [this] { ++sevens; }));
        RegisterByName();
        UpdateCaption();  // by this window's rule
    }

    bool SaveRecord() override {
        if (dataset().AsString("name").isEmpty()) {
            ShowMessage("Vare", "Navn mangler");
            return false;
        }
        ++saves;
        return RecordWindowBase::SaveRecord();
    }
    bool InsertRecord() override {
        return RecordWindowBase::InsertRecord() && dataset().SetString("qty", "1");
    }
    bool DeleteAllowed() const override { return dataset().AsString("qty") != "7"; }
    bool CanLeaveRecord() override { return !holdRecord; }
    void AfterMove() override { moves << dataset().AsString("name"); }
    void ShowDetailLevel(int level) override {
        for (int i = 0; i < 3; ++i) panels_[static_cast<std::size_t>(i)]->setVisible(i == level);
    }
    QString CaptionText() const override { return "Vare " + dataset().AsString("name"); }

    std::vector<QWidget*> panels_;
    int saves = 0;
    int sevens = 0;
    bool holdRecord = false;  // rows of its own not yet saved
    QStringList moves;
};

// A register whose fields stand in captioned rows.
class CaptionedForm : public RecordWindowBase {
  public:
    explicit CaptionedForm(Dataset& items) : RecordWindowBase("CaptionedForm", "Vare", items) {
        auto* panel = new QWidget(this);
        FieldGrid rows(panel);
        rows.Add("&Navn:", TextEdit("name", panel));
        rows.Add("Pris:", NumberEdit("price", panel));
        rows.Add("Antall:", NumberEdit("qty", panel, false));
        SetPanels({panel});
    }
};

class RecordWindowTest : public ::testing::Test, public patterntest::Fixture {
  protected:
    static void SetUpTestSuite() { patterntest::EnsureApplication(); }

    bool Enabled(const ItemDataForm& form, const char* command) {
        return form.Command(command)->isEnabled();
    }
    std::string States(const ItemDataForm& form) {
        std::string s;
        for (const char* c : {"Lagre", "Avbryt", "Ny", "Slett"}) s += Enabled(form, c) ? '1' : '0';
        return s;
    }
};

TEST_F(RecordWindowTest, CommandsFollowTheStateAndSaveOrCancelReachTheDatabase) {
    ASSERT_TRUE(connected());
    ItemDataForm form(table());
    EXPECT_EQ(States(form), "0011");
    EXPECT_EQ(form.windowTitle(), "Vare [1]");

    auto* name = form.Field<DbLineEdit>("name");
    ASSERT_TRUE(name->SetUserText("Bolt 'M8' \\ 😀"));
    EXPECT_EQ(States(form), "1100");
    form.Command("Avbryt")->trigger();
    EXPECT_EQ(States(form), "0011");
    EXPECT_EQ(name->text(), "Bolt");
    EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=1"), "Bolt");

    ASSERT_TRUE(name->SetUserText("Bolt 'M8' \\ 😀"));
    form.Command("Lagre")->trigger();
    EXPECT_EQ(States(form), "0011");
    EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=1"), "Bolt 'M8' \\ 😀");

    // A new record: no id in the caption until it is saved.
    form.Command("Ny")->trigger();
    EXPECT_EQ(States(form), "1100");
    EXPECT_EQ(form.windowTitle(), "Vare []");
    ASSERT_TRUE(name->SetUserText("Skive"));
    form.Command("Lagre")->trigger();
    const QString id = Scalar("SELECT id FROM item WHERE name='Skive'");
    EXPECT_EQ(form.windowTitle(), "Vare [" + id + "]");

    form.Command("Slett")->trigger();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM item WHERE name='Skive'"), "0");
    EXPECT_TRUE(prompter().messages().empty());

    // A read-only dataset offers neither a new record nor a delete.
    table().SetReadOnly(true);
    form.UpdateCommands();
    EXPECT_EQ(States(form), "0000");
}

// Ctrl+Z typed in a field cancels the record's edit (the field's own undo would leave the
// record being edited with the text as it was before the last change).
TEST_F(RecordWindowTest, CtrlZInAFieldCancelsTheEdit) {
    ASSERT_TRUE(connected());
    ItemDataForm form(table());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* name = form.Field<DbLineEdit>("name");
    name->setFocus();
    QTest::keyClicks(name, "x");
    ASSERT_TRUE(table().IsEditing());
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(table().IsEditing());
    EXPECT_EQ(name->text(), "Bolt");
    EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=1"), "Bolt");
    // Not editing: the field keeps its own undo.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(table().IsEditing());
}

TEST_F(RecordWindowTest, DetailLevelIsKeptWithTheWindowPosition) {
    ASSERT_TRUE(connected());
    {
        ItemDataForm form(table());
        form.show();
        EXPECT_EQ(form.detailSlider()->Level(), 0);
        form.detailSlider()->SetLevel(2);
        EXPECT_TRUE(form.Field<DbDateEdit>("day")->isVisibleTo(&form));
        form.close();
    }
    ItemDataForm again(table());
    again.show();
    EXPECT_EQ(again.detailSlider()->Level(), 2);
    EXPECT_TRUE(again.Field<DbDateEdit>("day")->isVisibleTo(&again));
    again.detailSlider()->SetLevel(1);
    EXPECT_FALSE(again.Field<DbDateEdit>("day")->isVisibleTo(&again));
    EXPECT_TRUE(again.Field<DbLineEdit>("price")->isVisibleTo(&again));
    again.close();
}

TEST_F(RecordWindowTest, NumberFieldTakesOnlyNumbersAndTheDatePickerWritesTheDate) {
    ASSERT_TRUE(connected());
    ItemDataForm form(table());
    auto* qty = form.Field<DbLineEdit>("qty");
    qty->selectAll();
    for (const char* key : {"4", "x", "2", ",", "5"}) patterntest::PressKey(qty, 0, key);
    EXPECT_EQ(qty->text(), "425");
    auto* price = form.Field<DbLineEdit>("price");
    price->selectAll();
    for (const char* key : {"1", " ", "2", "a", "3", "4", ",", "5", ",", "0"})
        patterntest::PressKey(price, 0, key);
    EXPECT_EQ(price->text(), "1 234,50");

    auto* day = form.Field<DbDateEdit>("day");
    EXPECT_TRUE(day->calendarPopup());
    EXPECT_EQ(day->date(), QDate(2024, 5, 1));
    ASSERT_TRUE(day->SetUserDate(QDate(2025, 2, 28)));
    form.Command("Lagre")->trigger();
    EXPECT_TRUE(prompter().messages().empty())
        << (prompter().messages().empty() ? "" : prompter().messages()[0].toStdString());
    EXPECT_EQ(Scalar("SELECT CONCAT(qty, ' ', price, ' ', day) FROM item WHERE id=1"),
              "425 1234.50 2025-02-28");

    // An empty date shows blank and moving there leaves it empty.
    ASSERT_TRUE(table().Next());
    EXPECT_EQ(day->text().trimmed(), "");
    EXPECT_FALSE(table().IsEditing());
}

// Every navigation command saves the record it leaves; when the server refuses, the window
// stays on that record with the typed values and shows why, and nothing moved.
TEST_F(RecordWindowTest, ARefusedSaveKeepsEveryNavigationCommandOnTheEditedRecord) {
    ASSERT_TRUE(connected());
    db().Exec("ALTER TABLE item ADD UNIQUE (name)");
    ItemDataForm form(table());
    auto* name = form.Field<DbLineEdit>("name");
    const struct {
        const char* command;
        const char* after;  // the record once the save succeeds
    } cases[] = {{"Første post", "Bolt"},
                 {"Forrige post", "Bolt"},
                 {"Neste post", "Brakett"},
                 {"Siste post", "O'Neil 100%"}};
    QString stored = "anker";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(table().Locate("id", 2));
        prompter().ClearEvents();
        ASSERT_TRUE(name->SetUserText("Bolt"));  // taken by the first record
        form.Command(c.command)->trigger();
        ASSERT_EQ(prompter().messages().size(), 1u);
        const QString said = prompter().messages()[0];
        EXPECT_TRUE(said.startsWith("FEIL: ") && said.contains("Duplicate")) << said.toStdString();
        EXPECT_EQ(table().State(), DatasetState::Edit);
        EXPECT_EQ(table().AsString("id"), "2");
        EXPECT_EQ(name->text(), "Bolt");
        EXPECT_EQ(form.windowTitle(), "Vare [2]");
        EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=2"), stored);

        // Mended, the same command saves and moves.
        const QString mended = QStringLiteral("anker ") + QString::fromUtf8(c.command);
        ASSERT_TRUE(name->SetUserText(mended));
        form.Command(c.command)->trigger();
        EXPECT_EQ(prompter().messages().size(), 1u);
        EXPECT_FALSE(table().IsEditing());
        EXPECT_EQ(table().AsString("name"), c.after);
        EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=2"), mended);
        stored = mended;
    }
}

TEST_F(RecordWindowTest, TheCommandsGoThroughTheWindowsHooks) {
    ASSERT_TRUE(connected());
    auto form = std::make_unique<HookedForm>(table());
    auto* name = form->Field<DbLineEdit>("name");
    EXPECT_EQ(form->windowTitle(), "Vare Bolt");

    // New: the window's default; its save rule refuses an empty name, also when moving.
    form->Command("Ny")->trigger();
    EXPECT_EQ(table().State(), DatasetState::Insert);
    EXPECT_EQ(table().AsString("qty"), "1");
    form->Command("Lagre")->trigger();
    form->Command("Første post")->trigger();
    EXPECT_FALSE(form->NewRecord());
    EXPECT_EQ(
        prompter().messages(),
        (std::vector<QString>{"Vare: Navn mangler", "Vare: Navn mangler", "Vare: Navn mangler"}));
    EXPECT_EQ(table().State(), DatasetState::Insert);
    EXPECT_TRUE(form->moves.isEmpty());
    ASSERT_TRUE(name->SetUserText("Mutter"));
    form->Command("Første post")->trigger();
    EXPECT_EQ(form->saves, 1);
    EXPECT_EQ(Scalar("SELECT qty FROM item WHERE name='Mutter'"), "1");
    // The new record stands where it was made, before the first one.
    EXPECT_EQ(form->moves, QStringList{"Mutter"});
    form->Command("Neste post")->trigger();
    EXPECT_EQ(form->moves, (QStringList{"Mutter", "Bolt"}));
    EXPECT_EQ(form->windowTitle(), "Vare Bolt");
    // A record the window cannot leave yet stays, for a move and for a new record alike.
    form->holdRecord = true;
    EXPECT_FALSE(form->Move(RecordWindowBase::Step::Next));
    EXPECT_FALSE(form->NewRecord());
    EXPECT_EQ(form->moves, (QStringList{"Mutter", "Bolt"}));
    EXPECT_EQ(table().State(), DatasetState::Browse);
    form->holdRecord = false;

    // A command left out stays disabled, its button hidden; a button of the window's own.
    EXPECT_FALSE(form->Command("Slett")->isEnabled());
    EXPECT_TRUE(form->CommandButton(form->Command("Slett"))->isHidden());
    form->Command("Slett")->trigger();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM item"), "5");
    form->Command("Sett 7")->trigger();
    EXPECT_EQ(form->sevens, 1);

    // One panel per level.
    form->show();
    form->detailSlider()->SetLevel(1);
    EXPECT_FALSE(form->panels_[0]->isVisible());
    EXPECT_TRUE(form->panels_[1]->isVisible());
    form->close();

    // Shown by its name while it exists.
    form->hide();
    EXPECT_TRUE(ShowWindow("HookedForm"));
    EXPECT_TRUE(form->isVisible());
    form.reset();
    EXPECT_FALSE(IsWindowRegistered("HookedForm"));
}

// The context menu a register gives its window: a right click beside the fields shows the
// commands in the given order (a separator where asked); they run and are enabled as the
// commands themselves. A second menu replaces the first; a window without one shows none.
TEST_F(RecordWindowTest, TheContextMenuHoldsTheCommandsTheWindowGivesIt) {
    ASSERT_TRUE(connected());
    HookedForm form(table());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.contextMenu(), nullptr);
    const auto rightClick = [&form] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                form.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&form, &click);
    };
    rightClick();  // nothing to show

    form.SetContextMenu({form.Command("Lagre"), form.Command("Avbryt"), nullptr,
                         form.Command("Neste post"), form.Command("Sett 7")});
    QMenu* menu = form.contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* a : menu->actions()) entries << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(entries, (QStringList{"Lagre", "Avbryt", "-", "Neste post", "Sett 7"}));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());  // nothing edited to save
    rightClick();
    EXPECT_TRUE(menu->isVisible());
    menu->actions()[4]->trigger();
    EXPECT_EQ(form.sevens, 1);
    menu->actions()[3]->trigger();
    EXPECT_EQ(form.moves, QStringList{"anker"});
    menu->hide();

    form.SetContextMenu({form.Command("Sett 7")});
    EXPECT_EQ(form.contextMenu(), menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Sett 7");
    EXPECT_NE(form.Command("Lagre"), nullptr);  // the commands stay the window's
}

// The delete rule of a register decides with the dataset's rights.
TEST_F(RecordWindowTest, DeleteFollowsTheWindowsRule) {
    ASSERT_TRUE(connected());
    class Locked : public ItemDataForm {
      public:
        using ItemDataForm::ItemDataForm;
        bool DeleteAllowed() const override { return dataset().AsString("qty") != "7"; }
    } form(table());
    ASSERT_TRUE(table().Locate("id", 4));  // qty 7
    form.UpdateCommands();
    EXPECT_FALSE(form.Command("Slett")->isEnabled());
    EXPECT_FALSE(form.DeleteRecord());
    ASSERT_TRUE(table().Locate("id", 2));
    EXPECT_TRUE(form.Command("Slett")->isEnabled());
    form.Command("Slett")->trigger();
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(id ORDER BY id) FROM item"), "1,3,4");
}

// Another workstation saved the same record meanwhile: the user sees the fields by their
// captions and chooses; nothing typed is lost and nothing of the other's is overwritten unasked.
TEST_F(RecordWindowTest, ASaveThatMeetsAnotherWorkstationsChangeAsksWhatToDo) {
    ASSERT_TRUE(connected());
    Ctx().log().SetLoggingOn(true);
    CaptionedForm form(table());
    auto* name = form.Field<DbLineEdit>("name");
    auto* price = form.Field<DbLineEdit>("price");
    auto lastChoice = [&] { return prompter().events().back(); };

    ASSERT_TRUE(name->SetUserText("Bolt A"));
    ASSERT_TRUE(price->SetUserText("10"));
    db().Exec("UPDATE item SET name = 'Bolt B', qty = 4 WHERE id = 1");
    prompter().Choose("Tilbake til redigering");
    form.Command("Lagre")->trigger();
    ASSERT_EQ(lastChoice().kind, testsupport::ScriptedPrompter::Kind::Choice);
    EXPECT_EQ(lastChoice().caption, "Posten er endret");
    EXPECT_EQ(lastChoice().table, (std::vector<QStringList>{{"Felt", "Nå i databasen", "Din verdi"},
                                                            {"Navn", "Bolt B", "Bolt A"}}));
    EXPECT_TRUE(prompter().messages().empty());
    EXPECT_EQ(table().State(), DatasetState::Edit);
    EXPECT_EQ(name->text(), "Bolt A");
    EXPECT_EQ(Scalar("SELECT CONCAT(name, ' ', price) FROM item WHERE id=1"), "Bolt B 1234.50");

    // Their values: the row is read again, the price typed here stays in the edit.
    prompter().Choose("Behold deres verdier");
    form.Command("Lagre")->trigger();
    EXPECT_EQ(table().State(), DatasetState::Edit);
    EXPECT_EQ(name->text(), "Bolt B");
    EXPECT_EQ(form.Field<DbLineEdit>("qty")->text(), "4");
    form.Command("Lagre")->trigger();
    EXPECT_FALSE(table().IsEditing());
    EXPECT_EQ(Scalar("SELECT CONCAT(name, ' ', price, ' ', qty) FROM item WHERE id=1"),
              "Bolt B 10.00 4");

    // Mine: saved over theirs, and the log says so.
    ASSERT_TRUE(name->SetUserText("Bolt C"));
    db().Exec("UPDATE item SET name = 'Bolt D' WHERE id = 1");
    prompter().Choose("Lagre mine verdier");
    form.Command("Neste post")->trigger();
    EXPECT_EQ(Scalar("SELECT name FROM item WHERE id=1"), "Bolt C");
    EXPECT_EQ(table().AsString("id"), "2");
    EXPECT_TRUE(
        Ctx().log().Lines().join("\n").contains("OVERSKREVET: item id 1: name «Bolt D» "
                                                "med «Bolt C»"));
    EXPECT_TRUE(prompter().messages().empty());
}

TEST_F(RecordWindowTest, DeletingARecordChangedElsewhereAsksFirst) {
    ASSERT_TRUE(connected());
    CaptionedForm form(table());
    db().Exec("UPDATE item SET qty = 5 WHERE id = 1");
    prompter().Choose("Ikke slett");
    form.Command("Slett")->trigger();
    EXPECT_EQ(prompter().events().back().table,
              (std::vector<QStringList>{{"Felt", "Da du leste den", "Nå i databasen"},
                                        {"Antall", "3", "5"}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM item WHERE id=1"), "1");
    EXPECT_EQ(form.Field<DbLineEdit>("qty")->text(), "5");  // shown as it now stands

    db().Exec("UPDATE item SET qty = 6 WHERE id = 1");
    prompter().Choose("Slett likevel");
    form.Command("Slett")->trigger();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM item WHERE id=1"), "0");
    EXPECT_TRUE(prompter().messages().empty());
}

}  // namespace
