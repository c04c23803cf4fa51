// The time window.
#include "projects/ui/CalendarRegDataForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <optional>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/TimeRules.h"
#include "projects/TimeTexts.h"
#include "projects/ui/CalendarSelectForm.h"
#include "projects/ui/CalendarWindowParts.h"
#include "projects/ui/HourLists.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbValueCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {

const QString kWindowName = QStringLiteral("CalendarRegDataForm");
// kDone is the status the "Ferdig" box writes ("20"), so ApplyAbsenceRule and the box agree.
// kAbsence is the timetype for absence.
constexpr int kDone = 20;
constexpr int kAbsence = 16;

// Each code becomes a caption paired with its value as text, in the order of the code list.
std::vector<std::pair<QString, QString>> Choices(const std::vector<CalendarCode>& codes) {
    std::vector<std::pair<QString, QString>> out;
    for (const CalendarCode& c : codes)
        out.emplace_back(QString::fromUtf8(c.caption), QString::number(c.value));
    return out;
}

// These line edits are not bound to the table. Their texts reach time_from and time_to only
// through SaveRecord.
QLineEdit* TimeText(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    return edit;
}

}  // namespace

CalendarRegDataForm::CalendarRegDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Kalenderdata"), DM().CalendarTable(), parent) {
    setWindowTitle(QStringLiteral("Timedata"));
    Table& calendar = DM().CalendarTable();
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    // A label goes at `column` and its field at `column + 1` on the current row. `row` is captured
    // by reference, so each ++row moves later fields down. Columns 0, 2 and 4 give three pairs to
    // a line.
    auto add = [&](const QString& caption, QWidget* field, int column = 0) {
        grid->addWidget(new QLabel(caption, panel), row, column);
        grid->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("Initialer:"),
        LookupCombo(QStringLiteral("userid"), DM().LookupQuery(Lookup::Users),
                    QStringLiteral("initials"), panel));
    ++row;
    date_ = TimeText(QStringLiteral("dateText"), QString(), panel);
    QToolButton* pick = SmallButton(QStringLiteral("pickDate"), QStringLiteral("..."),
                                    QStringLiteral("Velg dato"), panel);
    connect(pick, &QToolButton::clicked, this, [this] { PickDay(); });
    grid->addWidget(new QLabel(QStringLiteral("Dato:"), panel), row, 0);
    grid->addLayout(FieldWithButton(date_, pick), row, 1);
    // New rows start from these texts: 08:00 to 16:00.
    from_ = TimeText(QStringLiteral("fromText"), QStringLiteral("08:00"), panel);
    add(QStringLiteral("Fra:"), from_, 2);
    to_ = TimeText(QStringLiteral("toText"), QStringLiteral("16:00"), panel);
    add(QStringLiteral("Til:"), to_, 4);
    ++row;
    add(QStringLiteral("Timer:"), NumberEdit(QStringLiteral("hours"), panel));
    add(QStringLiteral("50%"), NumberEdit(QStringLiteral("hours_50"), panel), 2);
    add(QStringLiteral("100%"), NumberEdit(QStringLiteral("hours_100"), panel), 4);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Tekst:"), panel), row, 0);
    grid->addWidget(TextEdit(QStringLiteral("subject"), panel), row, 1, 1, 5);
    ++row;
    add(QStringLiteral("Prosjekt:"),
        Clearable(QStringLiteral("projectid"),
                  LookupCombo(QStringLiteral("projectid"), DM().LookupQuery(Lookup::Projects),
                              QStringLiteral("projectnumber"), panel)));
    add(QStringLiteral("System:"),
        Clearable(QStringLiteral("systemid"),
                  LookupCombo(QStringLiteral("systemid"), DM().LookupQuery(Lookup::Subprojects),
                              QStringLiteral("systemnumber"), panel)),
        2);
    ++row;
    QToolButton* orderHours = SmallButton(QStringLiteral("orderHours"), QStringLiteral("S"),
                                          QStringLiteral("Vis timene på ordren"), panel);
    connect(orderHours, &QToolButton::clicked, this, [this] { ShowRowOrderHours(); });
    // The order chooser looks up OrderTable itself, whose filter InsertRecord narrows to
    // unfinished orders.
    add(QStringLiteral("Ordre:"),
        Clearable(QStringLiteral("orderid"),
                  LookupCombo(QStringLiteral("orderid"), DM().OrderTable(),
                              QStringLiteral("ordernumber"), panel),
                  {orderHours}));
    add(QStringLiteral("Utstyr:"),
        Clearable(QStringLiteral("assetid"),
                  LookupCombo(QStringLiteral("assetid"), DM().LookupQuery(Lookup::Assets),
                              QStringLiteral("assetnumber"), panel)),
        2);
    add(QStringLiteral("Utstyrdel:"), NumberEdit(QStringLiteral("subassetid"), panel, false), 4);
    ++row;
    add(QStringLiteral("Firma:"),
        LookupCombo(QStringLiteral("external_company"), DM().LookupQuery(Lookup::Companies),
                    QStringLiteral("companyname"), panel));
    ++row;
    timeGroup_ =
        new DbValueCombo(Choices(TimeGroupCodes()), &calendar, QStringLiteral("timetype"), panel);
    timeGroup_->setObjectName(QStringLiteral("timetype"));
    add(QStringLiteral("Timegruppe:"), timeGroup_);
    // "Type fråvær:" with its chooser, shown while "Fråvær" is chosen.
    absence_ = new QWidget(panel);
    auto* absenceRow = new QHBoxLayout(absence_);
    absenceRow->setContentsMargins(0, 0, 0, 0);
    auto* absenceKind =
        new DbValueCombo(Choices(AbsenceCodes()), &calendar, QStringLiteral("timetype2"), absence_);
    absenceKind->setObjectName(QStringLiteral("timetype2"));
    absenceRow->addWidget(new QLabel(QStringLiteral("Type fråvær:"), absence_));
    absenceRow->addWidget(absenceKind, 1);
    grid->addWidget(absence_, row, 2, 1, 2);
    ++row;
    // A ticked box writes `on` and a cleared box writes "0".
    auto check = [&](const QString& text, const QString& column, const QString& on, int col) {
        auto* box = new DbCheckBox(text, &calendar, column, panel);
        box->setObjectName(column);
        box->SetValues(on, QStringLiteral("0"));
        grid->addWidget(box, row, col, 1, 2);
        return box;
    };
    check(QStringLiteral("Ferdig"), QStringLiteral("status"), QStringLiteral("20"), 0);
    check(QStringLiteral("Anført/Fakturert"), QStringLiteral("read_order"), QStringLiteral("1"), 2);
    check(QStringLiteral("Ute (bortetillegg)"), QStringLiteral("outdoor"), QStringLiteral("1"), 4);
    auto* note = new DbMemo(&calendar, QStringLiteral("object_text"), this);
    note->setObjectName(QStringLiteral("object_text"));
    SetPanels({panel, note});
    AddCalendarRecordCommands(*this, QStringLiteral("Ny"));
    // "Øk dato" sits right after "Dupliser" and starts ticked, so a duplicate goes to the next day
    // unless it is cleared.
    QToolButton* duplicate = AddToolButton(commands().Add("Dupliser", [this] { Duplicate(); }));
    increaseDate_ = new QCheckBox(QStringLiteral("Øk dato"), this);
    increaseDate_->setObjectName(QStringLiteral("increaseDate"));
    increaseDate_->setChecked(true);
    toolRow()->insertWidget(toolRow()->indexOf(duplicate) + 1, increaseDate_);
    // focusChanged is application-wide. The connection is kept so the destructor can cut it before
    // the buttons are deleted.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { FollowFocus(now); });
    resize(620, sizeHint().height());

    // Typing a date or time edits the row, so that a save takes the texts.
    for (QLineEdit* e : {date_, from_, to_}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [] {
            Table& c = DM().CalendarTable();
            if (c.IsActive() && !c.IsEditing()) static_cast<void>(c.Edit());
        });
    }
    // Leaving the date completes a bare day with the period's today. For example, "05" becomes
    // "05" with today's month and year.
    connect(date_, &QLineEdit::editingFinished, this, [this] {
        date_->setText(CompleteDateOnLeave(date_->text(), Ctx().period().TodayDate()));
    });
    connect(timeGroup_, &QComboBox::activated, this, [this] { TimeGroupChosen(); });
    // While hidden the window ignores scrolling; showEvent does the same three steps when it
    // appears.
    rowSubscriptions_ += calendar.AfterScroll().Add([this](Dataset&) {
        if (!isVisible()) return;
        ApplyRights();
        ShowTimes();
        ApplyAbsenceRule();
    });
    ApplyRights();
    RegisterByName([this](const QString& argument) { ShowRecord(argument); });
}

