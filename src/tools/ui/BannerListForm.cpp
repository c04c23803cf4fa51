// The banner list and its commands.
#include "tools/ui/BannerListForm.h"

#include <QAction>
#include <QShowEvent>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "tools/ListFilters.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace tools;

namespace tools_ui {

namespace {
// The table is looked up on each call rather than kept, so every command acts on the data module's
// current table.
Table& Banners() { return DM().BannerTable(); }
}  // namespace

// Each column gives a field, a heading and, for the dates, a display format.
BannerListForm::BannerListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("BannerListForm"), DM().BannerTable(),
                     {{"time_from", "Fra", "dd.MM.yyyy"},
                      {"time_to", "Til", "dd.MM.yyyy"},
                      {"object_name", "Bildetekst"},
                      {"picture", "Bildefil"},
                      {"object_url", "BildeURL"}},
                     parent) {
    setWindowTitle(QStringLiteral("Reklame"));
    resize(760, 400);
    SetSearchColumn(QStringLiteral("object_name"));
    // Clicking a heading sorts the table itself by that field. A failure is reported with the
    // given prefix.
    model()->SetSortHandler([](const QString& field) {
        SortListBy(Banners(), field, QStringLiteral("Kan ikke sortere reklamene:"));
    });
    SetRecordOpener([this] { EditBanner(); });
    BuildCommands();
    AddRowCountField();
    RegisterByName();
}

BannerListForm::~BannerListForm() = default;

void BannerListForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Ny", QKeySequence(ctrl | Qt::Key_N), [this] { NewRecord(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditBanner(); }, false);
    // Return and keypad Enter are distinct keys, so both are bound to open the record.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ..", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { SearchBanners(Banners(), AskInput(QStringLiteral("Søk etter:"))); });
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
               [] { ShowAllBanners(Banners()); });
}

bool BannerListForm::OpenForNew() {
    Table& t = Banners();
    // The table is opened only if it is closed, so an active table keeps its current filter and
    // position.
    return t.IsActive() || DM().OpenTableWithRights(t, false, false);
}

void BannerListForm::ShowNewRecord() { ShowWindow(QStringLiteral("BannerDataForm")); }

void BannerListForm::EditBanner() {
    const Table& t = Banners();
    // Nothing happens on a closed or empty table, since the banner window would have no row to
    // show.
    if (t.IsActive() && !t.IsEmpty()) ShowWindow(QStringLiteral("BannerDataForm"));
}

bool BannerListForm::Refresh() { return DM().OpenTableWithRights(Banners(), true, false); }

void BannerListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Table& t = Banners();
    // The table is not reopened while a row is being edited, so showing the list again does not
    // discard the edit.
    if (!t.IsEditing()) DM().OpenTableWithRights(t, true, false);
    UpdateStatus();
}

}  // namespace tools_ui
