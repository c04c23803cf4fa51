// The appointment window.
#include "projects/ui/CalendarDataForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "frame/Dates.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarCodes.h"
#include "projects/CalendarDates.h"
#include "projects/ui/CalendarSelectForm.h"
#include "projects/ui/CalendarWindowParts.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {
// These names are the columns written by TimeLeft and read by RowChanged. They also form the
// object names of the row's fields: TimeRow names the date field "time_from_date" and the time
// field "time_from_time", and DateField and TimeField look them up by those names.
const QString kFrom = QStringLiteral("time_from");
const QString kTo = QStringLiteral("time_to");
// TimeRow and the DateField/TimeField lookups must use the same suffixes, or findChild returns
// null and the refresh code dereferences it.
QString DateName(const QString& column) { return column + QStringLiteral("_date"); }
QString TimeName(const QString& column) { return column + QStringLiteral("_time"); }
}  // namespace

CalendarDataForm::CalendarDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("CalendarDataForm"), QStringLiteral("Kalenderdata"),
                       DM().CalendarTable(), parent) {
    AddCalendarRecordCommands(*this);

    auto* main = new QWidget(this);
    auto* form = new QFormLayout(main);
    QToolButton* pick = SmallButton(QStringLiteral("pickPersons"), QStringLiteral("..."),
                                    QStringLiteral("Velg ansatte"), main);
    // The "..." button beside the participants only starts the chooser; whatever it changes
    // reaches this window through PickParticipants.
    connect(pick, &QToolButton::clicked, this, [this] { PickParticipants(); });
    form->addRow(QStringLiteral("Deltakere:"),
                 FieldWithButton(TextEdit(QStringLiteral("persons"), main), pick));
    auto* checks = new QHBoxLayout;
    // Each box writes `checked` as text when ticked and "0" when not. "Ferdig" therefore stores
    // kStatusDone in status and "Publisert" stores kRwxPublished in rwx_all, rather than 1.
    const struct {
        const char* text;
        const char* column;
        int checked;
    } boxes[] = {{"Full dag", "allday", 1},
                 {"Ute", "outdoor", 1},
                 {"Ferdig", "status", kStatusDone},
                 {"Publisert", "rwx_all", kRwxPublished}};
    for (const auto& b : boxes) {
        auto* box =
            new DbCheckBox(QString::fromUtf8(b.text), &dataset(), QLatin1String(b.column), main);
        box->setObjectName(QLatin1String(b.column));
        box->SetValues(QString::number(b.checked), QStringLiteral("0"));
        // A click refreshes the window so the times and panels follow the box. "Full dag" hides
        // the time fields only while allday reads 1.
        connect(box, &QCheckBox::clicked, this, [this] { RowChanged(false); });
        checks->addWidget(box);
    }
    checks->addStretch();
    form->addRow(QString(), checks);
    entryType_ = new QComboBox(main);
    entryType_->setObjectName(QStringLiteral("event_type"));
    // Items are added in EventTypeCodes order, so a combo index is an index into that list.
    // ChooseEntryType and CodePosition both depend on this.
    for (const CalendarCode& c : EventTypeCodes())
        entryType_->addItem(QString::fromUtf8(c.caption));
    // `activated` is emitted only for a user's choice, not for setCurrentIndex. So RowChanged
    // setting the chooser never loops back into ChooseEntryType.
    connect(entryType_, &QComboBox::activated, this, &CalendarDataForm::ChooseEntryType);
    form->addRow(QStringLiteral("Oppføringstype:"), entryType_);
    form->addRow(QStringLiteral("Sted:"), TextEdit(QStringLiteral("location"), main));
    form->addRow(QStringLiteral("Tekst:"), TextEdit(QStringLiteral("subject"), main));
    form->addRow(QStringLiteral("Ansatt:"),
                 LookupCombo(QStringLiteral("userid"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("initials"), main));
    form->addRow(QStringLiteral("Fra:"), TimeRow(kFrom, main));
    form->addRow(QStringLiteral("Til:"), TimeRow(kTo, main));

    // The project panel and the contact panel are shown or hidden by RowChanged from the row's
    // event_type.
    projectPanel_ = new QWidget(main);
    auto* project = new QFormLayout(projectPanel_);
    project->setContentsMargins(0, 0, 0, 0);
    project->addRow(QStringLiteral("Prosjekt:"),
                    LookupCombo(QStringLiteral("projectid"), DM().LookupQuery(Lookup::Projects),
                                QStringLiteral("projectnumber"), projectPanel_));
    project->addRow(QStringLiteral("Underprosjekt:"),
                    LookupCombo(QStringLiteral("systemid"), DM().LookupQuery(Lookup::Subprojects),
                                QStringLiteral("systemnumber"), projectPanel_));
    form->addRow(projectPanel_);
    contactPanel_ = new QWidget(main);
    auto* contact = new QFormLayout(contactPanel_);
    contact->setContentsMargins(0, 0, 0, 0);
    contact->addRow(
        QStringLiteral("Kunde:"),
        LookupCombo(QStringLiteral("external_company"), DM().LookupQuery(Lookup::Companies),
                    QStringLiteral("companyname"), contactPanel_));
    contact->addRow(
        QStringLiteral("Kontakt:"),
        LookupCombo(QStringLiteral("external_contact"), DM().LookupQuery(Lookup::Contacts),
                    QStringLiteral("realname"), contactPanel_));
    form->addRow(contactPanel_);

    auto* note = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    note->setObjectName(QStringLiteral("object_text"));
    note->setMinimumHeight(90);
    SetPanels({main, note});
    resize(480, sizeHint().height());

    // Landing on a row (scroll, open, refresh) calls RowChanged(true), which may also raise
    // time_to. Cancel, post and state changes call RowChanged(false), which only redraws.
    Dataset& d = dataset();
    auto moved = [this](Dataset&) { RowChanged(true); };
    auto changed = [this](Dataset&) { RowChanged(false); };
    subscriptions_.Keep(d.AfterScroll().Add(moved), d.AfterOpen().Add(moved),
                        d.AfterRefresh().Add(moved), d.AfterCancel().Add(changed),
                        d.AfterPost().Add(changed), d.OnStateChange().Add(changed));
    // Showing the window by name ignores the argument and always shows the calendar's current row.
    RegisterByName([this](const QString&) { ShowRecord(); });
}

CalendarDataForm::~CalendarDataForm() { QuietChildren(); }

// Both the date field and the time field call TimeLeft for the same column on editingFinished
// (Return or losing focus). So leaving either one writes the whole date and time into the row.
QWidget* CalendarDataForm::TimeRow(const QString& column, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* date = new QLineEdit(row);
    date->setObjectName(DateName(column));
    date->setFixedWidth(90);
    QToolButton* pick = SmallButton(column + QStringLiteral("_pick"), QStringLiteral("..."),
                                    QStringLiteral("Velg dato"), row);
    auto* time = new QLineEdit(row);
    time->setObjectName(TimeName(column));
    time->setFixedWidth(50);
    connect(pick, &QToolButton::clicked, this, [this, column] { PickDay(column); });
    for (QLineEdit* field : {date, time})
        connect(field, &QLineEdit::editingFinished, this, [this, column] { TimeLeft(column); });
    layout->addWidget(date);
    layout->addWidget(pick);
    layout->addWidget(time);
    layout->addStretch();
    return row;
}

QLineEdit* CalendarDataForm::DateField(const QString& column) const {
    return findChild<QLineEdit*>(DateName(column));
}

QLineEdit* CalendarDataForm::TimeField(const QString& column) const {
    return findChild<QLineEdit*>(TimeName(column));
}

void CalendarDataForm::ShowRecord() { ShowCalendarRecord(*this); }

// Spontaneous show events come from the window system, for example when the window is restored.
// Only a show made by the program opens the lookups and redraws.
void CalendarDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    for (Lookup l : {Lookup::Users, Lookup::Projects, Lookup::Subprojects, Lookup::Companies,
                     Lookup::Contacts}) {
        Query& q = DM().LookupQuery(l);
        // A lookup that fails to open is reported; the loop still goes on to the others.
        if (!q.IsActive()) OkOrReport(q.Open());
    }
    RowChanged(false);
}

