// The calculator window: its layout and menus.
#include "tools/ui/KalkulatorForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/WindowRegistry.h"
#include "tools/ui/ResultLabel.h"

using namespace frame;
using namespace tools;

namespace tools_ui {

namespace {
// Removes every '&' mnemonic marker, so "&Alle" and "Alle" give the same key "Alle". commands_ is
// keyed this way, and lookups through Command match with or without the marker.
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }
}  // namespace

KalkulatorForm::KalkulatorForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("KalkulatorForm"), parent) {
    setWindowTitle(QStringLiteral("Kalkulator"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(3);
    auto* bar = new QMenuBar(this);
    // setMenuBar puts the bar above everything the column holds rather than making it one of the
    // column's rows.
    column->setMenuBar(bar);

    auto* inputRow = new QHBoxLayout;
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("input"));
    input_->setAlignment(Qt::AlignRight);
    input_->setAcceptDrops(true);
    // Every event for the input field passes through this window's eventFilter before the field
    // gets it.
    input_->installEventFilter(this);
    // Enter in the field runs EnterInput; its false result (no value) is dropped here, since the
    // refusal is signalled by the beep.
    connect(input_, &QLineEdit::returnPressed, this, [this] { EnterInput(); });
    auto* clear = new QPushButton(QStringLiteral("C"), this);
    clear->setFixedWidth(28);
    // Buttons in a QDialog are auto-default, so Enter would also press them. Turning that off
    // leaves Enter to the input field's returnPressed alone.
    clear->setAutoDefault(false);
    auto* clearAction = new QAction(QStringLiteral("C"), this);
    connect(clearAction, &QAction::triggered, this, [this] { ClearAll(); });
    // The button only triggers the action. A click and a trigger through Command("C") therefore
    // both reach ClearAll through the same path.
    connect(clear, &QPushButton::clicked, clearAction, &QAction::trigger);
    commands_.insert(QStringLiteral("C"), clearAction);
    inputRow->addWidget(input_);
    inputRow->addWidget(clear);
    column->addLayout(inputRow);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    // The fixed-width system font gives every character the same width.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumHeight(120);
    connect(list_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ListItemChanged(item); });
    connect(list_, &QListWidget::itemClicked, this, [this] { Recompute(); });
    // Stretch factor 1 gives the list all spare height when the window grows.
    column->addWidget(list_, 1);
    buttonBar_ = BuildButtonBar();
    column->addWidget(buttonBar_);

    sumRow_ = new QWidget(this);
    auto* sumLayout = new QHBoxLayout(sumRow_);
    sumLayout->setContentsMargins(4, 0, 4, 0);
    auto* sumCaption = new QLabel(QStringLiteral("Sum:"), sumRow_);
    QFont bold = sumCaption->font();
    bold.setBold(true);
    sumCaption->setFont(bold);
    sumLayout->addWidget(sumCaption);
    // AddFigure also files the label under "sum" in figureLabels_, which is how Figure("sum")
    // finds it.
    ResultLabel* sum = AddFigure(QStringLiteral("sum"), sumRow_);
    sum->setFont(bold);
    sum->setToolTip(QStringLiteral("Dobbelklikk for å hente sum til utklippstavlen."));
    connect(sum, &ResultLabel::doubleClicked, this, [this] { CopyFigure(QStringLiteral("sum")); });
    sumLayout->addWidget(sum, 1);
    column->addWidget(sumRow_);

    averagePanel_ = BuildAveragePanel();
    calculationPanel_ = BuildCalculationPanel();
    vatPanel_ = BuildVatPanel();
    // The three panels and the sum row send their events to this window's eventFilter as well.
    for (QWidget* panel :
         {static_cast<QWidget*>(averagePanel_), static_cast<QWidget*>(calculationPanel_),
          static_cast<QWidget*>(vatPanel_), sumRow_})
        panel->installEventFilter(this);
    column->addWidget(averagePanel_);
    column->addWidget(calculationPanel_);
    column->addWidget(vatPanel_);
    BuildMenus(bar);

    // Panels are shown or hidden from settings_ before the first Recompute fills the figures.
    ShowPanels();
    Recompute();
    // The window is as wide as its widest panel and no wider.
    int width = 260;
    // Each hint gets 8 added for the column's 4-pixel left and right margins, and 260 is the floor
    // when every hint is narrower. For example, a widest hint of 290 gives 298. Hints are read for
    // every panel, hidden ones included, so the width does not change when panels are toggled
    // later.
    for (QWidget* w :
         {static_cast<QWidget*>(averagePanel_), static_cast<QWidget*>(calculationPanel_),
          static_cast<QWidget*>(vatPanel_), buttonBar_})
        width = qMax(width, w->sizeHint().width() + 8);
    // A fixed width sets both minimum and maximum width; only the height stays free, and 420 is
    // just its starting value.
    setFixedWidth(width);
    resize(width, 420);
    RegisterByName();
}

