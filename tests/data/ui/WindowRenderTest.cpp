// Pictures of the user list and the access window with a few users, for looking at them:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QApplication>
#include <QPixmap>
#include <QTableView>

#include "UsersWindowFixture.h"
#include "data/ui/UserAccessForm.h"
#include "data/ui/UserDataForm.h"
#include "data/ui/UserListForm.h"
#include "ui/DetailSlider.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace data_ui;

namespace {

// Adds nothing to the fixture, so the test gets the fixture's fresh schema, logged-on context and
// single QApplication.
class WindowRenderTest : public UsersWindowFixture {};

TEST_F(WindowRenderTest, UserListAndAccessWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Ordinary runs write no files and report the test as skipped.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // The users fill different optional columns, and only some carry a parameter text, so the
    // pictures show both filled and empty cells.
    AddUser("KN", "Kari Nordmann", "department, title, homephone, mobilephone, email, parameter",
            "'Salg', 'Selger', '22 33 44 55', '900 11 222', 'kari@firma.no', "
            "'orders=RWDI;\\r\\ncompany=RW;\\r\\ncontact=RW;\\r\\ncalendar=RWDIF;\\r\\n'");
    // The apostrophe goes through AddUser's doubling of single quotes, so the name is stored as
    // written.
    AddUser("OB", "Ola O'Brien", "department, title, mobilephone, email",
            "'Lager', 'Lagersjef', '411 22 333', 'ola@firma.no'");
    AddUser("PP", "Per Pettersen", "department, title, email, parameter",
            "'Administrasjon', 'Daglig leder', 'per@firma.no', 'users=RWDIA;\\r\\n'");
    // AddUser lowercases the initials into the username, so this user's username is non-ASCII too.
    AddUser("ÅS", "Åse Sørli", "department, title", "'Verksted', 'Montør'");
    // The table name is in backticks because GROUPS is a reserved word in MySQL 8; group 100 is
    // the one the fixture logs on with.
    Exec("INSERT INTO `groups` (group_id, group_name) VALUES (100, 'Alle'), (149, 'Lager')");
    EXPECT_TRUE(dm_.UsersTable().SetOrder("realname"));

    UserListForm list;
    list.show();
    // Grabbing before the events are processed would picture the columns before they are fitted.
    QApplication::processEvents();  // the columns are fitted once the window is laid out
    EXPECT_TRUE(list.grab().save(folder + "/users-list.png"));

    UserAccessForm* access = list.OpenAccessForm();
    ASSERT_NE(access, nullptr);
    access->detailSlider()->SetLevel(2);
    // expandedTo takes the larger value in each dimension, so a hint of 700x800 becomes 900x800.
    access->resize(access->sizeHint().expandedTo(QSize(900, 640)));
    EXPECT_TRUE(access->grab().save(folder + "/users-access.png"));

    UserDataForm* data = list.OpenDataForm();
    data->detailSlider()->SetLevel(2);
    data->adjustSize();
    EXPECT_TRUE(data->grab().save(folder + "/users-data.png"));
    list.close();
}

}  // namespace
