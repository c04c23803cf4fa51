#pragma once

#include <QWidget>

namespace print {
struct RecordedPage;
}

namespace print_ui {

// The preview's drawing surface: one recorded page on white, centred across when the
// surface is wider than the page, with a cross-hair over the page. A left click reports the
// position on the page in the page's pixels.
class PreviewPage : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // The page shown (not owned; nullptr for none). The surface is at least its size.
    void SetPage(const print::RecordedPage* page);
    // Where the page lies on the surface.
    QRect PageRect() const;

  signals:
    void Clicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint onPage);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const print::RecordedPage* page_ = nullptr;
};

}  // namespace print_ui