// The program may end with the calculator open: its list and settings are kept as a close
// keeps them.
KalkulatorForm::~KalkulatorForm() {
    // Only a window still visible at destruction runs Closing and saves its position here; a
    // hidden window skips both.
    if (!isVisible()) return;
    Closing();
    position().Save();
}

// The name is both the object name and the key in figureLabels_. A second figure with the same
// name replaces the first in the hash.
ResultLabel* KalkulatorForm::AddFigure(const QString& name, QWidget* parent) {
    auto* label = new ResultLabel(parent);
    label->setObjectName(name);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    figureLabels_.insert(name, label);
    return label;
}

// run is moved into the slot lambda, so the action owns the callable. The commands_ key is the
// text without '&'; an item whose plain text is already a key replaces the earlier action there.
QAction* KalkulatorForm::AddMenuItem(QMenu* menu, const QString& text, std::function<void()> run,
                                     bool checkable) {
    QAction* action = menu->addAction(text);
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    commands_.insert(Plain(text), action);
    return action;
}

// QHash::value returns a null pointer for a text no command was registered under.
QAction* KalkulatorForm::Command(const QString& text) const { return commands_.value(Plain(text)); }

void KalkulatorForm::BuildMenus(QMenuBar* bar) {
    QMenu* view = bar->addMenu(QStringLiteral("Vis"));
    // Each view toggle flips its own setting, reapplies panel visibility through ShowPanels and
    // then recomputes the figures.
    QAction* average = AddMenuItem(
        view, QStringLiteral("Snitt"),
        [this] {
            settings_.averageShown = !settings_.averageShown;
            ShowPanels();
            Recompute();
        },
        true);
    QAction* vat = AddMenuItem(
        view, QStringLiteral("Mva"),
        [this] {
            settings_.vatShown = !settings_.vatShown;
            ShowPanels();
            Recompute();
        },
        true);
    QAction* calculation = AddMenuItem(
        view, QStringLiteral("Andre utregning"),
        [this] {
            settings_.calculationShown = !settings_.calculationShown;
            ShowPanels();
            Recompute();
        },
        true);
    view->addSeparator();
    QAction* fit = AddMenuItem(
        view, QStringLiteral("Juster vindu etter antall"),
        [this] {
            fitHeight_ = !fitHeight_;
            FitHeightToList();
        },
        true);
    // The on-top toggle is reapplied through ShowPanels and stored at once with StoreSettings,
    // with no recompute.
    QAction* onTop = AddMenuItem(
        view, QStringLiteral("Alltid øverst"),
        [this] {
            settings_.onTop = !settings_.onTop;
            ShowPanels();
            StoreSettings();
        },
        true);
    // The menu shows the panels' state when opened.
    connect(view, &QMenu::aboutToShow, this, [=, this] {
        average->setChecked(settings_.averageShown);
        vat->setChecked(settings_.vatShown);
        calculation->setChecked(settings_.calculationShown);
        fit->setChecked(fitHeight_);
        onTop->setChecked(settings_.onTop);
    });

    QMenu* list = bar->addMenu(QStringLiteral("Liste"));
    // Each list command changes the model entries_ and then calls ListChanged; none of them edits
    // the list widget directly.
    AddMenuItem(list, QStringLiteral("Merk alle"), [this] {
        entries_.CheckAll();
        ListChanged();
    });
    AddMenuItem(list, QStringLiteral("Merk ingen"), [this] {
        entries_.CheckNone();
        ListChanged();
    });
    AddMenuItem(list, QStringLiteral("Inverter listemerker"), [this] {
        entries_.InvertChecks();
        ListChanged();
    });
    AddMenuItem(list, QStringLiteral("Merk min og max"), [this] {
        entries_.UncheckMinAndMax();
        ListChanged();
    });
    list->addSeparator();
    AddMenuItem(list, QStringLiteral("Slett umerkede"), [this] {
        entries_.DeleteUnchecked();
        ListChanged();
    });
    AddMenuItem(list, QStringLiteral("Slett hele listen"), [this] {
        entries_.Clear();
        ListChanged();
    });
    list->addSeparator();
    QAction* microsoft = AddMenuItem(
        list, QStringLiteral("Microsoft Kalkulator modus"),
        [this] {
            // The mode is only flipped and stored; no figure is recomputed.
            settings_.microsoftMode = !settings_.microsoftMode;
            StoreSettings();
        },
        true);
    connect(list, &QMenu::aboutToShow, this,
            [=, this] { microsoft->setChecked(settings_.microsoftMode); });

    QMenu* help = bar->addMenu(QStringLiteral("Hjelp"));
    // Other windows are opened by their registered names, so these lambdas need no capture.
    AddMenuItem(help, QStringLiteral("Systeminformasjon"),
                [] { ShowWindow(QStringLiteral("SystemInfoForm")); });
    AddMenuItem(help, QStringLiteral("Oppdater direkte fra internett"),
                [] { ShowWindow(QStringLiteral("ProgramUpgrade")); });

    // Mini sits straight on the menu bar, not inside a menu. AddMenuItem takes a QMenu, so this
    // action is registered in commands_ by hand.
    miniAction_ = bar->addAction(QStringLiteral("Mini"));
    connect(miniAction_, &QAction::triggered, this, [this] { ToggleMini(); });
    commands_.insert(QStringLiteral("Mini"), miniAction_);
}

