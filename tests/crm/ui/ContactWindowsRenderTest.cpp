// Pictures of the contact list, the contact window and the two choosers with a few
// realistic rows, for looking at them: written when VARLOKKEN_RENDER_DIR names a folder,
// skipped otherwise.
#include <QPixmap>
#include <QTableView>

#include "CrmWindowsFixture.h"
#include "crm/ContactRules.h"
#include "crm/PickPersons.h"
#include "crm/ui/CompanySelectForm.h"
#include "crm/ui/ContactDataForm.h"
#include "crm/ui/ContactListForm.h"
#include "crm/ui/PersonsSelectForm.h"
#include "data/DataModule.h"
#include "ui/DetailSlider.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

class ContactWindowsRenderTest : public CrmWindowsFixture {};

TEST_F(ContactWindowsRenderTest, ContactListContactWindowAndChoosers) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    const int bygg = AddCompany("Bygg & Betong Nord AS");
    const int ror = AddCompany("Rørleggern i Bodø AS");
    const int elektro = AddCompany("Elektro-Service Tromsø");
    const QString cols = ", mobilephone, internalphone, homephone, email";
    // Kari Nordmann fills every extra column, including a two-line object text, so that the
    // contact window's picture shows each field with a value.
    AddContact(
        "Kari Nordmann", QString::number(bygg),
        cols +
            ", title, department, streetaddress, postaladdress, "
            "postalcode, city, home_email, homepage, object_text",
        ", '900 11 222', '75 50 12 34', '75 52 00 11', 'kari@byggbetong.no', 'Prosjektleder', "
        "'Anlegg', "
        "'Sjøgata 12', 'Postboks 45', '8006', 'BODØ', 'kari.n@privat.no', 'www.byggbetong.no', "
        "'Foretrekker e-post. Treffes best før kl. 9.\nAnsvarlig for rammeavtalen 2026.'");
    // The apostrophe goes in through the name, which AddContact passes to the connection's Quote,
    // not through the hand-written value strings.
    AddContact("Ola O'Brien", QString::number(bygg), cols,
               ", '412 34 567', '75 50 12 40', '', 'ola@byggbetong.no'");
    AddContact("Per Hansen", QString::number(ror), cols,
               ", '918 76 543', '', '75 56 78 90', 'per@rorleggern.no'");
    AddContact("Åse Sørli", QString::number(ror), cols,
               ", '977 00 111', '75 56 78 91', '', 'ase@rorleggern.no'");
    AddContact("Nils Eriksen", QString::number(elektro), cols,
               ", '934 56 789', '77 60 10 20', '', 'nils@elektro-service.no'");
    // These two contacts get companyid 0 rather than one of the three ids returned above, and
    // Bjørn Lie has empty strings for everything but the mobile number.
    AddContact("Ingrid Johansen", "0", cols,
               ", '481 22 333', '', '22 33 44 55', 'ingrid.johansen@gmail.com'");
    AddContact("Bjørn Lie", "0", cols, ", '905 55 666', '', '', ''");
    AddContact("Marte Kristiansen", QString::number(elektro), cols,
               ", '456 78 901', '77 60 10 25', '', 'marte@elektro-service.no'");
    // Six products R1 to R6: R1–R4 get the plumbing company as vendor, and R5 and R6 get the
    // electrical one.
    for (int i = 1; i <= 6; ++i)
        Exec("INSERT INTO product (productcode, vendor) VALUES ('R" + QString::number(i) + "', " +
             QString::number(i <= 4 ? ror : elektro) + ")");

    ContactListForm list;
    ContactDataForm data;
    list.show();
    // Lets queued events run before grab renders the list.
    QApplication::processEvents();
    // EXPECT rather than ASSERT, so a failed save still lets the later pictures be written.
    EXPECT_TRUE(list.grab().save(folder + "/contacts-list.png"));

    // ASSERT, because the contact window's pictures are taken with this row current.
    ASSERT_TRUE(dm_.ContactQuery().Locate("realname", "Kari Nordmann"));
    data.show();
    // Each level is followed by adjustSize, which resizes the window to its size hint before the
    // picture: first level 2, then level 0.
    data.detailSlider()->SetLevel(2);
    data.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(data.grab().save(folder + "/contacts-data.png"));
    data.detailSlider()->SetLevel(0);
    data.adjustSize();
    // Unlike the level-2 picture, no processEvents runs between adjustSize and grab here.
    EXPECT_TRUE(data.grab().save(folder + "/contacts-data-level0.png"));

    CompanySelectForm vendors;
    vendors.show();
    EXPECT_TRUE(vendors.grab().save(folder + "/contacts-vendor-chooser.png"));

    // Per Pettersen is not one of the contacts added above, and "ÅS" puts a non-ASCII letter in
    // the initials.
    const std::vector<PersonChoice> users{{"KN", "Kari Nordmann"},
                                          {"OB", "Ola O'Brien"},
                                          {"PP", "Per Pettersen"},
                                          {"ÅS", "Åse Sørli"}};
    // Four flags for four choices.
    PersonsSelectForm persons(users, {true, false, true, false});
    persons.show();
    EXPECT_TRUE(persons.grab().save(folder + "/contacts-persons-chooser.png"));
    list.close();
}

}  // namespace
