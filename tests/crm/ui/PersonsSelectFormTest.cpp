// The employee chooser: one line per active user, ticks by the record's persons, "Hent"
// writing the ticked users' initials in list order, and closing without "Hent" leaving the
// record alone.
#include <QListWidget>
#include <QPushButton>

#include "CrmWindowsFixture.h"
#include "crm/ui/PersonsSelectForm.h"
#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

class PersonsSelectFormTest : public CrmWindowsFixture {
  protected:
    // Four users are added, the last with activ 0. The first test expects only three lines, so
    // that user is left out of the chooser. The company table is opened and moved to the new
    // company, which is the record PickPersonsInDialog works on.
    void SetUp() override {
        AddUser("AB", "Anne Berg");
        AddUser("ABC", "Arne B. Carlsen");
        AddUser("KN", "Kari Nordmann");
        AddUser("XX", "Xander Ute", 0);
        company_ = AddCompany("Bygg AS");
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.CompanyTable(), true, false));
        ASSERT_TRUE(dm_.CompanyTable().Locate("id", company_));
    }
    // A null QString writes SQL NULL, and any other string, "" included, writes a quoted literal.
    // Refresh then makes the open company table see the server's new value.
    void SetPersons(const QString& persons) {
        Exec("UPDATE company SET persons=" +
             (persons.isNull() ? QString("NULL") : dm_.connection().Quote(persons)) +
             " WHERE id=" + QString::number(company_));
        ASSERT_TRUE(dm_.CompanyTable().Refresh());
    }
    // NULL comes back as the text "NULL", so an expected "" means the empty string was stored.
    QString Stored() {
        return ScalarText("SELECT IFNULL(persons, 'NULL') FROM company WHERE id=" +
                          QString::number(company_));
    }

    int company_ = 0;
};

// Cases traced: NULL with no clicks stores "", so Hent writes even with nothing ticked. "KN, AB"
// ticks rows 0 and 2 and is stored reordered as "AB, KN". "ABC" ticks only row 1, not the "AB"
// row, and unticking it stores "".
TEST_F(PersonsSelectFormTest, TheListTicksByPersonsAndHentStoresTheTickedInListOrder) {
    const struct {
        QString persons;  // stored before
        std::vector<bool> ticksShown;
        std::vector<int> toggle;  // rows the user clicks
        QString stored;           // after "Hent"
    } cases[] = {
        {QString(), {false, false, false}, {}, ""},
        {"", {false, false, false}, {2, 0}, "AB, KN"},
        {"KN, AB", {true, false, true}, {}, "AB, KN"},
        {"ABC", {false, true, false}, {1}, ""},
        {"KN", {false, false, true}, {1}, "ABC, KN"},
    };
    for (const auto& c : cases) {
        SetPersons(c.persons);
        std::vector<bool> shown;
        QStringList lines;
        // The handler is set before PickPersonsInDialog, which shows the dialog. It records the
        // lines and ticks as shown, applies the clicks, then presses Hent.
        WhenModalShown([&](QWidget* dialog) {
            auto* form = static_cast<PersonsSelectForm*>(dialog);
            EXPECT_EQ(form->windowTitle(), "Velg ansatte ...");
            for (int row = 0; row < form->list()->count(); ++row) {
                shown.push_back(form->IsTicked(row));
                lines << form->list()->item(row)->text();
            }
            for (int row : c.toggle) form->SetTicked(row, !form->IsTicked(row));
            form->findChild<QPushButton*>("Hent")->click();
        });
        EXPECT_TRUE(PickPersonsInDialog(dm_.CompanyTable())) << c.persons.toStdString();
        EXPECT_EQ(lines,
                  (QStringList{"AB, Anne Berg", "ABC, Arne B. Carlsen", "KN, Kari Nordmann"}));
        EXPECT_EQ(shown, c.ticksShown) << c.persons.toStdString();
        // The pick changes the dataset's record, and Stored reads the server, so Post must come
        // between them.
        ASSERT_TRUE(dm_.CompanyTable().Post());
        EXPECT_EQ(Stored(), c.stored) << c.persons.toStdString();
    }
    // One check over all five cases: the scripted prompter got no message.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// A tick is changed and the dialog is closed without Hent. The call returns false, the table is
// back in Browse, and both the field and the server still hold "KN".
TEST_F(PersonsSelectFormTest, ClosingWithoutHentLeavesPersonsAsTheyWere) {
    SetPersons("KN");
    WhenModalShown([](QWidget* dialog) {
        static_cast<PersonsSelectForm*>(dialog)->SetTicked(0, true);
        dialog->close();
    });
    EXPECT_FALSE(PickPersonsInDialog(dm_.CompanyTable()));
    EXPECT_EQ(dm_.CompanyTable().State(), DatasetState::Browse);
    EXPECT_EQ(dm_.CompanyTable().AsString("persons"), "KN");
    EXPECT_EQ(Stored(), "KN");
}

}  // namespace
