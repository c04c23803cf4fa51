// The calculator window: entering numbers, the input keys, the list and its figures, the list
// files, the settings and the window's opening and closing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QShowEvent>

#include "db/Decimal.h"
#include "tools/CalculatorNumbers.h"
#include "tools/ui/KalkulatorForm.h"

using namespace db;
using namespace tools;

namespace tools_ui {

namespace {
// The padding FormatThousands adds is trimmed, so each label holds only the number. CopyFigure
// later removes the grouping spaces as well.
QString Shown(const Decimal& value) { return FormatThousands(14, 2, value).trimmed(); }
}  // namespace

void KalkulatorForm::Beep() {
    ++beeps_;
    QApplication::beep();
}

bool KalkulatorForm::EnterInput() {
    // InputValue gets the list's sum as well as the text. When it gives no value, the text stays
    // in the input for correction and the call beeps.
    const std::optional<Decimal> value = InputValue(input_->text(), entries_.Sum());
    if (!value) {
        Beep();
        return false;
    }
    // Whether microsoftMode is on is passed to Add along with the value.
    entries_.Add(*value, settings_.microsoftMode);
    ListChanged();
    input_->clear();
    return true;
}

bool KalkulatorForm::DropOnInput(const QString& text) {
    // Dropped text goes through ResultToInput and is then entered as if typed. An unreadable drop
    // therefore beeps and stays in the input.
    input_->setText(ResultToInput(text));
    return EnterInput();
}

void KalkulatorForm::CopyFigure(const QString& name) {
    const QLabel* label = Figure(name);
    if (!label) return;
    QString text = label->text().trimmed();
    // Grouping spaces are removed so the clipboard holds a plain number.
    text.remove(QLatin1Char(' '));
    QApplication::clipboard()->setText(text);
}

void KalkulatorForm::ClearAll() {
    entries_.Clear();
    input_->clear();
    ListChanged();
    input_->setFocus();
}

// The keys act when released; Ctrl and Shift as listed, other modifiers ignored.
void KalkulatorForm::InputKeyReleased(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (ctrl) {
        // A digit of the main keyboard; with Shift its key names the shifted sign, so the
        // key's place (the X11 key codes 10 to 19 are 1 to 0) tells the digit.
        int digit = -1;
        // Keypad digits skip the first test and fall to the scan-code test. For example, with
        // Ctrl+Shift+2 the key names the shifted sign, but scan code 11 gives (11-9)%10 = 2, and
        // scan code 19 gives 10%10 = 0.
        if (!(modifiers & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
            digit = key - Qt::Key_0;
        else if (scanCode >= 10 && scanCode <= 19)
            digit = static_cast<int>(scanCode - 9) % 10;
        if (digit < 0) return;
        const QString suffix = QString::number(digit);
        // Ctrl+Shift+digit fetches the list with that suffix, and Ctrl+digit saves to it.
        if (shift)
            FetchList(suffix);
        else
            SaveList(suffix);
        return;
    }
    switch (key) {
        case Qt::Key_C:
            // C clears the input, and Shift+C also empties the list.
            if (shift) {
                entries_.Clear();
                ListChanged();
            }
            input_->clear();
            return;
        case Qt::Key_K:
            // SquareText and RootText give nothing for input they cannot handle. The input then
            // stays as it was and the call beeps.
            if (const std::optional<QString> square = SquareText(input_->text()))
                input_->setText(*square);
            else
                Beep();
            return;
        case Qt::Key_P:
            input_->setText(PiText());
            return;
        case Qt::Key_R:
            if (const std::optional<QString> root = RootText(input_->text()))
                input_->setText(*root);
            else
                Beep();
            return;
        case Qt::Key_S:
            input_->setText(SineText(input_->text()));
            return;
        default:
            return;
    }
}

// A click on a panel (not on a figure) gives it a colour of the user's choice, for this run.
void KalkulatorForm::ChoosePanelColour(QWidget* panel) {
    const QColor colour = QColorDialog::getColor(panel->palette().color(QPalette::Window), this,
                                                 QStringLiteral("Farge"));
    if (!colour.isValid()) return;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

bool KalkulatorForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == averagePanel_ || watched == calculationPanel_ || watched == vatPanel_ ||
         watched == sumRow_)) {
        ChoosePanelColour(static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == input_) {
        switch (event->type()) {
            case QEvent::KeyRelease: {
                auto* key = static_cast<QKeyEvent*>(event);
                // Auto-repeat releases are skipped, so holding a key down acts only once.
                if (!key->isAutoRepeat())
                    InputKeyReleased(key->key(), key->modifiers(), key->nativeScanCode());
                break;
            }
            case QEvent::DragEnter: {
                auto* drag = static_cast<QDragEnterEvent*>(event);
                // Returning true for drag and drop on the input stops the line edit's own
                // handling, so dropped text is entered rather than inserted. Only text is
                // accepted.
                if (drag->mimeData()->hasText()) drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (drop->mimeData()->hasText()) {
                    drop->acceptProposedAction();
                    DropOnInput(drop->mimeData()->text());
                }
                return true;
            }
            default:
                break;
        }
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

void KalkulatorForm::ListChanged() {
    // The order matters: first the list, then the figures computed from it, then the window height
    // fitted to the new row count.
    ShowList();
    Recompute();
    FitHeightToList();
}

void KalkulatorForm::ShowList() {
    // showingList_ marks the rebuild, so the itemChanged signals that setCheckState sends are not
    // taken as user ticks in ListItemChanged.
    showingList_ = true;
    list_->clear();
    for (const CalculatorEntry& e : entries_.entries()) {
        auto* item = new QListWidgetItem(e.text, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
    showingList_ = false;
}

void KalkulatorForm::ListItemChanged(QListWidgetItem* item) {
    if (showingList_) return;
    // The widget's row is used as the entry's index, which holds because ShowList builds the rows
    // in entry order.
    entries_.SetChecked(list_->row(item), item->checkState() == Qt::Checked);
    Recompute();
}

void KalkulatorForm::Recompute() {
    figures_ = entries_.Figures(settings_);
    auto show = [this](const char* name, const QString& text) {
        Figure(QString::fromLatin1(name))->setText(text);
    };
    show("sum", Shown(figures_.sum));
    show("count", QString::number(figures_.count));
    show("average", Shown(figures_.average));
    // The square and the root are shown only when both exist, so neither appears alone.
    show("square", figures_.square && figures_.root ? Shown(*figures_.square) : QString());
    show("root", figures_.square && figures_.root ? Shown(*figures_.root) : QString());
    show("calculation", Shown(figures_.calculation));
    show("vat", Shown(figures_.vat));
    show("counterpart", Shown(figures_.counterpart));
    show("counterpartCaption", figures_.counterpartLabel);
    // The settings are stored on every recompute, which keeps the window's position text current.
    StoreSettings();
}

void KalkulatorForm::ShowPanels() {
    // Stored first: a change of the form style hides and shows the window, which stores and
    // restores its position with the settings.
    StoreSettings();
    averagePanel_->setVisible(settings_.averageShown && !mini_);
    calculationPanel_->setVisible(settings_.calculationShown && !mini_);
    vatPanel_->setVisible(settings_.vatShown && !mini_);
    // Changing the stay-on-top flag hides a visible window. reshowing_ stops the resulting hide
    // and show events from saving the list or reloading the settings.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != settings_.onTop) {
        const bool shown = isVisible();
        reshowing_ = true;
        setWindowFlag(Qt::WindowStaysOnTopHint, settings_.onTop);
        if (shown) show();
        reshowing_ = false;
    }
}

void KalkulatorForm::ApplySettings(const CalculatorSettings& settings) {
    settings_ = settings;
    applying_ = true;
    vatIncluded_->setChecked(settings_.vatIncluded);
    // The combo's index is the enum's value, so the two orders must match.
    kind_->setCurrentIndex(static_cast<int>(settings_.kind));
    number_->setText(settings_.number);
    applying_ = false;
    ShowPanels();
    Recompute();
}

// The settings go with the window's position whenever it is stored.
void KalkulatorForm::StoreSettings() { SetDiverse(settings_.ToText()); }

bool KalkulatorForm::SaveList(const QString& suffix) {
    return SaveCalculatorList(entries_, CalculatorListFile(suffix));
}

void KalkulatorForm::FetchList(const QString& suffix) {
    if (std::optional<std::vector<CalculatorEntry>> fetched =
            ReadCalculatorList(CalculatorListFile(suffix)))
        entries_.SetEntries(std::move(*fetched));
    ListChanged();
}

void KalkulatorForm::ToggleMini() {
    if (!mini_) {
        // The normal height is remembered so that leaving mini restores it, but never below what
        // the layout then needs.
        lastHeight_ = height();
        mini_ = true;
        for (QWidget* w : {static_cast<QWidget*>(list_), buttonBar_, sumRow_}) w->hide();
        ShowPanels();
        // The layout's minimum follows the hidden rows at once, not at the next event.
        layout()->activate();
        // With the list, button bar and sum row hidden, the window shrinks to fit what remains.
        resize(width(), minimumSizeHint().height());
        miniAction_->setText(QStringLiteral("Normal"));
    } else {
        mini_ = false;
        for (QWidget* w : {static_cast<QWidget*>(list_), buttonBar_, sumRow_}) w->show();
        ShowPanels();
        layout()->activate();
        resize(width(), qMax(lastHeight_, minimumSizeHint().height()));
        miniAction_->setText(QStringLiteral("Mini"));
        input_->setFocus();
    }
}

// With "Juster vindu etter antall" the list is as tall as its entries (within the screen).
void KalkulatorForm::FitHeightToList() {
    if (mini_) return;
    if (!fitHeight_) {
        // Without fitting, the list keeps a minimum of 120 pixels.
        list_->setMinimumHeight(120);
        return;
    }
    // The list counts at least three rows and is capped at 600 pixels. For example, 10 rows with a
    // 15-pixel font and a 2-pixel frame give 10*17 + 4 + 4 = 178.
    const int rows = qMax(3, list_->count());
    const int rowHeight = list_->fontMetrics().height() + 2;
    list_->setMinimumHeight(qMin(rows * rowHeight + 2 * list_->frameWidth() + 4, 600));
    layout()->activate();
    resize(width(), minimumSizeHint().height());
}

void KalkulatorForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Settings and the list are loaded only on the program's own show, not on a restore or on the
    // stay-on-top re-show.
    if (event->spontaneous() || reshowing_) return;
    // The position's text holds the settings (the flags padded to ten).
    ApplySettings(CalculatorSettings::FromText(Diverse()));
    // This call passes no suffix, and the fetched list replaces the entries only when its file can
    // be read.
    FetchList();
    input_->setFocus();
}

// Leaves mini size, so that the position keeps the normal height, and keeps the list.
void KalkulatorForm::Closing() {
    if (mini_) ToggleMini();
    StoreSettings();
    SaveList();
}

void KalkulatorForm::closeEvent(QCloseEvent* event) {
    // Closing stores the settings and saves the list before the base handles the close.
    Closing();
    WindowBase<QDialog>::closeEvent(event);
}

void KalkulatorForm::hideEvent(QHideEvent* event) {
    WindowBase<QDialog>::hideEvent(event);
    // Hiding without closing also saves the list, except during the stay-on-top re-show.
    if (event->spontaneous() || reshowing_) return;
    SaveList();
}

}  // namespace tools_ui