QWidget* KalkulatorForm::BuildButtonBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The '&' in each text makes a keyboard mnemonic on the button and is stripped for the
    // commands_ key ("Alle", "Inverter", "Lagre", "Hent", "Slett"). These actions are separate
    // from the menu items, even where the same code runs.
    const struct {
        const char* text;
        const char* hint;
        std::function<void()> run;
    } buttons[] = {
        {"&Alle", "Merk alle",
         [this] {
             entries_.CheckAll();
             ListChanged();
         }},
        {"&Inverter", "",
         [this] {
             entries_.InvertChecks();
             ListChanged();
         }},
        {"&Lagre", "", [this] { SaveList(); }},
        {"&Hent", "", [this] { FetchList(); }},
        {"&Slett", "Slett alle som ikke er merket",
         [this] {
             entries_.DeleteUnchecked();
             ListChanged();
         }},
    };
    for (const auto& b : buttons) {
        auto* action = new QAction(QString::fromUtf8(b.text), this);
        action->setToolTip(QString::fromUtf8(b.hint));
        // run is copied into the lambda because buttons is a local array that is gone once this
        // function returns.
        connect(action, &QAction::triggered, this, [run = b.run] { run(); });
        commands_.insert(Plain(QString::fromUtf8(b.text)), action);
        auto* button = new QPushButton(QString::fromUtf8(b.text), bar);
        button->setAutoDefault(false);
        // An empty hint string leaves the button without a tooltip.
        if (*b.hint) button->setToolTip(QString::fromUtf8(b.hint));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        row->addWidget(button);
    }
    return bar;
}

