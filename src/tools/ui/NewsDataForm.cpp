// The news window.
#include "tools/ui/NewsDataForm.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>

#include "data/DataModule.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/Prompter.h"
#include "tools/PictureAddress.h"
#include "tools/ui/PanelCaptions.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace ui;
using namespace tools;

namespace tools_ui {

namespace {
// The fixed window width applied in the constructor.
constexpr int kWidth = 514;
}

NewsDataForm::NewsDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("NewsDataForm"), QStringLiteral("Nyhet"), DM().NewsTable(),
                       parent) {
    // The base class's new-record command is relabelled for news, in both its text and its icon
    // text.
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny nyhet"));
    add->setIconText(QStringLiteral("Ny nyhet"));
    // The base class's delete command is left out of this window.
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    // Both panels are built first so AlignPanelCaptions can see them together before SetPanels
    // takes them.
    const std::vector<QWidget*> panels{BuildBasicPanel(), BuildMorePanel()};
    AlignPanelCaptions(panels);
    SetPanels(panels);
    setFixedWidth(kWidth);
    // Showing by name opens the news table first if it is not already active, then shows the
    // window and brings it forward. The name argument is ignored.
    RegisterByName([this](const QString&) {
        Table& news = DM().NewsTable();
        if (!news.IsActive()) DM().OpenTableWithRights(news, false, false);
        show();
        raise();
        activateWindow();
    });
}

NewsDataForm::~NewsDataForm() = default;

QWidget* NewsDataForm::BuildBasicPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Dato:"), DateEdit(QStringLiteral("newsdate"), panel));
    form->addRow(QStringLiteral("Forfatter:"),
                 LookupCombo(QStringLiteral("author"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("initials"), panel));
    form->addRow(QStringLiteral("Overskrift:"), TextEdit(QStringLiteral("header"), panel));
    auto* text = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    text->setObjectName(QStringLiteral("object_text"));
    text->setMinimumHeight(90);
    form->addRow(QStringLiteral("Tekst:"), text);
    QToolButton* browse = SmallButton(QStringLiteral("choosePicture"), QStringLiteral("..."),
                                      QStringLiteral("Velg bildefil"), panel);
    connect(browse, &QToolButton::clicked, this, [this] { ChoosePicture(); });
    form->addRow(QStringLiteral("Bilde:"),
                 FieldWithButton(TextEdit(QStringLiteral("picture"), panel), browse));
    form->addRow(QStringLiteral("Kategori:"), TextEdit(QStringLiteral("category"), panel));
    auto* boxes = new QHBoxLayout;
    auto* published =
        new DbCheckBox(QStringLiteral("Publisert"), &dataset(), QStringLiteral("rwx_all"), panel);
    published->setObjectName(QStringLiteral("rwx_all"));
    // Each checkbox is bound to its own field, with its own pair of stored values.
    published->SetValues(QStringLiteral("5"), QStringLiteral("0"));
    auto* history =
        new DbCheckBox(QStringLiteral("Historie"), &dataset(), QStringLiteral("status"), panel);
    history->setObjectName(QStringLiteral("status"));
    history->SetValues(QStringLiteral("10"), QStringLiteral("1"));
    boxes->addWidget(published);
    boxes->addWidget(history);
    boxes->addStretch();
    // The row has an empty caption; the stretch keeps the two checkboxes packed at its left.
    form->addRow(QString(), boxes);
    return panel;
}

QWidget* NewsDataForm::BuildMorePanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    auto* more = new DbMemo(&dataset(), QStringLiteral("moretext"), panel);
    more->setObjectName(QStringLiteral("moretext"));
    more->setMinimumHeight(90);
    form->addRow(QStringLiteral("Mer tekst:"), more);
    form->addRow(QStringLiteral("Emne:"), TextEdit(QStringLiteral("topic"), panel));
    form->addRow(QStringLiteral("Fra dato:"), DateEdit(QStringLiteral("starttime"), panel));
    form->addRow(QStringLiteral("Til dato:"), DateEdit(QStringLiteral("stopptime"), panel));
    return panel;
}

// The start folder comes from the DOC_LOCAL ini setting. The result is false on a cancelled dialog
// or when PictureWebAddress finds no address for the file. Otherwise it is true only if the
// picture field exists and accepts the address, and the address, not the local path, is written
// into the field.
bool NewsDataForm::ChoosePicture() {
    const QString start = Ctx().config().ReadIniString(QStringLiteral("DOC_LOCAL"));
    const QString file =
        ChooseOpenFile(QStringLiteral("Bilde"), start,
                       QStringLiteral("Bilder (*.jpg *.jpeg *.png *.gif *.bmp);;Alle filer (*)"));
    if (file.isEmpty()) return false;
    const std::optional<QString> address = PictureWebAddress(file);
    if (!address) return false;
    auto* picture = Field<DbLineEdit>(QStringLiteral("picture"));
    return picture && picture->SetUserText(*address);
}

void NewsDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they skip the refresh below, which runs only for programmatic shows.
    if (event->spontaneous()) return;
    Query& users = DM().LookupQuery(Lookup::Users);
    // The Users lookup query feeds the author combo; it is opened on demand, and a failed open is
    // ignored.
    if (!users.IsActive()) static_cast<void>(users.Open());
    UpdateCaption();
}

}  // namespace tools_ui
