/*
 * Each SetupField joins an ini key with three closures: load reads the key into its widget, state
 * gives the widget's value as text, and store writes the widget back. SetupValues keeps the fields
 * in the order they were added. Load reads all of them in the standard section and remembers each
 * state, and Store writes only the fields whose state has changed since then. SetupTextLists does
 * the same for whole text files, comparing each editor with the text shown at Load. In both cases
 * Load must come before Store for the change check to work.
 */
#include "app/ui/SetupFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>

#include "frame/ConfigStore.h"
#include "frame/Prompter.h"
#include "frame/SetupKeys.h"
#include "frame/TextFile.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;

namespace app_ui {

namespace {
// The only stored value that loads a YesNoField as yes is "JA"; any other value, empty included,
// loads as no.
const QString kYes = QStringLiteral("JA");
const QString kNo = QStringLiteral("NEI");
}  // namespace

void SetupValues::Add(SetupField field) { fields_.push_back(std::move(field)); }

// The states are rebuilt in field order, so shown_[i] always belongs to fields_[i].
void SetupValues::Load(ConfigStore& config) {
    config.SelectSection(ConfigStore::StandardSection);
    shown_.clear();
    for (const SetupField& field : fields_) {
        field.load(config);
        shown_.push_back(field.state());
    }
    config.RestoreSection();
}

// Fields with no remembered state are always written and stay unremembered. Before any Load,
// shown_ is empty, so every field is written.
void SetupValues::Store(ConfigStore& config) {
    config.SelectSection(ConfigStore::StandardSection);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString now = fields_[i].state();
        if (i < shown_.size() && now == shown_[i]) continue;
        fields_[i].store(config);
        if (i < shown_.size()) shown_[i] = now;
    }
    config.RestoreSection();
}

// " :  " gives empty text and "08:30" stays as it is. Any digit keeps the text unchanged, so "8 :
// " is returned as typed.
QString MaskedTimeText(const QString& text) {
    for (const QChar c : text)
        if (c != u':' && !c.isSpace()) return text;
    return QString();
}

// " 12 " gives 12; "" or "1,5" gives `fallback`.
int IntegerOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The state is the text as shown, so a stored empty value shown as `shownWhenEmpty` only counts as
// changed if the user edits it.
SetupField TextField(const QString& key, QLineEdit* edit, const QString& shownWhenEmpty) {
    return {key,
            [=](ConfigStore& c) {
                const QString stored = c.ReadIniString(key);
                edit->setText(stored.isEmpty() ? shownWhenEmpty : stored);
            },
            [=] { return edit->text(); },
            [=](ConfigStore& c) { c.WriteIniString(key, edit->text()); }};
}

// Load shows valid times as "hh:mm" and anything else as blank. Store writes valid times as
// "hh:mm" and otherwise the text as typed, which is empty when only the mask is left.
SetupField TimeField(const QString& key, QLineEdit* masked) {
    return {
        key,
        [=](ConfigStore& c) {
            const QTime time = TimeOfSetting(c.ReadIniString(key));
            masked->setText(time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString());
        },
        [=] { return MaskedTimeText(masked->text()); },
        [=](ConfigStore& c) {
            const QString text = MaskedTimeText(masked->text());
            const QTime time = TimeOfSetting(text);
            c.WriteIniString(key, time.isValid() ? time.toString(QStringLiteral("hh:mm")) : text);
        }};
}

// Load shows the raw stored text, but Store writes IntegerOr of the text, so text that is not a
// number is stored as `fallback`.
SetupField IntegerTextField(const QString& key, QLineEdit* edit, int fallback) {
    return {key, [=](ConfigStore& c) { edit->setText(c.ReadIniString(key)); },
            [=] { return edit->text(); },
            [=](ConfigStore& c) { c.WriteIniInteger(key, IntegerOr(edit->text(), fallback)); }};
}

// The state is the number as text, for example "15".
SetupField SpinField(const QString& key, QSpinBox* spin) {
    return {key, [=](ConfigStore& c) { spin->setValue(c.ReadIniInteger(key)); },
            [=] { return QString::number(spin->value()); },
            [=](ConfigStore& c) { c.WriteIniInteger(key, spin->value()); }};
}