QFrame* KalkulatorForm::BuildAveragePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("averagePanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    // Each row pairs a caption with the figure name that Figure() later looks up.
    const char* rows[][2] = {
        {"Antall", "count"}, {"Snitt", "average"}, {"Kvadrat", "square"}, {"Kvadratrot", "root"}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row[0]), panel), r, 0);
        grid->addWidget(AddFigure(QString::fromLatin1(row[1]), panel), r, 1);
        ++r;
    }
    // Column 1 takes the spare width, so the figures fill the panel's right side.
    grid->setColumnStretch(1, 1);
    return panel;
}

QFrame* KalkulatorForm::BuildCalculationPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("calculationPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    kind_ = new QComboBox(panel);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->addItems({QStringLiteral("%"), QStringLiteral("/"), QStringLiteral("*")});
    // While applying_ is set, widget changes neither write back into settings_ nor trigger a
    // recompute.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (applying_) return;
        // qBound keeps the stored kind within the three items. A cleared combo reports index -1,
        // and that is stored as 0.
        settings_.kind = static_cast<CalculationKind>(qBound(0, index, 2));
        Recompute();
    });
    number_ = new QLineEdit(panel);
    number_->setObjectName(QStringLiteral("number"));
    number_->setAlignment(Qt::AlignRight);
    number_->setMaximumWidth(70);
    connect(number_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (applying_) return;
        // The number is kept as the raw field text, including empty or unparsable text.
        settings_.number = text;
        Recompute();
    });
    row->addWidget(kind_);
    row->addWidget(number_);
    row->addWidget(new QLabel(QStringLiteral("="), panel));
    row->addWidget(AddFigure(QStringLiteral("calculation"), panel), 1);
    return panel;
}

QFrame* KalkulatorForm::BuildVatPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("vatPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setToolTip(QStringLiteral("Dobbelklikk for å hente et tall til utklippstavlen."));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("mva"), panel), 0, 0);
    ResultLabel* vat = AddFigure(QStringLiteral("vat"), panel);
    connect(vat, &ResultLabel::doubleClicked, this, [this] { CopyFigure(QStringLiteral("vat")); });
    grid->addWidget(vat, 0, 1);
    // The caption is a ResultLabel made without AddFigure, so it keeps the default font, is
    // left-aligned and shows an arrow cursor. It is filed under its name by hand, and a
    // double-click on it copies the counterpart value, just as the value label does.
    auto* caption = new ResultLabel(panel);
    caption->setObjectName(QStringLiteral("counterpartCaption"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setCursor(Qt::ArrowCursor);
    figureLabels_.insert(QStringLiteral("counterpartCaption"), caption);
    connect(caption, &ResultLabel::doubleClicked, this,
            [this] { CopyFigure(QStringLiteral("counterpart")); });
    grid->addWidget(caption, 1, 0);
    ResultLabel* counterpart = AddFigure(QStringLiteral("counterpart"), panel);
    connect(counterpart, &ResultLabel::doubleClicked, this,
            [this] { CopyFigure(QStringLiteral("counterpart")); });
    grid->addWidget(counterpart, 1, 1);
    vatIncluded_ = new QCheckBox(QStringLiteral("mva er inkludert i sum"), panel);
    vatIncluded_->setObjectName(QStringLiteral("vatIncluded"));
    connect(vatIncluded_, &QCheckBox::toggled, this, [this](bool on) {
        if (applying_) return;
        settings_.vatIncluded = on;
        Recompute();
    });
    // The checkbox spans both grid columns, below the two figure rows.
    grid->addWidget(vatIncluded_, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* KalkulatorForm::AveragePanel() const { return averagePanel_; }
QWidget* KalkulatorForm::CalculationPanel() const { return calculationPanel_; }
QWidget* KalkulatorForm::VatPanel() const { return vatPanel_; }

}  // namespace tools_ui
