// The certificate list and its filters, on the certificates' rules.
#include "assets/ui/CertificateListForm.h"

#include <QAction>
#include <QActionGroup>
#include <QShowEvent>

#include "assets/CertificateRules.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace assets;

namespace assets_ui {

namespace {
// The name the list is shown by; ShowList receives the argument of each such show.
const QString kWindowName = QStringLiteral("CertificateListForm");

// The column a title click orders by: the names by their keys.
QString SortColumnOf(const QString& field) {
    // Example: a click on "Eier" orders by certowner, and a click on "Type" orders by certtype.
    if (field == kCertOwnerName) return QStringLiteral("certowner");
    if (field == kCertCompanyName) return QStringLiteral("certcompany");
    if (field == kCertifierName) return QStringLiteral("certifier");
    return field;
}

// One filter command: its Filter value, its caption and its tooltip, where an empty hint means no
// tooltip.
struct FilterButton {
    CertificateListForm::Filter filter;
    const char* text;
    const char* hint;
};
// The commands are added in this order, between the two separators.
const FilterButton kFilterButtons[] = {
    {CertificateListForm::Filter::Critical, "Kritiske", ""},
    {CertificateListForm::Filter::Valid, "Gyldige", "Gyldige sertifikat"},
    {CertificateListForm::Filter::Mine, "Mine", "Mine sertifikater"},
    {CertificateListForm::Filter::BuildingCards, "Byggkort", ""},
    {CertificateListForm::Filter::Search, "Filter", ""},
    {CertificateListForm::Filter::All, "Vis alle", ""},
};
}  // namespace

CertificateListForm::CertificateListForm(QWidget* parent)
    : ListWindowBase(kWindowName, DM().CertificateTable(),
                     {{kCertOwnerName, "Eier"},
                      {kCertCompanyName, "Firma"},
                      {"certtype", "Type"},
                      {"certclass", "Klasse"},
                      {"date_expire", "Utgår"},
                      {kCertifierName, "Utsteder"},
                      {"certkey", "Nr."}},
                     parent) {
    setWindowTitle(QStringLiteral("Sertifikat"));
    resize(860, 480);
    SetSearchColumn(QStringLiteral("certtype"));
    // A click on the column already ordered by switches it to descending. A first click on "Utgår"
    // gives date_expire, a second gives "date_expire DESC", and a third gives date_expire again,
    // because Order then no longer equals the bare column.
    model()->SetSortHandler([](const QString& field) {
        const QString column = SortColumnOf(field);
        Table& t = DM().CertificateTable();
        OkOrReport(t.SetOrder(t.Order() == column ? column + QStringLiteral(" DESC") : column));
    });
    SetRecordOpener([] { ShowWindow(QStringLiteral("CertificateDataForm")); });

    QAction* add =
        AddCommand("Ny", "Ny", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NewRecord(); });
    // "Ny" is disabled while the certificate table is being edited and is checked again on every
    // state change; subscriptions_ holds the handler.
    subscriptions_ += DM().CertificateTable().OnStateChange().Add(
        [add](Dataset& d) { add->setEnabled(!d.IsEditing()); });
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddMenuSeparator();
    filters_ = new QActionGroup(this);
    // ExclusiveOptional allows one checked filter or none, which is the case while no filter has
    // been applied.
    filters_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const FilterButton& b : kFilterButtons) {
        const Filter filter = b.filter;
        QAction* action = AddCommand(QString::fromUtf8(b.text), QString::fromUtf8(b.text),
                                     QKeySequence(), [this, filter] { ApplyFilter(filter); });
        if (*b.hint) action->setToolTip(QString::fromUtf8(b.hint));
        action->setCheckable(true);
        // The Filter value is stored as the action's data, and ActionOf searches for it to find
        // the action again.
        action->setData(static_cast<int>(filter));
        filters_->addAction(action);
    }
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
    AddRowCountField();
    RegisterByName([this](const QString& argument) { ShowList(argument); });
}

QAction* CertificateListForm::ActionOf(Filter filter) const {
    for (QAction* action : filters_->actions())
        if (action->data().toInt() == static_cast<int>(filter)) return action;
    // With nullptr, Press unchecks every filter.
    return nullptr;
}

QAction* CertificateListForm::PressedFilter() const { return filters_->checkedAction(); }

void CertificateListForm::Press(QAction* action) {
    // pressed_ remembers the last action checked from code, so a cancelled search or a rejected
    // filter can restore it. Setting every action here overrides the check the group itself gave
    // the clicked action.
    pressed_ = action;
    for (QAction* a : filters_->actions()) a->setChecked(a == action);
}

bool CertificateListForm::ApplyFilter(Filter filter, const QDate& today) {
    QString condition;
    switch (filter) {
        case Filter::Critical:
            condition = CriticalCertificatesCondition(today);
            break;
        case Filter::Valid:
            condition = ValidCertificatesCondition(today);
            break;
        case Filter::Mine:
            // Uses the id of the user logged on at the moment of the click.
            condition = MyCertificatesCondition(Ctx().logon().CurrentUserId);
            break;
        case Filter::BuildingCards:
            condition = BuildingCardsCondition();
            break;
        case Filter::Search: {
            const auto search = CertificateSearchCondition(AskInput(QStringLiteral("Søk etter:")),
                                                           DM().connection());
            if (!search) {
                Press(pressed_);  // an empty answer leaves the filter as it was
                return false;
            }
            condition = *search;
            break;
        }
        // All leaves the condition empty.
        case Filter::All:
            break;
    }
    const bool set = SetCertificateFilter(condition);
    // When the filter could not be set, the previously pressed action is checked again instead of
    // the clicked one.
    Press(set ? ActionOf(filter) : pressed_);
    UpdateStatus();
    return set;
}

bool CertificateListForm::Refresh() {
    Table& certificates = DM().CertificateTable();
    // An open table is refreshed and a closed one is opened with the user's rights; UpdateStatus
    // runs either way.
    const bool read = certificates.IsActive()
                          ? OkOrReport(certificates.Refresh())
                          : DM().OpenTableWithRights(certificates, false, false);
    UpdateStatus();
    return read;
}

void CertificateListForm::ShowList(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    // A show by name with the argument "new" also starts a new record.
    if (argument == u"new") NewRecord();
}

// True when the table is already open or could be opened with the user's rights.
bool CertificateListForm::OpenForNew() {
    Table& certificates = DM().CertificateTable();
    return certificates.IsActive() || DM().OpenTableWithRights(certificates, false, false);
}

void CertificateListForm::ShowNewRecord() { ShowWindow(QStringLiteral("CertificateDataForm")); }

void CertificateListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, come from the window system and keep
    // the current filter; only show() calls apply Critical again.
    if (event->spontaneous()) return;
    Table& certificates = DM().CertificateTable();
    // While a row is being edited, the filter is left as it is.
    if (certificates.IsEditing()) return;
    // The filter is set before the rows are read, so they are read once.
    ApplyFilter(Filter::Critical);
}

}  // namespace assets_ui
