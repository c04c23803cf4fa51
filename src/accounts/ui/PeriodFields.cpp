/*
 * Puts the program-wide period into two read-only fields, turning each day from year.month.day
 * into day.month.year, and opens the period choice when either field is clicked. The widget
 * filters its own fields' events, so a mouse release in them runs the choose callback and never
 * reaches the field. Refresh reads Ctx().period() again; the constructor calls it once, and the
 * owning list must call it after the period changes.
 */
#include "accounts/ui/PeriodFields.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "frame/AppContext.h"

using namespace frame;

namespace accounts_ui {

namespace {
// A period day (year.month.day) as the screen shows it.
QString ScreenDate(const QString& periodDay) {
    const QDate d = QDate::fromString(periodDay, QStringLiteral("yyyy.MM.dd"));
    // A text that does not parse in that form is shown unchanged.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : periodDay;
}
}  // namespace

PeriodFields::PeriodFields(std::function<void()> choose, QWidget* parent)
    : QWidget(parent),
      choose_(std::move(choose)),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (auto [caption, field, name] :
         {std::tuple{"Fra:", from_, "periodFrom"}, std::tuple{"Til:", to_, "periodTo"}}) {
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setFixedWidth(90);
        field->setToolTip(QStringLiteral("Velg tidsområde"));
        // Lets eventFilter below see the field's clicks.
        field->installEventFilter(this);
        row->addWidget(new QLabel(QString::fromLatin1(caption), this));
        row->addWidget(field);
    }
    row->addStretch();
    Refresh();
}

void PeriodFields::Refresh() {
    const Period& period = Ctx().period();
    from_->setText(ScreenDate(period.PeriodFrom()));
    to_->setText(ScreenDate(period.PeriodTo()));
}

bool PeriodFields::eventFilter(QObject* watched, QEvent* event) {
    // An empty choose_ lets the click through like any other event.
    if ((watched == from_ || watched == to_) && event->type() == QEvent::MouseButtonRelease &&
        choose_) {
        choose_();
        // Returning true consumes the release, so the field itself never handles it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace accounts_ui
