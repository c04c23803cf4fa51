// The news list and its commands.
#include "tools/ui/NewsListForm.h"

#include <QAction>
#include <QShowEvent>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "tools/ListFilters.h"
#include "tools/NewsRules.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace tools;

namespace tools_ui {

namespace {
// Commands and the sort handler call this each time they run, rather than holding a reference, so
// they act on whatever news table the data module returns at that moment.
Table& News() { return DM().NewsTable(); }
}  // namespace

// Each column is given as field, caption and an optional display format. The author column shows
// the kAuthorInitials field rather than a stored table column, which is why the sort handler maps
// it.
NewsListForm::NewsListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("NewsListForm"), DM().NewsTable(),
                     {{"newsdate", "Dato", "dd.MM.yyyy"},
                      {QString::fromLatin1(kAuthorInitials), "Forfatter"},
                      {"header", "Overskrift"},
                      {"category", "Kategori"},
                      {"topic", "Emne"}},
                     parent) {
    setWindowTitle(QStringLiteral("Nyheter"));
    resize(720, 400);
    SetSearchColumn(QStringLiteral("header"));
    // The author's column orders by the author.
    model()->SetSortHandler([](const QString& field) {
        // Every other column passes its field name through unchanged. The message is handed to
        // SortListBy together with the column.
        const QString column =
            field == QLatin1String(kAuthorInitials) ? QStringLiteral("author") : field;
        SortListBy(News(), column, QStringLiteral("Kan ikke sortere nyhetene:"));
    });
    // Opening a record from the list goes through EditNews, so it does nothing while the table is
    // closed or empty.
    SetRecordOpener([this] { EditNews(); });
    BuildCommands();
    AddRowCountField();
    RegisterByName();
}

NewsListForm::~NewsListForm() = default;

void NewsListForm::BuildCommands() {
    // Qt::CTRL is a modifier. Casting it to Qt::Key lets it be OR-ed with a key into a
    // QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Ny nyhet", QKeySequence(ctrl | Qt::Key_N), [this] { NewRecord(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditNews(); }, false);
    // This replaces the single sequence given to AddCommand, so both Return and the keypad Enter
    // open the record.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { SearchNews(News(), AskInput(QStringLiteral("Søk etter:"))); });
    const struct {
        const char* text;
        NewsFilter filter;
    } filters[] = {
        {"Publiserte", NewsFilter::Published},
        {"Ikke publiserte", NewsFilter::NotPublished},
        {"Aktive", NewsFilter::Active},
        {"Historie", NewsFilter::History},
    };
    for (const auto& f : filters) {
        // The filter is copied into a local so that each lambda captures its own value and not the
        // loop's array entry.
        const NewsFilter filter = f.filter;
        AddCommand(
            f.text, f.text, QKeySequence(), [filter] { FilterNewsBy(News(), filter); }, false);
    }
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
               [] { FilterNewsBy(News(), NewsFilter::All); });
}

// An already active table is reused as it is and gives true. Otherwise it is opened through the
// rights check.
bool NewsListForm::OpenForNew() {
    Table& t = News();
    return t.IsActive() || DM().OpenTableWithRights(t, false, false);
}

void NewsListForm::ShowNewRecord() { ShowWindow(QStringLiteral("NewsDataForm")); }

void NewsListForm::EditNews() {
    const Table& t = News();
    // This keeps the record window from opening without a current row.
    if (t.IsActive() && !t.IsEmpty()) ShowWindow(QStringLiteral("NewsDataForm"));
}

// This reopens the table with the same arguments that showEvent uses.
bool NewsListForm::Refresh() { return DM().OpenTableWithRights(News(), true, false); }

void NewsListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Spontaneous shows come from the window system. Only shows caused by the program reload the
    // lookup and the table.
    if (event->spontaneous()) return;
    // The authors' initials come from the users' lookup.
    Query& users = DM().LookupQuery(Lookup::Users);
    // The lookup is opened only when it is closed, and the result of Open is deliberately ignored.
    if (!users.IsActive()) static_cast<void>(users.Open());
    Table& t = News();
    // The table is not reopened while a row is being edited.
    if (!t.IsEditing()) DM().OpenTableWithRights(t, true, false);
    // This is checked again on every non-spontaneous show, so "Ny" follows the user's current
    // write right on "news".
    Command(QStringLiteral("Ny"))->setEnabled(HasWriteRight(QStringLiteral("news")));
    UpdateStatus();
}

}  // namespace tools_ui
