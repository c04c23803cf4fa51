// The column of module panels: building them, showing them by rights and hide
// keys, and the window's height.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/MainWindow.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace ui;

namespace app_ui {

namespace {
// Button number 4 (counting from 0) lands at row 4 / 3 = 1, column 4 % 3 = 1.
constexpr int kColumns = 3;           // module buttons per row
constexpr int kColumnWidth = 120;     // least width of a module button
constexpr int kNewRecordButton = 42;  // width of a new-record button
}  // namespace

// This must run before ApplyPanelVisibility, RecomputeHeight or any Panel call, because those use
// panels_.at, which throws for a panel that was never built.
void MainWindow::BuildPanels() {
    for (const PanelRule& rule : MainPanelRules()) BuildPanel(rule);
}

// A panel is registered in buttons_ under one of two keys. New-record buttons go under their hint,
// module buttons under their caption with "&" included. The click handlers pass that same string
// on to RunButton.
void MainWindow::BuildPanel(const PanelRule& rule) {
    auto* frame = new QFrame(centralWidget());
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 3, 2, 3);
    row->setSpacing(2);
    PanelWidgets widgets;
    widgets.frame = frame;
    const bool newRecordRow = rule.panel == MainPanel::NewRecord;

    if (newRecordRow) {
        for (const PanelButtonRule& button : rule.buttons) {
            auto* small = new QPushButton(button.caption, frame);
            small->setToolTip(button.hint);
            small->setFixedWidth(kNewRecordButton);
            small->setFocusPolicy(Qt::NoFocus);
            QFont font = small->font();
            // Example: a 10-point font becomes 8 points.
            font.setPointSizeF(font.pointSizeF() * 0.8);
            small->setFont(font);
            row->addWidget(small);
            widgets.buttons.push_back(small);
            buttons_.insert(button.hint, small);
            connect(small, &QPushButton::clicked, this,
                    [this, hint = button.hint] { RunButton(hint); });
        }
        row->addStretch(1);
    } else {
        auto* body = new QVBoxLayout;
        body->setSpacing(2);
        widgets.grid = new QGridLayout;
        widgets.grid->setSpacing(2);
        // Equal columns, so a panel with one shown button keeps the button's size.
        for (int column = 0; column < kColumns; ++column) {
            widgets.grid->setColumnStretch(column, 1);
            widgets.grid->setColumnMinimumWidth(column, kColumnWidth);
        }
        body->addLayout(widgets.grid);
        for (const PanelButtonRule& button : rule.buttons) {
            auto* push = new QPushButton(button.caption, frame);
            if (!button.hint.isEmpty()) push->setToolTip(button.hint);
            widgets.buttons.push_back(push);
            buttons_.insert(button.caption, push);
            connect(push, &QPushButton::clicked, this,
                    [this, caption = button.caption] { RunButton(caption); });
        }
        // Only the tool panel gets the document ID field; pressing Enter in it calls
        // DocumentIdEntered.
        if (rule.panel == MainPanel::Tool) {
            auto* field = new QHBoxLayout;
            auto* label = new QLabel(QStringLiteral("Dokument ID:"), frame);
            documentId_ = new QLineEdit(frame);
            label->setBuddy(documentId_);
            field->addWidget(label);
            field->addWidget(documentId_, 1);
            body->addLayout(field);
            connect(documentId_, &QLineEdit::returnPressed, this, &MainWindow::DocumentIdEntered);
        }
        row->addLayout(body, 1);
        // Only module panels get a hide button; the new-record row never sets widgets.hide or
        // widgets.grid.
        widgets.hide = new QToolButton(frame);
        widgets.hide->setText(QStringLiteral("×"));
        widgets.hide->setToolTip(QStringLiteral("Skjul"));
        widgets.hide->setAutoRaise(true);
        widgets.hide->setFixedSize(16, 16);
        row->addWidget(widgets.hide, 0, Qt::AlignTop);
        connect(widgets.hide, &QToolButton::clicked, this,
                [this, panel = rule.panel] { HidePanel(panel); });
    }
    // This lookup goes through buttons_ by caption, so it depends on "Avvik" staying the caption
    // in the rule table.
    if (rule.panel == MainPanel::Project) {
        // "Avvik" waits for the show sequence.
        if (QPushButton* deviations = buttons_.value(QStringLiteral("Avvik")))
            deviations->setEnabled(false);
    }
    // Requires the central widget's layout to be a QVBoxLayout. Frames stack in build order.
    qobject_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(frame);
    panels_.emplace(rule.panel, widgets);
    // This runs on the stored copy in panels_; the grid and buttons are the same pointers as in
    // the local widgets value.
    LayOutButtons(panels_.at(rule.panel));
}

// The shown buttons fill the grid in their order, without gaps.
void MainWindow::LayOutButtons(PanelWidgets& widgets) {
    // The new-record row has no grid; its buttons stay in the plain row.
    if (!widgets.grid) return;
    // Every button is taken out first and only the shown ones are put back. Example: with A, B, C,
    // D and B hidden, A goes to (0,0), C to (0,1) and D to (0,2).
    for (QPushButton* button : widgets.buttons) widgets.grid->removeWidget(button);
    int place = 0;
    for (QPushButton* button : widgets.buttons) {
        if (button->isHidden()) continue;
        widgets.grid->addWidget(button, place / kColumns, place % kColumns);
        ++place;
    }
}

