/*
 * Tests use this prompter in place of real dialogs, driven by a script of answers queued in
 * advance. The builder methods add one Answer each to the back of `script_`. Every question first
 * records an Event, then takes the front answer through Next, which fails the test when the script
 * is empty or its front answer is of another kind. A mismatched answer stays at the front, and the
 * destructor reports whatever is left unused. ShowMessage only records and never takes an answer,
 * so messages need no script entry.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace frame;

namespace testsupport {

namespace {
// Names a kind in failure messages; the final "?" is reached only for a value outside the enum's
// eight members.
const char* KindName(ScriptedPrompter::Kind kind) {
    switch (kind) {
        case ScriptedPrompter::Kind::Message:
            return "message";
        case ScriptedPrompter::Kind::YesNo:
            return "yes/no question";
        case ScriptedPrompter::Kind::Input:
            return "input";
        case ScriptedPrompter::Kind::Folder:
            return "folder choice";
        case ScriptedPrompter::Kind::OpenFile:
            return "open-file choice";
        case ScriptedPrompter::Kind::SaveFile:
            return "save-file choice";
        case ScriptedPrompter::Kind::Choice:
            return "choice of buttons";
        case ScriptedPrompter::Kind::Font:
            return "font choice";
    }
    return "?";
}
}  // namespace

// Reports the number of leftover answers and the kind of the first, which is usually the question
// the code under test never asked.
ScriptedPrompter::~ScriptedPrompter() {
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted answer(s) never asked for; the first is a "
                      << KindName(script_.front().kind);
    }
}

// Yes, No and CloseYesNo differ only in the choice code that AskYesNo reads back.
ScriptedPrompter& ScriptedPrompter::Yes() {
    script_.push_back({Kind::YesNo, 1, {}});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::No() {
    script_.push_back({Kind::YesNo, 0, {}});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::CloseYesNo() {
    script_.push_back({Kind::YesNo, -1, {}});
    return *this;
}
// Choice 1 makes AskInput return the text even when it is empty; CancelInput's 0 makes it return
// nullopt.
ScriptedPrompter& ScriptedPrompter::Input(const QString& answer) {
    script_.push_back({Kind::Input, 1, answer});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::CancelInput() {
    script_.push_back({Kind::Input, 0, {}});
    return *this;
}
// The choosers ignore `choice` and hand the stored text back unchanged.
ScriptedPrompter& ScriptedPrompter::Folder(const QString& folder) {
    script_.push_back({Kind::Folder, 0, folder});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::OpenFile(const QString& file) {
    script_.push_back({Kind::OpenFile, 0, file});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::SaveFile(const QString& file) {
    script_.push_back({Kind::SaveFile, 0, file});
    return *this;
}

// The button is stored by its text and looked up among the offered buttons only when asked, so a
// script does not depend on the buttons' order.
ScriptedPrompter& ScriptedPrompter::Choose(const QString& button) {
    script_.push_back({Kind::Choice, 1, button});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::CloseChoice() {
    script_.push_back({Kind::Choice, -1, {}});
    return *this;
}
ScriptedPrompter& ScriptedPrompter::Font(const QString& name) {
    script_.push_back({Kind::Font, 0, name});
    return *this;
}

// Keeps only Message events; caption "Save" with text "Done" gives "Save: Done".
std::vector<QString> ScriptedPrompter::messages() const {
    std::vector<QString> out;
    for (const Event& e : events_) {
        if (e.kind == Kind::Message) out.push_back(e.caption + QStringLiteral(": ") + e.text);
    }
    return out;
}

// section(..., 0, 0) keeps the text before the first '\n': "Save: Failed\nDisk full" becomes
// "Save: Failed"; a message without a break is kept whole.
std::vector<QString> ScriptedPrompter::messageHeads() const {
    std::vector<QString> out = messages();
    for (QString& m : out) m = m.section(QLatin1Char('\n'), 0, 0);
    return out;
}

// On failure `answer` is not touched and the script is not popped, so a misplaced answer can still
// serve a later question of its kind.
bool ScriptedPrompter::Next(Kind kind, const QString& asked, Answer& answer) {
    if (script_.empty()) {
        ADD_FAILURE() << "unscripted " << KindName(kind) << ": " << asked.toStdString();
        return false;
    }
    if (script_.front().kind != kind) {
        ADD_FAILURE() << "scripted a " << KindName(script_.front().kind) << " but got a "
                      << KindName(kind) << ": " << asked.toStdString();
        return false;
    }
    answer = script_.front();
    script_.pop_front();
    return true;
}

void ScriptedPrompter::ShowMessage(const QString& caption, const QString& text) {
    events_.push_back({Kind::Message, caption, text, {}, false, false, {}, {}, {}});
}

// The event is recorded before the answer is looked up, so even an unscripted question shows in
// events(); a closed window (-1) or a failure both give the default.
bool ScriptedPrompter::AskYesNo(const QString& question, bool defaultYes) {
    events_.push_back({Kind::YesNo, {}, question, {}, false, defaultYes, {}, {}, {}});
    Answer a;
    if (!Next(Kind::YesNo, question, a) || a.choice < 0) return defaultYes;
    return a.choice == 1;
}

// With buttons {"Save", "Discard", "Cancel"} a scripted "Discard" returns 1; an unknown text fails
// the test and, like a closed window, returns escapeButton.
int ScriptedPrompter::AskChoice(const Choice& choice) {
    Event e{Kind::Choice, choice.caption, choice.text, {}, false, false, {}, {}, {}};
    e.table = choice.table;
    e.buttons = choice.buttons;
    events_.push_back(std::move(e));
    Answer a;
    if (!Next(Kind::Choice, choice.text, a) || a.choice < 0) return choice.escapeButton;
    const int index = static_cast<int>(choice.buttons.indexOf(a.text));
    if (index < 0) {
        ADD_FAILURE() << "no button \"" << a.text.toStdString()
                      << "\" in: " << choice.buttons.join(QStringLiteral(", ")).toStdString();
        return choice.escapeButton;
    }
    return index;
}

// Only an answer with choice 0 (CancelInput) or a failure gives nullopt.
std::optional<QString> ScriptedPrompter::AskInput(const QString& prompt, const QString& prefilled,
                                                  bool masked) {
    events_.push_back({Kind::Input, {}, prompt, prefilled, masked, false, {}, {}, {}});
    Answer a;
    if (!Next(Kind::Input, prompt, a) || a.choice == 0) return std::nullopt;
    return a.text;
}

// A failure returns the empty string that also stands for a cancelled chooser.
QString ScriptedPrompter::ChooseFolder(const QString& title, const QString& start) {
    events_.push_back({Kind::Folder, title, start, {}, false, false, {}, {}, {}});
    Answer a;
    return Next(Kind::Folder, title, a) ? a.text : QString();
}

QString ScriptedPrompter::ChooseOpenFile(const QString& title, const QString& start,
                                         const QString& filter) {
    events_.push_back({Kind::OpenFile, title, start, {}, false, false, filter, {}, {}});
    Answer a;
    return Next(Kind::OpenFile, title, a) ? a.text : QString();
}

QString ScriptedPrompter::ChooseSaveFile(const QString& title, const QString& start,
                                         const QString& filter) {
    events_.push_back({Kind::SaveFile, title, start, {}, false, false, filter, {}, {}});
    Answer a;
    return Next(Kind::SaveFile, title, a) ? a.text : QString();
}

// The current font is kept as the event's text and doubles as the failure message's subject.
QString ScriptedPrompter::ChooseFont(const QString& current) {
    events_.push_back({Kind::Font, {}, current, {}, false, false, {}, {}, {}});
    Answer a;
    return Next(Kind::Font, current, a) ? a.text : QString();
}

}  // namespace testsupport