SetupField ComboTextField(const QString& key, QComboBox* combo) {
    return {key, [=](ConfigStore& c) { combo->setCurrentText(c.ReadIniString(key)); },
            [=] { return combo->currentText(); },
            [=](ConfigStore& c) { c.WriteIniString(key, combo->currentText()); }};
}

// The state is "1" or "0" for both kinds.
SetupField BoxField(const QString& key, QCheckBox* box, BoxKind kind) {
    return {key,
            [=](ConfigStore& c) {
                box->setChecked(kind == BoxKind::Boolean ? c.ReadIniBool(key)
                                                         : c.ReadIniInteger(key) == 1);
            },
            [=] { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
            [=](ConfigStore& c) { c.WriteIniBool(key, box->isChecked()); }};
}

// The state is the stored word itself, "JA" or "NEI".
SetupField YesNoField(const QString& key, QRadioButton* yes, QRadioButton* no) {
    return {key,
            [=](ConfigStore& c) {
                const bool isYes = c.ReadIniString(key) == kYes;
                yes->setChecked(isYes);
                no->setChecked(!isYes);
            },
            [=] { return yes->isChecked() ? kYes : kNo; },
            [=](ConfigStore& c) { c.WriteIniString(key, yes->isChecked() ? kYes : kNo); }};
}

SetupField PrinterField(const QString& key, QComboBox* printers, QCheckBox* standard) {
    // The standard box takes precedence, so a checked box gives -1 whatever the list shows.
    auto index = [=] { return standard->isChecked() ? -1 : printers->currentIndex(); };
    return {key,
            [=](ConfigStore& c) {
                // Anything not a valid index selects the standard printer. A stored "3" with two
                // printers, or an empty value, gives index -1 and checks the box.
                const int stored = IntegerOr(c.ReadIniString(key), -1);
                const bool listed = stored >= 0 && stored < printers->count();
                printers->setCurrentIndex(listed ? stored : -1);
                standard->setChecked(!listed);
            },
            [=] { return QString::number(index()); },
            [=](ConfigStore& c) { c.WriteIniInteger(key, index()); }};
}

// A new list starts as not existing with nothing shown, until Load sets both.
void SetupTextLists::Add(const QString& path, QPlainTextEdit* edit, const QString& failureMessage) {
    lists_.push_back({path, edit, failureMessage, QString(), false});
}

// Carriage returns are removed and one final newline is dropped, so "a\r\nb\r\n" shows as "a\nb".
// A missing file shows empty and is marked as not existing. An unreadable file also shows empty,
// with a message only if one was given.
void SetupTextLists::Load() {
    for (SetupTextList& list : lists_) {
        QString text;
        QFile file(list.path);
        list.existed = file.exists();
        if (list.existed) {
            if (file.open(QIODevice::ReadOnly)) {
                text = DecodeText(file.readAll());
                text.remove(QLatin1Char('\r'));
                if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
            } else if (!list.failureMessage.isEmpty()) {
                ShowMessage(QStringLiteral("Feil"), list.failureMessage);
            }
        }
        list.edit->setPlainText(text);
        // The shown text is taken back from the editor so that Save compares like with like.
        list.shown = list.edit->toPlainText();
    }
}

bool SetupTextLists::Save() {
    bool saved = true;
    for (SetupTextList& list : lists_) {
        const QString text = list.edit->toPlainText();
        // A list is skipped only when its file existed at Load, still exists and its text is
        // unchanged. A file missing at Load is therefore written even if it is empty.
        if (list.existed && QFile::exists(list.path) && text == list.shown) continue;
        // Trailing blank lines are dropped, so "a\nb\n\n " is written as the two lines "a" and
        // "b".
        QStringList lines = text.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
        // A failure shows its message; a file not written completely is not replaced.
        TextFile file;
        if (!file.Create(list.path)) {
            // On failure, existed and shown stay as they were, so the next Save tries this list
            // again.
            saved = false;
            continue;
        }
        for (const QString& line : lines) file.WriteLine(line);
        if (!file.Close()) {
            saved = false;
            continue;
        }
        list.existed = true;
        list.shown = text;
    }
    return saved;
}

}  // namespace app_ui
