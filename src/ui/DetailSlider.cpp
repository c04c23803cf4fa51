/*
 * A horizontal slider with one tick per detail level, whose level is saved and restored as decimal
 * text.
 */
#include "ui/DetailSlider.h"

namespace ui {

DetailSlider::DetailSlider(int levels, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // For example, levels 3 gives the range 0..2.
    setRange(0, levels - 1);
    setPageStep(1);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setFixedWidth(80);
}

void DetailSlider::SetLevelText(const QString& text) {
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    // " 2 " gives 2 and "x" gives 0; the slider clamps a number outside its range.
    setValue(ok ? level : 0);
}

}  // namespace ui
