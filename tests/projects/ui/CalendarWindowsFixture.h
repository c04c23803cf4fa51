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
        // The employee chooser ticks exactly the users whose initials the test named.
        frame::RegisterChooser(
            QStringLiteral("PersonsSelectForm"), this, [this](const QString& key) {
                db::Dataset* record = dm_.DatasetByKey(key);
                if (!record) return -1;
                return crm::PickPersons(*record,
                                        [this](const auto& users, const auto&) {
                                            std::vector<bool> ticks;
                                            for (const data::PersonChoice& u : users)
                                                ticks.push_back(ticked_.contains(u.initials));
                                            return std::optional<std::vector<bool>>(ticks);
                                        })
                           ? 1
                           : -1;
            });
    }
    ~CalendarWindowsFixture() override {
        frame::UnregisterChooser(QStringLiteral("PersonsSelectForm"), this);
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

    QStringList ticked_;  // the initials the employee chooser ticks
    CalendarListForm list_;
    CalendarDataForm data_;
    CalendarTodoDataForm todo_;
};
