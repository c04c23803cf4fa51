#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

#include "tools/CalculatorList.h"
#include "tools/CalculatorSettings.h"
#include "ui/WindowBase.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;

namespace tools_ui {

class ResultLabel;

// The calculator ("Kalkulator"): an adding roll of checked numbers with their sum, count,
// average, square and root, one further calculation with the sum and its 25 % VAT. The list
// is kept in "liste.kalkulator" (and nine numbered lists beside it), the panels and modes in
// the text stored with the window's position "KalkulatorForm". Made once, not modal; shown by
// name: "KalkulatorForm".
class KalkulatorForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit KalkulatorForm(QWidget* parent = nullptr);
    ~KalkulatorForm() override;

    QLineEdit* input() const { return input_; }
    QListWidget* listView() const { return list_; }
    QLineEdit* numberField() const { return number_; }
    QComboBox* kindChoice() const { return kind_; }
    QCheckBox* vatIncludedBox() const { return vatIncluded_; }
    const tools::CalculatorList& list() const { return entries_; }
    const tools::CalculatorSettings& settings() const { return settings_; }
    const tools::CalculatorFigures& figures() const { return figures_; }
    // A shown figure by name: "sum", "count", "average", "square", "root", "calculation",
    // "vat", "counterpart", "counterpartCaption".
    QLabel* Figure(const QString& name) const { return figureLabels_.value(name); }
    QWidget* AveragePanel() const;
    QWidget* CalculationPanel() const;
    QWidget* VatPanel() const;
    // A menu item or button by its text ("&" left out); nullptr when none.
    QAction* Command(const QString& text) const;
    // Times the input was refused with the system beep.
    int Beeps() const { return beeps_; }

    // Enter in the input field: its value goes to the top of the list; false (after the
    // beep) when the input has no value.
    bool EnterInput();
    // The list under a name suffix ("" or a digit).
    bool SaveList(const QString& suffix = QString());
    void FetchList(const QString& suffix = QString());
    void ApplySettings(const tools::CalculatorSettings& settings);
    void Recompute();
    // "Mini" and "Normal".
    void ToggleMini();
    bool IsMini() const { return mini_; }
    // Copies a figure as the double-click does.
    void CopyFigure(const QString& name);
    // A figure's text put in the input field and entered, as a drop does.
    bool DropOnInput(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildMenus(QMenuBar* bar);
    QWidget* BuildButtonBar();
    QFrame* BuildAveragePanel();
    QFrame* BuildCalculationPanel();
    QFrame* BuildVatPanel();
    ResultLabel* AddFigure(const QString& name, QWidget* parent);
    QAction* AddMenuItem(QMenu* menu, const QString& text, std::function<void()> run,
                         bool checkable = false);
    void InputKeyReleased(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode);
    void ShowList();
    void ListItemChanged(QListWidgetItem* item);
    void ShowPanels();
    void StoreSettings();
    void Beep();
    void ClearAll();
    void ListChanged();
    void FitHeightToList();
    void Closing();
    void ChoosePanelColour(QWidget* panel);

    tools::CalculatorList entries_;
    tools::CalculatorSettings settings_;
    tools::CalculatorFigures figures_;
    QLineEdit* input_;
    QListWidget* list_;
    QWidget* buttonBar_ = nullptr;
    QWidget* sumRow_ = nullptr;
    QFrame* averagePanel_ = nullptr;
    QFrame* calculationPanel_ = nullptr;
    QFrame* vatPanel_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* kind_ = nullptr;
    QCheckBox* vatIncluded_ = nullptr;
    QAction* miniAction_ = nullptr;
    QHash<QString, QLabel*> figureLabels_;
    QHash<QString, QAction*> commands_;
    bool showingList_ = false;
    bool applying_ = false;
    bool mini_ = false;
    bool reshowing_ = false;  // the window shown again for a new form style
    bool fitHeight_ = false;
    int lastHeight_ = 0;  // before the last switch to mini size
    int beeps_ = 0;
};

}  // namespace tools_ui
