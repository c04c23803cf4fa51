#pragma once

#include <QSlider>
#include <QWidget>

namespace ui {

// The detail-level slider of a record window: levels 0 .. levels - 1, the window showing its
// panels by the level. The level is kept as the text stored with the window's position.
class DetailSlider : public QSlider {
    Q_OBJECT
  public:
    DetailSlider(int levels, QWidget* parent = nullptr);

    int Level() const { return value(); }
    void SetLevel(int level) { setValue(level); }
    // The stored text of a level and back (an unreadable text gives level 0).
    QString LevelText() const { return QString::number(value()); }
    void SetLevelText(const QString& text);
};

}  // namespace ui
