#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "print/PageItem.h"
#include "ui/WindowBase.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace print_ui {

class PreviewPage;

// The preview ("Forhåndsvisning"): the engine's layout recorded once on the preview's canvas
// and shown page by page ("side 2 av 3"; PgUp/PgDn, the buttons, the mouse wheel past the
// page's end). The layout runs again on showing, "Oppdater", zoom and rotation changes and
// after a click on the page, never for a mere repaint. Shown by name ("PrintForm"); its
// place is kept as "UTSKRIFTFORM".
class PrintForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit PrintForm(QWidget* parent = nullptr);
    ~PrintForm() override;

    // Shows the window on the first page of the layout (runs it again when already shown).
    void ShowPreview();
    // Runs the layout again, staying on the page shown ("Oppdater").
    void Refresh();

    int PageIndex() const { return page_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Shows page `index` (from 0), kept within the pages there are.
    void ShowPage(int index);
    QString PageText() const;

    // A command of the pop-up menu by its caption; nullptr when none.
    QAction* Action(const QString& caption) const;
    PreviewPage* Page() const { return view_; }
    QScrollArea* ScrollArea() const { return scroll_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeMenu();
    void SetZoom(int zoom);
    void Rotate();
    void PrintFromPreview();
    void PageClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint onPage);
    // PgUp, PgDn, Home and End: true when the key turned to a page.
    bool PageKey(int key);
    // The wheel past the top or the end of the page turns to the page before or after.
    bool PageWheel(QWheelEvent* event);

    std::vector<print::RecordedPage> pages_;
    int page_ = 0;
    int leftPx_ = 0;
    int topPx_ = 0;
    QLabel* pageLabel_;
    QToolButton* prior_;
    QToolButton* next_;
    QScrollArea* scroll_;
    PreviewPage* view_;
    QMenu* menu_;
};

}  // namespace print_ui
