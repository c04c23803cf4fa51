#pragma once
// The calendar windows' tests: the calendar's fixture with a QApplication, the employee
// chooser answered by initials, and the calendar windows.
#include <QApplication>
#include <QLineEdit>

#include "../CalendarFixture.h"
#include "WindowTestSupport.h"
#include "crm/PickPersons.h"
#include "frame/WindowRegistry.h"
#include "projects/ui/CalendarDataForm.h"
#include "projects/ui/CalendarListForm.h"
#include "projects/ui/CalendarSelectForm.h"
#include "projects/ui/CalendarTodoDataForm.h"

using namespace projects_ui;

class CalendarWindowsFixture : public CalendarFixture {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "projects_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    CalendarWindowsFixture() {
        frame::RegisterChooser(QStringLiteral("PersonsSelectForm"), this,
                               [this](const QString& key) { return ChoosePersons(key); });
    }
    ~CalendarWindowsFixture() override {
        frame::UnregisterChooser(QStringLiteral("PersonsSelectForm"), this);
    }

    // The employee chooser on a table's current row: notes which users it was shown ticked and
    // ticks exactly the users whose initials the test named.
    int ChoosePersons(const QString& key) {
        db::Dataset* record = dm_.DatasetByKey(key);
        if (!record) return -1;
        auto choose = [this](const std::vector<data::PersonChoice>& users,
                             const std::vector<bool>& shown) {
            shownTicked_.clear();
            std::vector<bool> ticks;
            for (std::size_t i = 0; i < users.size(); ++i) {
                if (i < shown.size() && shown[i]) shownTicked_ << users[i].initials;
                ticks.push_back(ticked_.contains(users[i].initials));
            }
            return std::optional<std::vector<bool>>(ticks);
        };
        return crm::PickPersons(*record, choose) ? 1 : -1;
    }

    // Types into a plain field and leaves it.
    static void TypeAndLeave(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
    }
    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messages()) out << m;
        return out;
    }

    QStringList ticked_;       // the initials the employee chooser ticks
    QStringList shownTicked_;  // the initials it was shown ticked
    CalendarListForm list_;
    CalendarDataForm data_;
    CalendarTodoDataForm todo_;
};