void CalendarDataForm::RowChanged(bool moved) {
    Dataset& d = dataset();
    // Editing counts as a row even on an empty dataset, so a new row being inserted into an empty
    // table still gets its fields.
    const bool hasRow = d.IsActive() && (!d.IsEmpty() || d.IsEditing());
    // Only when landing on a stored row that may be changed: a start after the end puts the row
    // into edit and sets the end to the start. For example, from 10:00 to 09:00 becomes 10:00 to
    // 10:00. The edit fires OnStateChange, and its RowChanged(false) only redraws.
    if (moved && hasRow && !d.IsEditing() && d.CanModify()) {
        const QDateTime from = d.AsDateTime(kFrom);
        if (from.isValid() && from > d.AsDateTime(kTo) && d.Edit()) d.SetDateTime(kTo, from);
    }
    for (const QString& column : {kFrom, kTo}) {
        // With no row, both columns are shown from an invalid QDateTime.
        const QDateTime value = hasRow ? d.AsDateTime(column) : QDateTime();
        DateField(column)->setText(ScreenDateText(value.date()));
        TimeField(column)->setText(TimeFieldText(value));
        TimeField(column)->setVisible(!(hasRow && d.AsInteger(QStringLiteral("allday")) == 1));
    }
    // With no row the type is -1, which matches neither panel's code, so both panels are hidden.
    const int type = hasRow ? static_cast<int>(d.AsInteger(QStringLiteral("event_type"))) : -1;
    const int position = CodePosition(EventTypeCodes(), type);
    if (position >= 0) entryType_->setCurrentIndex(position);  // others keep the last one
    projectPanel_->setVisible(type == kEventProject);
    contactPanel_->setVisible(type == kEventMeeting);
}