// The focus moves while the children go; the buttons are gone by then.
CalendarRegDataForm::~CalendarRegDataForm() {
    disconnect(focusFollower_);
    QuietChildren();
}

void CalendarRegDataForm::ShowRecord(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    // Only the argument "new" starts a new row, after the window is shown.
    if (argument == u"new") NewRecord();
}

void CalendarRegDataForm::ShowTimes() {
    const Table& calendar = DM().CalendarTable();
    // A closed or empty table leaves the texts as they are.
    if (!calendar.IsActive() || calendar.IsEmpty()) return;
    const QDateTime f = calendar.AsDateTime(QStringLiteral("time_from"));
    const QDateTime t = calendar.AsDateTime(QStringLiteral("time_to"));
    date_->setText(f.date().toString(QStringLiteral("dd.MM.yyyy")));
    const int weekday = f.date().dayOfWeek();
    // Sundays are shown in red and Saturdays in blue; other days get the default style.
    date_->setStyleSheet(weekday == Qt::Sunday     ? QStringLiteral("color: red")
                         : weekday == Qt::Saturday ? QStringLiteral("color: blue")
                                                   : QString());
    from_->setText(f.time().toString(QStringLiteral("HH:mm")));
    to_->setText(t.time().toString(QStringLiteral("HH:mm")));
    absence_->setVisible(calendar.AsInteger(QStringLiteral("timetype")) == kAbsence);
}

