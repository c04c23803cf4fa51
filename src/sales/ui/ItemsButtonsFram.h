#pragma once

#include <QWidget>
#include <vector>

#include "crm/DocumentCompany.h"

class QAction;
class QToolButton;

namespace sales_ui {

class LineGrid;

// The item frame: the row of buttons above a document's line grid, each named by its hint
// (its tool tip). "Hent timer fra kalender" and "Legg inn timer" show only where the window
// asks for them (the order window).
class ItemsButtonsFram : public QWidget {
    Q_OBJECT
  public:
    ItemsButtonsFram(crm::DocumentKind kind, LineGrid* grid, QWidget* parent = nullptr);
    ~ItemsButtonsFram() override;

    // The command of a button by its hint; nullptr when none.
    QAction* Command(const QString& hint) const;
    QToolButton* Button(const QString& hint) const;
    const std::vector<QAction*>& commands() const { return commands_; }

    void ShowCalendarButtons(bool shown);
    // Buttons that change lines are disabled while the lines are locked.
    void SetLocked(bool locked);

  private:
    QAction* Add(const QString& label, const QString& hint, bool changesLines,
                 std::function<void()> run);

    LineGrid* grid_;
    std::vector<QAction*> commands_;
    std::vector<std::pair<QAction*, QToolButton*>> buttons_;
    std::vector<QAction*> changing_;  // the buttons that write lines
    QAction* fetchHours_ = nullptr;
    QAction* enterHours_ = nullptr;
};

}  // namespace sales_ui
