#pragma once

#include <QMenu>
#include <vector>

#include "crm/DocumentCompany.h"

namespace sales_ui {

class LineGrid;

// The line menu every document grid shares, with its shortcuts; the shortcuts work while the
// grid has the focus. "Ekspandér pakke til varelinjer" is enabled only on a package's line;
// the entries that change lines are disabled while the lines are locked.
class LineMenu : public QMenu {
    Q_OBJECT
  public:
    LineMenu(crm::DocumentKind kind, LineGrid* grid, QWidget* parent = nullptr);
    ~LineMenu() override;

    // An entry by its caption ("Kopier" of "Vareliste" as well); nullptr when none.
    QAction* Command(const QString& caption) const;
    // The entries with a shortcut.
    std::vector<QAction*> ShortcutCommands() const;

    void SetLocked(bool locked);
    // Enables the entries that depend on the current line.
    void UpdateForCurrentLine();

  private:
    QAction* Add(QMenu* menu, const QString& caption, const QKeySequence& key, bool changesLines,
                 std::function<void()> run);

    LineGrid* grid_;
    std::vector<QAction*> commands_;
    std::vector<QAction*> changing_;
    QAction* expand_ = nullptr;
    bool locked_ = false;
};

}  // namespace sales_ui
