#pragma once

#include <QString>

class QGridLayout;
class QLayout;
class QWidget;

namespace ui {

// The captioned rows of a record window's panel: the caption in the first column, the field
// in the second and, when given, what stands beside it (a button, a second field) in the
// third; a field alone spans both. The second column takes the width.
class FieldGrid {
  public:
    explicit FieldGrid(QWidget* panel);

    // A row; an empty caption leaves the first column free. The caption is the field's
    // label (its buddy; of fields in a layout, the first).
    void Add(const QString& caption, QWidget* field, QWidget* beside = nullptr);
    void Add(const QString& caption, QLayout* fields);
    // A widget across all three columns.
    void AddWide(QWidget* widget);
    // Rows below the last take the height that is left.
    void EndWithStretch();

    QGridLayout* grid() const { return grid_; }

  private:
    void Caption(const QString& caption, QWidget* field);

    QWidget* panel_;
    QGridLayout* grid_;
    int row_ = 0;
};

}  // namespace ui