// Reads the hide keys from the user ini's standard section. The Open/Select calls must be paired
// with the Restore/Close calls at the end. The new-record row is left to RecomputeHeight.
void MainWindow::ApplyPanelVisibility() {
    AppContext& ctx = Ctx();
    ConfigStore& config = ctx.config();
    const LogonValues& logon = ctx.logon();
    config.OpenUserIni();
    config.SelectSection(ConfigStore::StandardSection);
    for (const PanelRule& rule : MainPanelRules()) {
        if (rule.hideKey.isEmpty()) continue;  // the new-record row goes by the company ini
        PanelWidgets& widgets = panels_.at(rule.panel);
        // A panel shows only when the rights allow it and its hide key is not set.
        const bool shown = PanelAllowed(rule, logon) && !config.ReadIniBool(rule.hideKey);
        // Index i pairs each rule button with its widget, since BuildPanel pushed exactly one
        // widget per rule button, in order. Button visibility is set even when the panel frame
        // ends up hidden.
        for (std::size_t i = 0; i < rule.buttons.size(); ++i)
            widgets.buttons[i]->setVisible(ButtonAllowed(rule.buttons[i], logon));
        LayOutButtons(widgets);
        widgets.frame->setVisible(shown);
    }
    config.RestoreSection();
    config.CloseUserIni();
}

// Reads ShowNewPanel without opening the user ini, unlike the hide keys.
bool MainWindow::NewRecordRowOn() {
    ConfigStore& config = Ctx().config();
    config.SelectSection(ConfigStore::StandardSection);
    const bool on = config.ReadIniBool(QStringLiteral("ShowNewPanel"));
    config.RestoreSection();
    return on;
}

// The height is the sum of the shown panels' size hints plus the status bar and the menu bar. The
// new-record row is shown or hidden first so that it is counted correctly.
void MainWindow::RecomputeHeight() {
    QFrame* newRow = panels_.at(MainPanel::NewRecord).frame;
    newRow->setVisible(NewRecordRowOn());
    int height = 0;
    for (const auto& [panel, widgets] : panels_) {
        if (widgets.frame->isHidden()) continue;
        // Activating the layout first makes the size hint reflect the buttons that are visible
        // now.
        widgets.frame->layout()->activate();
        height += widgets.frame->sizeHint().height();
    }
    height += statusBar()->sizeHint().height();
    if (menuBar()) height += menuBar()->sizeHint().height();
    computedHeight_ = height;
    centralWidget()->layout()->activate();
    // Dropping the minimum height lets resize shrink the window after a panel is hidden.
    setMinimumHeight(0);
    resize(width(), height);
}

// Clears all seven hide keys. The call to ApplyPanelVisibility then still applies the rights.
void MainWindow::ShowAllModules() {
    ConfigStore& config = Ctx().config();
    config.OpenUserIni();
    config.SelectSection(ConfigStore::StandardSection);
    for (MainPanel panel : HideablePanels())
        config.WriteIniBool(MainPanelRule(panel).hideKey, false);
    config.RestoreSection();
    config.CloseUserIni();
    // Every panel comes back, as far as the rights allow it.
    ApplyPanelVisibility();
    RecomputeHeight();
}

void MainWindow::ToggleNewRecordRow() {
    ConfigStore& config = Ctx().config();
    // The current state is read before the write, and RecomputeHeight reads it again to show or
    // hide the row.
    const bool on = !NewRecordRowOn();
    config.SelectSection(ConfigStore::StandardSection);
    config.WriteIniBool(QStringLiteral("ShowNewPanel"), on);
    config.RestoreSection();
    RecomputeHeight();
}

void MainWindow::HidePanel(MainPanel panel) {
    const PanelRule& rule = MainPanelRule(panel);
    // The new-record row has no hide key, so this does nothing for it.
    if (rule.hideKey.isEmpty()) return;
    ConfigStore& config = Ctx().config();
    config.OpenUserIni();
    config.SelectSection(ConfigStore::StandardSection);
    config.WriteIniBool(rule.hideKey, true);
    config.RestoreSection();
    config.CloseUserIni();
    // Hides only this frame instead of rerunning ApplyPanelVisibility.
    panels_.at(panel).frame->hide();
    RecomputeHeight();
}

QFrame* MainWindow::Panel(MainPanel panel) const { return panels_.at(panel).frame; }

// Uses isHidden, which reflects only explicit hiding, so the answer is correct even before the
// window is on screen.
bool MainWindow::PanelShown(MainPanel panel) const { return !panels_.at(panel).frame->isHidden(); }

QPushButton* MainWindow::Button(const QString& caption) const { return buttons_.value(caption); }

// isHidden does not look at parents, so the owning panel's frame is checked separately. The result
// is false for an unknown caption, a hidden button, or a button in a hidden panel.
bool MainWindow::ButtonShown(const QString& caption) const {
    QPushButton* button = Button(caption);
    if (!button || button->isHidden()) return false;
    for (const auto& [panel, widgets] : panels_) {
        for (QPushButton* b : widgets.buttons)
            if (b == button) return !widgets.frame->isHidden();
    }
    return false;
}

QToolButton* MainWindow::HideButton(MainPanel panel) const { return panels_.at(panel).hide; }

}  // namespace app_ui
