#pragma once
// The TFM code window and the certificate windows on a fresh schema: a temporary home for the
// list files and window positions, a data module with the assets' rules, a scripted Prompter,
// a QApplication, the three windows registered by name, two employees and two companies.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "assets/AssetsModule.h"
#include "assets/CertificateRules.h"
#include "assets/ui/CertificateDataForm.h"
#include "assets/ui/CertificateListForm.h"
#include "assets/ui/TfmForm.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace assets;
using namespace assets_ui;
using testsupport::WhenModalShown;

struct AssetsWindowsHome {
    TempHome home_;
};

// The home comes first: the context reads its folders from it.
class AssetsWindowsFixture : protected AssetsWindowsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "assets_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    AssetsWindowsFixture() {
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.logon().CurrentUserId = 7;
        Exec(
            "INSERT INTO users (id, initials, realname) VALUES (7, 'KN', 'Kari Nordmann'), "
            "(8, 'OH', 'Ola Hansen')");
        Exec(
            "INSERT INTO company (id, companyname) VALUES (3, 'Nidaros Elektro AS'), "
            "(4, 'Sandnes Byggevarer AS')");
        EXPECT_TRUE(dm_.OpenLookups());
    }
    // A certificate straight to the server, expiring `days` from today (no date for 9999).
    void AddCertificate(const QString& key, int days, int owner = 8,
                        const QString& type = QStringLiteral("Kurs")) {
        const QDate today = QDate::currentDate();
        Exec(QStringLiteral("INSERT INTO certificate (certkey, certtype, certowner, certcompany, "
                            "certifier, date_new, date_renewed, date_expire) VALUES (%1, %2, %3, "
                            "4, 3, '%4', '%4', %5)")
                 .arg(dm_.connection().Quote(key), dm_.connection().Quote(type))
                 .arg(owner)
                 .arg(today.addYears(-2).toString(Qt::ISODate))
                 .arg(days == 9999 ? QStringLiteral("NULL")
                                   : "'" + today.addDays(days).toString(Qt::ISODate) + "'"));
    }
    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messages()) out << m;
        return out;
    }
    static QStringList Column(Dataset& d, const QString& column) {
        QStringList out;
        for (int i = 0; i < d.RecordCount(); ++i) out << d.TextAt(i, column);
        return out;
    }
    static QStringList FileLines(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<mangler>")};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    AssetsModule assets_{dm_};
    TfmForm tfm_;
    CertificateListForm certificateList_;
    CertificateDataForm certificateData_;
};
