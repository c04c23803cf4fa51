// The TFM code window: its layout and commands, on the TFM rules.
#include "assets/ui/TfmForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "assets/MarkingList.h"
#include "assets/TfmCode.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "frame/Folders.h"
#include "frame/Prompter.h"
#include "frame/TextChoosers.h"
#include "tools/WebAddress.h"

using namespace frame;
using namespace assets;
using namespace tools;

namespace assets_ui {

namespace {
// One name serves as the WindowBase name, the by-name registration and the text-chooser key. The
// destructor unregisters the chooser with this same key, so the three uses must stay equal.
const QString kWindowName = QStringLiteral("TFMForm");
// ReadSettings and WriteSettings select this config section before they touch the remembered texts
// and the last search text.
const QString kSection = QStringLiteral("TFM");
// The publisher's page on the marking system.
const QString kPublisherAddress = QStringLiteral("https://www.statsbygg.no/");

// NoInsert means typed text is never added as a new entry, so the entries come only from the list
// files or the fixed lists. An editable combo still keeps typed text as its current text.
QComboBox* Chooser(const QString& name, bool editable, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(24);
    combo->setMinimumWidth(240);
    return combo;
}

// Replaces the entries; the typed text stays as it was.
void SetEntries(QComboBox* combo, const QStringList& entries) {
    const QString text = combo->currentText();
    // Signals are blocked so that clearing and refilling does not fire editTextChanged. That would
    // recompose the code and run FixSystem on the empty text left in between. The previous blocked
    // state is restored rather than forced off.
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItems(entries);
    if (combo->isEditable()) {
        // Index -1 keeps the first new entry from becoming current. The saved text is then put
        // back as the edit text.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    combo->blockSignals(blocked);
}

// The copy keeps the combo's order, so an index into the result is also a combo index. FixSystem
// and the searches pass such indexes straight to setCurrentIndex.
QStringList EntriesOf(const QComboBox* combo) {
    QStringList entries;
    entries.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

QPushButton* Button(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // In a QDialog, push buttons are auto-default unless told otherwise. Turning that off keeps
    // Enter in a field from clicking some button of the window.
    button->setAutoDefault(false);
    return button;
}

QPushButton* SmallButton(const QString& text, const QString& name, const QString& tip,
                         QWidget* parent) {
    QPushButton* button = Button(text, name, parent);
    button->setToolTip(tip);
    // The width fits the caption plus 24 pixels of margin, so "..." and "+" stay narrow beside the
    // wide fields.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(text) + 24);
    return button;
}
}  // namespace

TfmForm::TfmForm(QWidget* parent) : WindowBase(kWindowName, parent) {
    setWindowTitle(QStringLiteral("Sevrante TFM-system   1.03"));
    SetOnlyPos(true);
    // Missing list files are written before anything reads them. LoadTFM in showEvent fills a
    // combo only from a file that exists.
    WriteMissingTfmLists();
    BuildLayout();
    setFixedSize(880, 582);
    // The argument "hent" runs the modal chooser instead. Any other argument shows the window
    // modeless with "Hent" hidden, so it can only be closed by rejecting and no code is handed
    // back.
    RegisterByName([this](const QString& argument) {
        if (argument == u"hent") {
            ChooseCode();
            return;
        }
        fetch_->hide();
        show();
        raise();
        activateWindow();
    });
    // The chooser ignores its argument and returns ChooseCode's result: nullopt when the window
    // closed without "Hent".
    RegisterTextChooser(kWindowName, this, [this](const QString&) { return ChooseCode(); });
}

// Unregisters with the same key and the same pointer the constructor registered, so only this
// window's chooser is removed.
TfmForm::~TfmForm() { UnregisterTextChooser(kWindowName, this); }

// Builds two columns, then wires the signals. The left column holds the fields with their buttons
// and the code; the right holds the marking list with its buttons. Every field's change signal
// leads to LokaliseringChange, which recomposes the code label.
void TfmForm::BuildLayout() {
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call fills the next grid row: the caption in column 0, and the field with its trailing
    // widgets in column 1. The buddy lets the caption's mnemonic focus the field.
    auto addRow = [&](const QString& caption, QWidget* field, std::vector<QWidget*> after = {}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        // The field and its buttons side by side: a short field leaves the rest empty.
        auto* line = new QHBoxLayout;
        // Combos take the spare width with stretch 1. The number fields get 0 and a trailing
        // stretch instead, so their buttons sit right beside them.
        line->addWidget(field, qobject_cast<QComboBox*>(field) ? 1 : 0);
        for (QWidget* w : after) line->addWidget(w);
        if (!qobject_cast<QComboBox*>(field)) line->addStretch(1);
        grid->addLayout(line, row, 1);
        ++row;
    };
    // Each list's button is named "edit-" plus the list's file name, so the names differ. The list
    // is captured by value, so each button edits its own file.
    auto editButton = [this](TfmList list) {
        QPushButton* b =
            SmallButton(QStringLiteral("..."), QStringLiteral("edit-") + TfmListFileName(list),
                        QStringLiteral("Rediger listen"), this);
        connect(b, &QPushButton::clicked, this, [this, list] { EditList(list); });
        return b;
    };
    auto plusButton = [this](QLineEdit* field, const QString& name) {
        QPushButton* b =
            SmallButton(QStringLiteral("+"), name, QStringLiteral("Neste nummer"), this);
        connect(b, &QPushButton::clicked, this, [this, field] { StepRunningNumber(field); });
        return b;
    };
    auto numberField = [this](const QString& name, const QString& text) {
        auto* field = new QLineEdit(text, this);
        field->setObjectName(name);
        field->setMaximumWidth(120);
        // Any edit of a running number or the unique id recomposes the code at once.
        connect(field, &QLineEdit::textChanged, this, [this] { LokaliseringChange(); });
        return field;
    };

    // Five combos are editable so free text can be typed, and LoadTFM fills them. Main group and
    // component class are fixed lists filled once here, and LoadTFM never touches them.
    location_ = Chooser(QStringLiteral("location"), true, this);
    mainGroup_ = Chooser(QStringLiteral("mainGroup"), false, this);
    mainGroup_->addItems(TfmMainGroups());
    subGroup_ = Chooser(QStringLiteral("subGroup"), true, this);
    system_ = Chooser(QStringLiteral("system"), true, this);
    class_ = Chooser(QStringLiteral("componentClass"), false, this);
    class_->addItems(TfmComponentClasses());
    product_ = Chooser(QStringLiteral("product"), true, this);
    text_ = Chooser(QStringLiteral("text"), true, this);
    // Both running numbers start at "01"; the unique id starts empty.
    runningNumber_ = numberField(QStringLiteral("runningNumber"), QStringLiteral("01"));
    typeNumber_ = numberField(QStringLiteral("typeNumber"), QStringLiteral("01"));
    uniqueId_ = numberField(QStringLiteral("uniqueId"), QString());
    typeUnique_ = new QCheckBox(QStringLiteral("TYPE-unikt"), this);
    typeUnique_->setObjectName(QStringLiteral("typeUnique"));

    QPushButton* systemSearch = SmallButton(QStringLiteral("Søk"), QStringLiteral("systemSearch"),
                                            QStringLiteral("Søk etter system"), this);
    systemNext_ = SmallButton(QStringLiteral("Neste"), QStringLiteral("systemNext"),
                              QStringLiteral("Søk videre"), this);
    QPushButton* productSearch = SmallButton(QStringLiteral("Søk"), QStringLiteral("productSearch"),
                                             QStringLiteral("Søk etter produkt"), this);
    productNext_ = SmallButton(QStringLiteral("Neste"), QStringLiteral("productNext"),
                               QStringLiteral("Søk videre"), this);
    // The "Neste" buttons stay disabled until a search has run. Search enables them and nothing
    // disables them again.
    systemNext_->setEnabled(false);
    productNext_->setEnabled(false);

    addRow(QStringLiteral("Lokalisering:"), location_, {editButton(TfmList::Location)});
    addRow(QStringLiteral("Hovedgruppe:"), mainGroup_);
    addRow(QStringLiteral("Systemgruppe:"), subGroup_);
    addRow(QStringLiteral("System:"), system_,
           {editButton(TfmList::System), systemSearch, systemNext_});
    addRow(QStringLiteral("Løpenummer:"), runningNumber_,
           {plusButton(runningNumber_, QStringLiteral("runningNumberPlus"))});
    addRow(QStringLiteral("Komponentklasse:"), class_);
    addRow(QStringLiteral("Produkt:"), product_,
           {editButton(TfmList::Product), productSearch, productNext_});
    addRow(QStringLiteral("Løpenummer (type):"), typeNumber_,
           {plusButton(typeNumber_, QStringLiteral("typeNumberPlus"))});
    addRow(QStringLiteral("Unikt ID-nr."), uniqueId_,
           {plusButton(uniqueId_, QStringLiteral("uniqueIdPlus")), typeUnique_});
    addRow(QStringLiteral("Tekst:"), text_, {editButton(TfmList::Text)});
    grid->setColumnStretch(1, 1);

    // The code is shown at double point size, bold, and selectable by mouse, so part of it can be
    // copied by hand.
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("code"));
    QFont big = code_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    code_->setFont(big);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chosenText_ = new QLabel(this);
    chosenText_->setObjectName(QStringLiteral("chosenText"));
    chosenText_->setWordWrap(true);

    auto* publication = new QLabel(
        QStringLiteral("<a href=\"%1\">TFM - TverrFaglig Merkesystem, PA 0802, Statsbygg</a>")
            .arg(kPublisherAddress),
        this);
    publication->setObjectName(QStringLiteral("publication"));
    // The label does not open links itself. activation hands the address to OpenWebAddress.
    connect(publication, &QLabel::linkActivated, this,
            [](const QString& address) { OpenWebAddress(address); });

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addSpacing(8);
    left->addWidget(code_);
    left->addWidget(chosenText_);
    // The stretch pushes the publication line to the bottom of the left column.
    left->addStretch(1);
    left->addWidget(publication);

    markingList_ = new QListWidget(this);
    markingList_->setObjectName(QStringLiteral("markingList"));
    // The filter lets Delete remove the current marking line; see eventFilter.
    markingList_->installEventFilter(this);
    QPushButton* add = Button(QStringLiteral("Legg til liste"), QStringLiteral("add"), this);
    fetchFromList_ =
        Button(QStringLiteral("Hent fra liste"), QStringLiteral("fetchFromList"), this);
    // "Hent fra liste" starts disabled. The currentRowChanged connection below enables it only
    // while a row is current.
    fetchFromList_->setEnabled(false);
    QPushButton* save = Button(QStringLiteral("Lagre"), QStringLiteral("save"), this);
    QPushButton* open = Button(QStringLiteral("Åpne"), QStringLiteral("open"), this);
    QPushButton* copy =
        Button(QStringLiteral("Kopier til utklippstavlen"), QStringLiteral("copy"), this);
    fetch_ = Button(QStringLiteral("Hent"), QStringLiteral("fetch"), this);
    // "Hent" stays hidden except during ChooseCode's modal run.
    fetch_->hide();
    QPushButton* close = Button(QStringLiteral("Lukk"), QStringLiteral("close"), this);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(fetchFromList_);
    listButtons->addWidget(save);
    listButtons->addWidget(open);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Merkeliste:"), this));
    right->addWidget(markingList_, 1);
    right->addLayout(listButtons);
    right->addWidget(copy);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(fetch_);
    closeRow->addWidget(close);
    right->addLayout(closeRow);

    auto* columns = new QHBoxLayout(this);
    // The columns share the width 3 to 2.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Editing location, product or text recomposes the code. Editing the system also runs
    // FixSystem, which moves the group choosers to match the typed system and product.
    for (QComboBox* combo : {location_, product_, text_})
        connect(combo, &QComboBox::editTextChanged, this, [this] { LokaliseringChange(); });
    connect(system_, &QComboBox::editTextChanged, this, [this] {
        LokaliseringChange();
        FixSystem();
    });
    connect(typeUnique_, &QCheckBox::toggled, this, [this] { LokaliseringChange(); });
    // activated fires only on a user's choice, not on setCurrentIndex. So FixSystem moving
    // mainGroup_ or class_ does not narrow and clear the dependent lists.
    connect(mainGroup_, &QComboBox::activated, this, &TfmForm::MainGroupChosen);
    connect(subGroup_, &QComboBox::activated, this, &TfmForm::SubGroupChosen);
    connect(class_, &QComboBox::activated, this, &TfmForm::ClassChosen);
    // Choosing a location, system or product moves focus to the next field to fill. The target
    // widget is the context object, so each connection ends with that widget.
    connect(location_, &QComboBox::activated, mainGroup_, [this] { mainGroup_->setFocus(); });
    connect(system_, &QComboBox::activated, runningNumber_, [this] { runningNumber_->setFocus(); });
    connect(product_, &QComboBox::activated, typeNumber_, [this] { typeNumber_->setFocus(); });
    connect(systemSearch, &QPushButton::clicked, this, &TfmForm::SearchSystem);
    connect(systemNext_, &QPushButton::clicked, this, &TfmForm::SearchSystemNext);
    connect(productSearch, &QPushButton::clicked, this, &TfmForm::SearchProduct);
    connect(productNext_, &QPushButton::clicked, this, &TfmForm::SearchProductNext);
    connect(add, &QPushButton::clicked, this, &TfmForm::AddToMarkingList);
    connect(fetchFromList_, &QPushButton::clicked, this, &TfmForm::FetchFromMarkingList);
    connect(save, &QPushButton::clicked, this, &TfmForm::SaveMarkingList);
    connect(open, &QPushButton::clicked, this, &TfmForm::OpenMarkingList);
    connect(copy, &QPushButton::clicked, this, &TfmForm::CopyToClipboard);
    // "Hent" accepts and "Lukk" rejects, and ChooseCode hands back the code only on accept.
    connect(fetch_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(markingList_, &QListWidget::currentRowChanged, this,
            [this](int row) { fetchFromList_->setEnabled(row >= 0); });
}

std::optional<QString> TfmForm::ChooseCode() {
    // A modeless showing is hidden first, so exec starts a fresh modal run. That hide writes the
    // settings, and exec's show reads them back through the events below.
    if (isVisible()) hide();
    fetch_->show();
    const int result = exec();
    fetch_->hide();
    // Only "Hent" accepts. "Lukk", Escape or closing the window gives nullopt.
    if (result != QDialog::Accepted) return std::nullopt;
    return Code();
}

QComboBox* TfmForm::ComboOf(TfmList list) const {
    switch (list) {
        case TfmList::Location:
            return location_;
        case TfmList::SystemGroup:
            return subGroup_;
        case TfmList::System:
            return system_;
        case TfmList::Product:
            return product_;
        case TfmList::Text:
            return text_;
    }
    // Reached only for a value outside the five listed cases.
    return nullptr;
}

// Refills each list combo from its file and keeps the typed text; a missing file leaves that combo
// as it was. Searches, fetches and list edits call this so they see the whole files again, undoing
// earlier narrowing.
void TfmForm::LoadTFM() {
    for (TfmList list : kTfmLists) {
        const QString path = TfmListPath(list);
        if (QFileInfo::exists(path)) SetEntries(ComboOf(list), ReadTfmListFile(path));
    }
}

// The code is whatever the label shows. It is normally composed, but FetchFromMarkingList sets it
// to a stored line's code directly.
QString TfmForm::Code() const { return code_->text(); }

QString TfmForm::ChosenText() const { return chosenText_->text(); }

void TfmForm::LokaliseringChange() {
    // While composing_ is set the fields are being filled one by one. Each fill returns here at
    // once, and the filler calls this once at the end.
    if (composing_) return;
    chosenText_->setText(text_->currentText());
    TfmCodeParts parts;
    parts.location = location_->currentText();
    parts.system = system_->currentText();
    parts.runningNumber = runningNumber_->text();
    parts.product = product_->currentText();
    parts.typeNumber = typeNumber_->text();
    parts.uniqueId = uniqueId_->text();
    parts.typeUnique = typeUnique_->isChecked();
    // ComposeTfmCode builds the code from the field texts as they stand, including empty ones.
    code_->setText(ComposeTfmCode(parts));
}

void TfmForm::FixSystem() {
    // MatchTfmGroups gets the entries of all three group choosers and returns an index for each,
    // negative where nothing matches. Only choosers with a match change; the others keep their
    // choice.
    const TfmGroupChoice choice =
        MatchTfmGroups(EntriesOf(mainGroup_), EntriesOf(subGroup_), EntriesOf(class_),
                       system_->currentText(), product_->currentText());
    if (choice.mainGroup >= 0) mainGroup_->setCurrentIndex(choice.mainGroup);
    if (choice.subGroup >= 0) {
        const bool blocked = subGroup_->blockSignals(true);
        subGroup_->setCurrentIndex(choice.subGroup);
        subGroup_->blockSignals(blocked);
    }
    if (choice.componentClass >= 0) class_->setCurrentIndex(choice.componentClass);
}

void TfmForm::MainGroupChosen(int index) {
    if (index < 0) return;
    // Reads the full file rather than the combo, since the combo may hold only an earlier narrowed
    // set. The sub groups become the entries beginning as the chosen main group, the typed text is
    // cleared, and focus moves on.
    const QStringList all = ReadTfmListFile(TfmListPath(TfmList::SystemGroup));
    SetEntries(subGroup_, EntriesStartingAs(all, mainGroup_->itemText(index), 1));
    subGroup_->setEditText(QString());
    subGroup_->setFocus();
}

void TfmForm::SubGroupChosen(int index) {
    if (index < 0) return;
    const QStringList all = ReadTfmListFile(TfmListPath(TfmList::System));
    // Same narrowing one level down: the systems become those beginning as the chosen sub group.
    SetEntries(system_, EntriesStartingAs(all, subGroup_->itemText(index), 2));
    system_->setEditText(QString());
    system_->setFocus();
}

void TfmForm::ClassChosen(int index) {
    if (index < 0) return;
    const QStringList all = ReadTfmListFile(TfmListPath(TfmList::Product));
    // The products become those beginning as the chosen component class.
    SetEntries(product_, EntriesStartingAs(all, class_->itemText(index), 1));
    product_->setEditText(QString());
    product_->setFocus();
}

void TfmForm::Search(QComboBox* list, QPushButton* next) {
    const QString prompt = list == system_ ? QStringLiteral("Søk etter system ..")
                                           : QStringLiteral("Søk etter produkt ..");
    const QString answer = AskInput(prompt, lastSearch_);
    // An empty answer leaves the lists, indexes and buttons as they were.
    if (answer.isEmpty()) return;
    // Reloading first undoes any narrowing, so the search covers the whole file. The text is
    // upper-cased and kept for "Neste" and for the settings.
    LoadTFM();
    lastSearch_ = answer.toUpper();
    // Each list keeps its own hit index. A miss stores -1, so a later "Neste" searches from 0.
    int& at = list == system_ ? systemSearchAt_ : productSearchAt_;
    at = FindTfmEntry(EntriesOf(list), lastSearch_);
    if (at >= 0) list->setCurrentIndex(at);
    FixSystem();
    // "Neste" is enabled even when nothing was found.
    next->setEnabled(true);
    LokaliseringChange();
}

void TfmForm::SearchNext(QComboBox* list, QPushButton* next) {
    (void)next;
    // The search text is shared by both lists, so "Neste" on products may use a text last searched
    // under "System:", or one restored from the settings.
    if (lastSearch_.isEmpty()) return;
    int& at = list == system_ ? systemSearchAt_ : productSearchAt_;
    // Searches from just past the last hit: a hit at 3 searches from 4. A miss leaves the index
    // and selection unchanged, so pressing again repeats the miss.
    const int hit = FindTfmEntry(EntriesOf(list), lastSearch_, at + 1);
    if (hit < 0) return;
    at = hit;
    list->setCurrentIndex(hit);
    FixSystem();
    LokaliseringChange();
}

void TfmForm::StepRunningNumber(QLineEdit* field) {
    // On failure the error is shown and the field keeps its text. On success setText fires
    // textChanged, which recomposes the code.
    const Result<QString> next = NextRunningNumber(field->text());
    if (!next) {
        ShowError(next.error().text);
        return;
    }
    field->setText(*next);
}

// Adds the code and text as shown; an identical line may be added more than once.
void TfmForm::AddToMarkingList() { markingList_->addItem(MarkingLine(Code(), ChosenText())); }

void TfmForm::SaveMarkingList() {
    const QString path = ChooseSaveFile(QStringLiteral("Lagre merkeliste"), MarkingListProposal(),
                                        MarkingListFilter());
    // An empty path means the save dialog was cancelled. The lines are written in list order as
    // shown.
    if (path.isEmpty()) return;
    QStringList lines;
    for (int i = 0; i < markingList_->count(); ++i) lines << markingList_->item(i)->text();
    assets::SaveMarkingList(path, lines);
}

void TfmForm::OpenMarkingList() {
    const QString path =
        ChooseOpenFile(QStringLiteral("Åpne merkeliste"), sevrantepath(QStringLiteral("data\\tfm")),
                       MarkingListFilter());
    if (path.isEmpty()) return;
    const auto [read, lines] = assets::OpenMarkingList(path);
    // A failed read leaves the current list untouched; a successful one replaces it entirely.
    if (!read) return;
    markingList_->clear();
    markingList_->addItems(lines);
}

void TfmForm::FetchFromMarkingList() {
    QListWidgetItem* item = markingList_->currentItem();
    if (!item) return;
    // Reloads the lists, then splits the line into code and text, and the code into its parts. The
    // fields are filled with composing_ set, so the code is composed only once.
    LoadTFM();
    const auto [lineCode, lineText] = SplitMarkingLine(item->text());
    const TfmCodeParts parts = TakeApartTfmCode(lineCode);
    composing_ = true;
    text_->setEditText(lineText);
    location_->setEditText(parts.location);
    system_->setEditText(parts.system);
    runningNumber_->setText(parts.runningNumber);
    product_->setEditText(parts.product);
    // The suffix came back in the component's running number.
    typeNumber_->setText(parts.typeNumber);
    // The stored code carries no unique id or TYPE-unikt mark, so these two are reset rather than
    // left from before.
    uniqueId_->clear();
    typeUnique_->setChecked(false);
    composing_ = false;
    LokaliseringChange();
    // The composed code is replaced with the stored one, so the label shows the line exactly.
    // FixSystem afterwards only moves group choosers, none of which recomposes.
    code_->setText(lineCode);
    FixSystem();
}

void TfmForm::CopyToClipboard() { QApplication::clipboard()->setText(Code()); }

void TfmForm::EditList(TfmList list) {
    const QString path = TfmListPath(list);
    // Asks the shell to open an existing file, then reloads the lists right away.
    if (QFileInfo::exists(path)) ShellOpen(path);
    LoadTFM();
}

void TfmForm::ReadSettings() {
    ConfigStore& config = Ctx().config();
    config.SelectSection(kSection);
    // composing_ holds off recomposing until all four texts are in; showEvent recomposes
    // afterwards. ResetSection clears the section choice on the shared config.
    composing_ = true;
    location_->setEditText(config.ReadIniString(QStringLiteral("Lokalisering")));
    system_->setEditText(config.ReadIniString(QStringLiteral("System")));
    product_->setEditText(config.ReadIniString(QStringLiteral("Produkt")));
    text_->setEditText(config.ReadIniString(QStringLiteral("Tekst")));
    lastSearch_ = config.ReadIniString(QStringLiteral("SisteLet"));
    composing_ = false;
    config.ResetSection();
}

void TfmForm::WriteSettings() {
    ConfigStore& config = Ctx().config();
    // Stores the four typed texts and the last search text. The selections of the other choosers
    // and the number fields are not kept.
    config.SelectSection(kSection);
    config.WriteIniString(QStringLiteral("Lokalisering"), location_->currentText());
    config.WriteIniString(QStringLiteral("System"), system_->currentText());
    config.WriteIniString(QStringLiteral("Produkt"), product_->currentText());
    config.WriteIniString(QStringLiteral("Tekst"), text_->currentText());
    config.WriteIniString(QStringLiteral("SisteLet"), lastSearch_);
    config.ResetSection();
}

void TfmForm::showEvent(QShowEvent* event) {
    WindowBase::showEvent(event);
    // Only a show made by the program reloads; one from the window system, such as restoring a
    // minimised window, returns here and keeps the typed text. Lists come first, then the saved
    // texts, then the code, then group choosers matching the restored system.
    if (event->spontaneous()) return;
    LoadTFM();
    ReadSettings();
    LokaliseringChange();
    FixSystem();
}

void TfmForm::hideEvent(QHideEvent* event) {
    // Only a hide made by the program writes the settings. That includes "Hent", "Lukk" and the
    // hide in ChooseCode.
    if (!event->spontaneous()) WriteSettings();
    WindowBase::hideEvent(event);
}

bool TfmForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == markingList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // With no current row, takeItem(-1) returns nullptr and the delete does nothing. The key
        // is eaten either way.
        delete markingList_->takeItem(markingList_->currentRow());
        return true;
    }
    return WindowBase::eventFilter(watched, event);
}

}  // namespace assets_ui
