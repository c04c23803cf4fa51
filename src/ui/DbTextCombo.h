#pragma once

#include <QComboBox>
#include <QStringList>

namespace db {
class Dataset;
}

namespace ui {

class DbFieldLink;

// A drop-down bound to a text (or number) field that holds the entry itself: the list
// offers the entries, choosing one writes it into the record (putting it in edit mode), and
// an editable drop-down also takes free text as typed. A value the list does not hold is
// shown as it is. Read-only (disabled) while the record cannot be changed. `picked` tells
// the window that the user chose an entry of the list.
class DbTextCombo : public QComboBox {
    Q_OBJECT
  public:
    DbTextCombo(db::Dataset* dataset, const QString& fieldName, bool editable,
                QWidget* parent = nullptr);

    DbFieldLink& link() const { return *link_; }
    // The entries offered, the field's value kept.
    void SetEntries(const QStringList& entries);
    QStringList Entries() const;

    // As if the user chose or typed the text (for rules and tests); false when the record
    // cannot be changed or refused it.
    bool SetUserText(const QString& text);

  signals:
    void picked(const QString& text);

  private:
    bool Apply(const QString& text);
    void ShowValue(const QString& text);

    DbFieldLink* link_;
};

}  // namespace ui