void CalendarRegDataForm::ApplyRights() {
    // Without the calendar's 'D' right, "Anført/Fakturert" and the employee are locked.
    const bool allowed = HasRight(QStringLiteral("calendar"), QLatin1Char('D'));
    Field<DbCheckBox>(QStringLiteral("read_order"))->link().SetLocked(!allowed);
    Field<DbLookupCombo>(QStringLiteral("userid"))->link().SetLocked(!allowed);
}

void CalendarRegDataForm::ApplyAbsenceRule() {
    Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive() || calendar.IsEmpty()) return;
    // Only absence rows whose absence kind is above 15 are handled.
    if (calendar.AsInteger(QStringLiteral("timetype")) != kAbsence ||
        calendar.AsInteger(QStringLiteral("timetype2")) <= 15)
        return;
    // Status follows whether the start has passed. For example, an absence that began yesterday
    // with status 0 is set to 20, and one starting tomorrow with status 20 is set to 0. A row that
    // already agrees is not put into edit, and a failed Edit leaves it unchanged.
    const bool past =
        calendar.AsDateTime(QStringLiteral("time_from")) < QDateTime::currentDateTime();
    const bool done = calendar.AsInteger(QStringLiteral("status")) == kDone;
    if (past == done) return;
    if (!calendar.IsEditing() && !calendar.Edit()) return;
    calendar.SetInteger(QStringLiteral("status"), past ? kDone : 0);
}

