// A picture of the order list with a dozen orders in different statuses, for looking at it:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QApplication>
#include <QPixmap>

#include "OrderWindowsFixture.h"
#include "sales/ui/OrderListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

class OrderWindowRenderTest : public OrderWindowsFixture {};

TEST_F(OrderWindowRenderTest, OrderList) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    QStringList companies;
    for (const char* name : {"Nordlys Elektro AS", "Fjordbygg AS", "Tromsø Rør & VVS",
                             "Hansen Eiendom", "Kvaløya Barnehage"})
        companies << QString::number(AddCompany(QString::fromUtf8(name)));
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Per Hansen', " + companies[0] +
         "), ('Lise Berg', " + companies[1] + ")");
    Exec(
        "INSERT INTO users (initials, realname) VALUES ('KN', 'Kari Nilsen'), "
        "('PO', 'Pål Olsen')");
    const QString kari = ScalarText("SELECT id FROM users WHERE initials='KN'");
    const QString paal = ScalarText("SELECT id FROM users WHERE initials='PO'");
    const struct {
        const char* status;
        int company;
        const char* subject;
        const char* total;
        const char* start;
        const char* delivered;
    } orders[] = {
        {"Ikke startet", 0, "Ny sikringstavle bolig", "18450.00", "2026-12-14", "NULL"},
        {"Pågående", 1, "Baderom 2. etasje", "74210.50", "2026-12-01", "NULL"},
        {"Pågående", 2, "Varmekabler kjeller", "12990.00", "2026-11-28", "'2026-12-05'"},
        {"Utsatt", 3, "Utelys parkeringsplass", "33100.00", "2027-01-10", "NULL"},
        {"Venter på andre", 1, "Kjøkken, el-arbeid", "9875.00", "2026-12-08", "NULL"},
        {"Venter på kontroll", 4, "Nødlys avdeling B", "21500.00", "2026-11-20", "'2026-12-02'"},
        {"Ferdig", 0, "Service varmepumpe", "3450.00", "2026-11-15", "'2026-11-16'"},
        {"Ferdig", 2, "Bytte av varmtvannsbereder", "15620.00", "2026-11-10", "'2026-11-12'"},
        {"Pågående", 4, "Ladestasjoner (6 stk)", "128400.00", "2026-12-03", "NULL"},
        {"Ikke startet", 3, "Befaring tilbygg", "0.00", "NULL", "NULL"},
        {"Kreditordre", 1, "Retur feilbestilte armaturer", "-2380.00", "2026-12-09", "NULL"},
        {"Utsatt", 0, "Termografering", "4200.00", "2027-02-01", "NULL"},
    };
    int n = 0;
    for (const auto& o : orders) {
        const bool ours = n % 3 != 1;
        AddOrderWith(
            QString::number(2041 + n), QString::fromUtf8(o.status),
            ", companyid, userid, external_contact, subject, ordertotal, startdate, "
            "deliverydate",
            ", " + companies[o.company] + ", " + (ours ? kari : paal) + ", " +
                (o.company == 0   ? ScalarText("SELECT MIN(id) FROM contact")
                 : o.company == 1 ? ScalarText("SELECT MAX(id) FROM contact")
                                  : QStringLiteral("0")) +
                ", " + dm_.connection().Quote(QString::fromUtf8(o.subject)) + ", " + o.total +
                ", " +
                (QString::fromLatin1(o.start) == "NULL" ? "NULL" : QString("'") + o.start + "'") +
                ", " + o.delivered);
        ++n;
    }
    for (Lookup l : {Lookup::Companies, Lookup::Contacts, Lookup::Users})
        ASSERT_TRUE(dm_.LookupQuery(l).Open());

    OrderListForm list;
    list.show();
    list.resize(1180, 400);
    list.Command("Vis alle")->trigger();
    ASSERT_TRUE(Orders().Locate("ordernumber", "2042"));
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(folder + "/orders-list.png"));
}

}  // namespace