void CalendarDataForm::ChooseEntryType(int position) {
    const auto& codes = EventTypeCodes();
    // A position outside the code list, such as -1 for no selection, does nothing.
    if (position < 0 || position >= static_cast<int>(codes.size())) return;
    Dataset& d = dataset();
    if (!d.IsActive() || (d.IsEmpty() && !d.IsEditing())) return;
    // The row goes into edit only when it is not already editing. A failed Edit is reported and
    // leaves event_type unchanged.
    if (!d.IsEditing() && !OkOrReport(d.Edit())) return;
    d.SetInteger(QStringLiteral("event_type"), codes[static_cast<std::size_t>(position)].value);
    // The redraw shows the project or contact panel for the new type.
    RowChanged(false);
}

void CalendarDataForm::PickParticipants() {
    // Only a result of 1 from the chooser leads to the window's field links being shown again.
    if (ChooseInWindow(QStringLiteral("PersonsSelectForm"), QStringLiteral("calendar")) == 1)
        DbFieldLink::ShowAll(this);
}

// Returns false when there is no row, or when a text cannot be read. The date error is reported
// before the time error. The redraw then puts the row's stored value back in both fields. For a
// whole day the time text is ignored and midnight is used.
bool CalendarDataForm::TimeLeft(const QString& column) {
    Dataset& d = dataset();
    if (!d.IsActive() || (d.IsEmpty() && !d.IsEditing())) return false;
    const QString dateText = DateField(column)->text();
    const QString timeText = TimeField(column)->text();
    const std::optional<QDate> date = ReadDateText(dateText);
    const bool allDay = d.AsInteger(QStringLiteral("allday")) == 1;
    const std::optional<QTime> time = allDay ? QTime(0, 0) : ReadTimeText(timeText);
    if (!date || !time) {
        ReportError(!date ? NotADateMessage(dateText) : NotATimeMessage(timeText));
        RowChanged(false);
        return false;
    }
    const QDateTime value(*date, *time);
    // An unchanged value returns without Edit, so tabbing through the fields does not put the row
    // into edit.
    if (value == d.AsDateTime(column)) return true;
    if (!d.IsEditing() && !OkOrReport(d.Edit())) return false;
    d.SetDateTime(column, value);
    RowChanged(false);
    return true;
}

// Cancelling the picker changes nothing. A picked date moves focus to the visible time field with
// its text selected, and is written at once with the current time text.
void CalendarDataForm::PickDay(const QString& column) {
    const std::optional<QDate> date = PickDateInDialog(DateField(column)->text(), this);
    if (!date) return;
    DateField(column)->setText(ScreenDateText(*date));
    if (!TimeField(column)->isHidden()) {
        TimeField(column)->setFocus();
        TimeField(column)->selectAll();
    }
    TimeLeft(column);
}

}  // namespace projects_ui