void CalendarRegDataForm::TimeGroupChosen() {
    Table& calendar = DM().CalendarTable();
    // The group is read from the row, not from the combo.
    const qint64 group = calendar.AsInteger(QStringLiteral("timetype"));
    absence_->setVisible(group == kAbsence);
    // Only group 7 ("Avspasering") and group 9 ("Ferie") do more. They fill an empty subject, and
    // during an insert they reset the time texts to 08:00–16:00. Other groups only show or hide
    // the absence kind.
    const QString text = group == 7   ? QStringLiteral("Avspasering")
                         : group == 9 ? QStringLiteral("Ferie")
                                      : QString();
    if (text.isEmpty()) return;
    if (calendar.AsString(QStringLiteral("subject")).isEmpty())
        calendar.SetString(QStringLiteral("subject"), text);
    if (calendar.State() == DatasetState::Insert) {
        from_->setText(QStringLiteral("08:00"));
        to_->setText(QStringLiteral("16:00"));
    }
}

QWidget* CalendarRegDataForm::Clearable(const QString& column, QWidget* chooser,
                                        std::vector<QToolButton*> more) {
    // The chooser and its buttons are moved into one box, with the "X" button first and `more`
    // after it.
    auto* box = new QWidget(chooser->parentWidget());
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(chooser, 1);
    QToolButton* x = SmallButton(QStringLiteral("clear_") + column, QStringLiteral("X"),
                                 QStringLiteral("Fjern"), box);
    connect(x, &QToolButton::clicked, this, [this, column] { ClearColumn(column); });
    more.insert(more.begin(), x);
    // The buttons take no focus, so pressing one leaves the chooser focused and them shown.
    for (QToolButton* b : more) {
        b->setParent(box);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        line->addWidget(b);
    }
    // Each chooser is stored with its buttons, so FollowFocus can show them only while that
    // chooser, or something inside it, has focus.
    focusButtons_.emplace_back(chooser, std::move(more));
    return box;
}

void CalendarRegDataForm::FollowFocus(QWidget* now) {
    for (const auto& [chooser, buttons] : focusButtons_) {
        // `now` is null when focus leaves the application; all buttons are then hidden.
        const bool focused = now && (now == chooser || chooser->isAncestorOf(now));
        for (QToolButton* b : buttons) b->setVisible(focused);
    }
}

void CalendarRegDataForm::ClearColumn(const QString& column) {
    Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive() || (calendar.IsEmpty() && !calendar.IsEditing())) return;
    if (!calendar.IsEditing() && !OkOrReport(calendar.Edit())) return;
    // Clearing writes 0, not null, into the id column.
    calendar.SetInteger(column, 0);
}

void CalendarRegDataForm::ShowRowOrderHours() {
    Table& calendar = DM().CalendarTable();
    // Unsaved changes are saved first. If the save fails, the order's hours are not shown.
    if (calendar.IsEditing() && !Save()) return;
    ShowOrderHours(static_cast<int>(calendar.AsInteger(QStringLiteral("orderid"))));
}

void CalendarRegDataForm::PickDay() {
    const std::optional<QDate> date = PickDateInDialog(date_->text(), this);
    if (!date) return;
    date_->setText(date->toString(QStringLiteral("dd.MM.yyyy")));
    Table& calendar = DM().CalendarTable();
    // A picked date puts the row into edit just as typing does, so a save takes the new date.
    if (calendar.IsActive() && !calendar.IsEditing()) static_cast<void>(calendar.Edit());
}

bool CalendarRegDataForm::Duplicate() {
    Table& calendar = DM().CalendarTable();
    // Pending changes are saved first. If the save fails or there is no row, there is no copy.
    if (calendar.IsEditing() && !Save()) return false;
    if (!calendar.IsActive() || calendar.IsEmpty()) return false;
    const int days = increaseDate_->isChecked() ? 1 : 0;
    // The copy keeps the times, shifted by one day when "Øk dato" is ticked. For example, 05.03
    // 08:00–16:00 becomes 06.03 08:00–16:00.
    const QDateTime from = calendar.AsDateTime(QStringLiteral("time_from")).addDays(days);
    const QDateTime to = calendar.AsDateTime(QStringLiteral("time_to")).addDays(days);
    const QString subject = calendar.AsString(QStringLiteral("subject"));
    // The hours are not copied: the copy gets its own split when it is saved.
    static const char* const ids[] = {"projectid", "systemid",         "orderid",   "userid",
                                      "assetid",   "timetype",         "timetype2", "event_type",
                                      "outdoor",   "external_company", "job"};
    // The values are read before Append, which moves the table to the new row. Nulls are kept as
    // nulls, not turned into 0.
    std::vector<std::optional<qint64>> values;
    for (const char* column : ids)
        values.push_back(calendar.IsNull(QLatin1String(column))
                             ? std::nullopt
                             : std::optional(calendar.AsInteger(QLatin1String(column))));
    if (!OkOrReport(calendar.Append())) return false;
    calendar.SetDateTime(QStringLiteral("time_from"), from);
    calendar.SetDateTime(QStringLiteral("time_to"), to);
    calendar.SetString(QStringLiteral("subject"), subject);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString column = QLatin1String(ids[i]);
        if (values[i])
            calendar.SetInteger(column, *values[i]);
        else
            calendar.SetNull(column);
    }
    // The time texts are redrawn from the new row so the next save writes its times.
    ShowTimes();
    UpdateCommands();
    return true;
}

