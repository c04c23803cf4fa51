#pragma once

#include <QLabel>
#include <QPoint>

namespace tools_ui {

// A figure of the calculator: dragged, it carries its text (onto the input field); a
// double-click is told to the window (which copies the figure).
class ResultLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ResultLabel(QWidget* parent = nullptr);

  signals:
    void doubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

}  // namespace tools_ui
