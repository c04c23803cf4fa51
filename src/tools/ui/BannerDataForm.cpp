// The banner window.
#include "tools/ui/BannerDataForm.h"

#include <QAction>
#include <QFormLayout>
#include <QShowEvent>
#include <QToolButton>

#include "data/DataModule.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/WindowRegistry.h"
#include "tools/ui/PanelCaptions.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace ui;

namespace tools_ui {

namespace {
// The width is applied with setFixedWidth, so the user cannot widen the window.
constexpr int kWidth = 473;
}

BannerDataForm::BannerDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("BannerDataForm"), QStringLiteral("Reklame"),
                       DM().BannerTable(), parent) {
    // Qt::CTRL is a modifier value. It is cast to a key so it can be or-ed with a key into a
    // QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setShortcut(QKeySequence(ctrl | Qt::Key_N));
    Command(QStringLiteral("Lagre"))->setShortcut(QKeySequence(ctrl | Qt::Key_S));
    Command(QStringLiteral("Avbryt"))->setShortcut(QKeySequence(ctrl | Qt::Key_Z));
    // Deleting is left out of this window's commands; the banner list offers "Slett" instead.
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    AddToolButton(commands().Add(QStringLiteral("Hovedmeny"), QStringLiteral("Hovedmeny"),
                                 QKeySequence(Qt::Key_F10),
                                 [] { ShowWindow(QStringLiteral("MainWindow")); }));
    // All three panels go to AlignPanelCaptions together, before SetPanels hands them to the base.
    const std::vector<QWidget*> panels{BuildBasicPanel(), BuildStringsPanel(), BuildNotesPanel()};
    AlignPanelCaptions(panels);
    SetPanels(panels);
    setFixedWidth(kWidth);
    // Showing the window by name first opens BannerTable if it is closed, using the same flags as
    // the list's OpenForNew. This lets the window work even when it is reached before the list has
    // opened the table.
    RegisterByName([this](const QString&) {
        Table& banners = DM().BannerTable();
        if (!banners.IsActive()) DM().OpenTableWithRights(banners, false, false);
        show();
        raise();
        activateWindow();
    });
}

BannerDataForm::~BannerDataForm() = default;

QWidget* BannerDataForm::BuildBasicPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Bildenavn:"), TextEdit(QStringLiteral("object_name"), panel));
    form->addRow(QStringLiteral("Bildefil:"), TextEdit(QStringLiteral("picture"), panel));
    form->addRow(QStringLiteral("BildeURL:"), TextEdit(QStringLiteral("object_url"), panel));
    form->addRow(QStringLiteral("Vis fra dato:"), DateEdit(QStringLiteral("time_from"), panel));
    form->addRow(QStringLiteral("Vis til dato:"), DateEdit(QStringLiteral("time_to"), panel));
    // The combo is kept in company_ because its entries are refilled each time the window is
    // shown.
    company_ = new DbTextCombo(&dataset(), QStringLiteral("companyname"), true, panel);
    company_->setObjectName(QStringLiteral("companyname"));
    form->addRow(QStringLiteral("Firma:"), company_);
    form->addRow(QStringLiteral("Horisontal posisjon:"),
                 NumberEdit(QStringLiteral("position"), panel, false));
    form->addRow(QStringLiteral("Sortering:"),
                 NumberEdit(QStringLiteral("show_order"), panel, false));
    auto* published =
        new DbCheckBox(QStringLiteral("Publisert"), &dataset(), QStringLiteral("rwx_all"), panel);
    published->setObjectName(QStringLiteral("rwx_all"));
    published->SetValues(QStringLiteral("5"), QStringLiteral("0"));
    form->addRow(QString(), published);
    return panel;
}

QWidget* BannerDataForm::BuildStringsPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Browserstreng:"), TextEdit(QStringLiteral("browserstr"), panel));
    form->addRow(QStringLiteral("IP-streng:"), TextEdit(QStringLiteral("ipstring"), panel));
    return panel;
}

QWidget* BannerDataForm::BuildNotesPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    // A memo is used here rather than a line edit, and its minimum height keeps a few lines of
    // notes visible.
    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(70);
    form->addRow(QStringLiteral("Notat:"), notes);
    return panel;
}

// The company names the drop-down offers.
void BannerDataForm::FillCompanyNames() {
    // The lookup is opened on demand and the result of Open is discarded. If the open fails, the
    // drop-down gets an empty list instead of the window being stopped.
    Query& companies = DM().LookupQuery(Lookup::Companies);
    if (!companies.IsActive()) static_cast<void>(companies.Open());
    QStringList names;
    if (companies.IsActive())
        for (int i = 0; i < companies.RecordCount(); ++i)
            names << companies.TextAt(i, QStringLiteral("companyname"));
    company_->SetEntries(names);
}

void BannerDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore from minimised.
    // Only the program's own show refills the company names and the caption, so the names pick up
    // companies changed since the last show.
    if (event->spontaneous()) return;
    FillCompanyNames();
    UpdateCaption();
}

}  // namespace tools_ui