bool CalendarRegDataForm::SaveRecord() {
    Table& calendar = DM().CalendarTable();
    // A row that is not editing is saved as it is, without touching the times.
    if (!calendar.IsEditing()) return true;
    // The appointment window sets the times itself: this window's texts may be older.
    if (IsWindowShown(QStringLiteral("CalendarDataForm"))) return RecordWindowBase::SaveRecord();
    // The texts are completed and read. An end before the start goes to the next day: "22" and
    // "0600" on 05.03.2026 give 22:00 on the 5th to 06:00 on the 6th. An unreadable text is
    // reported and the row stays in edit.
    const Result<RegistrationTimes> times =
        RegistrationTimesOf(date_->text(), from_->text(), to_->text(), Ctx().period().PeriodYear(),
                            Ctx().period().TodayDate());
    if (!times) {
        ReportError(times.error());
        return false;
    }
    calendar.SetDateTime(QStringLiteral("time_from"), times->from);
    calendar.SetDateTime(QStringLiteral("time_to"), times->to);
    return RecordWindowBase::SaveRecord();
}

bool CalendarRegDataForm::InsertRecord() {
    Table& calendar = DM().CalendarTable();
    // A closed calendar is opened by the user's rights; if it cannot be opened, no row is made.
    if (!calendar.IsActive() && !DM().OpenTableWithRights(calendar, false, false)) return false;
    if (!RecordWindowBase::InsertRecord()) return false;
    // A new row starts in time group 1.
    calendar.SetInteger(QStringLiteral("timetype"), 1);
    // The order chooser then lists only orders whose status is none of the four. A failure to set
    // the filter is ignored.
    static_cast<void>(DM().OrderTable().SetFilterSql(
        QStringLiteral("status<>'Ferdig' AND status<>'Faktura' AND status<>'Balanse' AND "
                       "status<>'Kontant'")));
    // The date text starts at the system date and is selected, so typing replaces it.
    date_->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    date_->setFocus();
    date_->selectAll();
    return true;
}

void CalendarRegDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    // The order table and the lookups are opened if closed; failures are not reported here.
    if (!DM().OrderTable().IsActive()) DM().OpenTableWithRights(DM().OrderTable(), false, false);
    for (Lookup which :
         {Lookup::Users, Lookup::Projects, Lookup::Subprojects, Lookup::Assets, Lookup::Companies})
        if (Query& q = DM().LookupQuery(which); !q.IsActive()) static_cast<void>(q.Open());
    // These three steps are the ones AfterScroll runs while the window is visible.
    ApplyRights();
    ShowTimes();
    ApplyAbsenceRule();
}

// Clicking a time field selects its whole text; a double-click in the date picks a day.
bool CalendarRegDataForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == date_) {
        PickDay();
        // The double-click is consumed, so the line edit does not also select a word.
        return true;
    }
    // The selection is queued so it runs after the line edit has handled the focus and the click
    // that brought it. That handling would otherwise place the cursor and drop the selection.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    return RecordWindowBase::eventFilter(watched, event);
}

}  // namespace projects_ui
