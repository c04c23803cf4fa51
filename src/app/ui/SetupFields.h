#pragma once

#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace frame {
class ConfigStore;
}

namespace app_ui {

// One field of the program setup and its key in section "STANDARD" of the company ini: how the
// stored value is shown, what the field holds now (as a text to compare), and how that is
// written back.
struct SetupField {
    QString key;
    std::function<void(frame::ConfigStore&)> load;
    std::function<QString()> state;
    std::function<void(frame::ConfigStore&)> store;
};

// The setup's fields, each with what it showed when read. Writing writes only the fields whose
// content differs from what reading showed, so a field left alone leaves its key exactly as it
// was: missing, or spelled as another workstation or an older version wrote it.
class SetupValues {
  public:
    void Add(SetupField field);
    // Every key into its field (section "STANDARD" meanwhile; the current section is kept).
    void Load(frame::ConfigStore& config);
    // Every changed field to its key.
    void Store(frame::ConfigStore& config);

  private:
    std::vector<SetupField> fields_;
    std::vector<QString> shown_;
};

// A text; `shownWhenEmpty` is shown for a missing key (written only when changed).
SetupField TextField(const QString& key, QLineEdit* edit, const QString& shownWhenEmpty = {});
// A time hh:mm in a field masked "99:99"; an untouched mask is written as an empty text.
SetupField TimeField(const QString& key, QLineEdit* masked);
// An integer typed as text; a text that is not a whole number is written as `fallback`.
SetupField IntegerTextField(const QString& key, QLineEdit* edit, int fallback);
// An integer in a spin box (kept in its range).
SetupField SpinField(const QString& key, QSpinBox* spin);
// The text of an editable list.
SetupField ComboTextField(const QString& key, QComboBox* combo);
// A check box stored as a boolean (any true value checks it) or as 1/0 (only 1 checks it);
// both are written "1" / "0".
enum class BoxKind { Boolean, OneOrZero };
SetupField BoxField(const QString& key, QCheckBox* box, BoxKind kind);
// Two radio buttons: "JA" selects `yes`, anything else `no`; written "JA" / "NEI".
SetupField YesNoField(const QString& key, QRadioButton* yes, QRadioButton* no);
// A position in the printer list, -1 for the default printer ("Bruk standardskriver" checked).
// A stored value that names no entry of the list shows the default printer, as printing uses it.
SetupField PrinterField(const QString& key, QComboBox* printers, QCheckBox* standard);

// The text of a masked time field: empty when it holds only the mask's ":" and blanks.
QString MaskedTimeText(const QString& text);
// The whole number in `text` (blanks around it allowed), else `fallback`.
int IntegerOr(const QString& text, int fallback);

// A list of texts kept in a file beside the ini files, one entry per line, edited as plain
// text. A missing file gives an empty list.
struct SetupTextList {
    QString path;
    QPlainTextEdit* edit = nullptr;
    QString failureMessage;  // shown (caption "Feil") when the file cannot be read; empty: none
    QString shown;           // what reading showed
    bool existed = false;    // the file was there when read
};

// The text lists of the setup: read each file that exists, and write each list that was
// changed or whose file is missing (replaced only when complete). False when a file could not
// be written (its failure has been shown).
class SetupTextLists {
  public:
    void Add(const QString& path, QPlainTextEdit* edit, const QString& failureMessage = {});
    void Load();
    bool Save();
    const std::vector<SetupTextList>& Lists() const { return lists_; }

  private:
    std::vector<SetupTextList> lists_;
};

}  // namespace app_ui
