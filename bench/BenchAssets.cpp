// The assets windows, offscreen. The TFM code window's search over the full system and
// product lists, each search as the button runs it (the lists read again from their files,
// the hit chosen, the groups fixed, the code composed) until the window is painted, and the
// "next" search after it (target <= 16 ms, one frame). The certificate list on the large
// company's 10 000 certificates: shown until its first rows are painted, with "Kritiske" as
// it opens and with "Vis alle" (target <= 0.3 s), against the same rows read with the bare
// client library. Each figure is the range over a few runs.
#include <mysql.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "LargeCompany.h"
#include "SilentPrompter.h"
#include "assets/AssetsModule.h"
#include "assets/CertificateRules.h"
#include "assets/ui/CertificateListForm.h"
#include "assets/ui/TfmForm.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace assets;
using namespace assets_ui;

namespace {

constexpr int kRuns = 5;
constexpr double kSearchTarget = 0.016;
constexpr double kListTarget = 0.3;

// Answers every input with the text it was given.
class AnsweringPrompter : public SilentPrompter {
  public:
    QString answer;
    std::optional<QString> AskInput(const QString&, const QString&, bool) override {
        return answer;
    }
};

struct Range {
    double low = 1e300, high = 0;
    void Add(double s) {
        low = std::min(low, s);
        high = std::max(high, s);
    }
};

void Print(const char* what, const Range& r, double target, double scale, const char* unit) {
    std::printf("%-52s %9.3f .. %-9.3f %s (target <= %g %s)%s\n", what, r.low * scale,
                r.high * scale, unit, target * scale, unit, r.high <= target ? "" : "  ** OVER **");
}

// A company generated before it had certificates gets them now.
bool EnsureCertificates(Connection& c) {
    const QueryResult r = c.Query("SELECT COUNT(*) FROM certificate");
    if (r.ok() && r.Scalar() != "0") return true;
    std::printf("generating the certificates...\n");
    QString error;
    if (!GenerateCertificates(
            c, CompanySize(),
            [](const QString& s) { std::printf("  %s\n", s.toUtf8().constData()); }, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return false;
    }
    return true;
}

void BenchTfmSearch(AnsweringPrompter& prompter) {
    TfmForm tfm;
    tfm.show();
    QCoreApplication::processEvents();
    struct Search {
        const char* name;
        const char* text;
        bool system;
    };
    // The first two find their hit near the end of their lists; the last finds nothing.
    const Search searches[] = {
        {"TFM search system 'spesialsystem'", "spesialsystem", true},
        {"TFM search product 'terminering'", "terminering", false},
        {"TFM search system 'finnes ikke'", "finnes ikke", true},
    };
    for (const Search& s : searches) {
        Range search, next;
        for (int run = 0; run < kRuns; ++run) {
            prompter.answer = QString::fromUtf8(s.text);
            search.Add(bench::Seconds([&] {
                s.system ? tfm.SearchSystem() : tfm.SearchProduct();
                tfm.repaint();
            }));
            next.Add(bench::Seconds([&] {
                s.system ? tfm.SearchSystemNext() : tfm.SearchProductNext();
                tfm.repaint();
            }));
        }
        std::printf("  hit: '%s'\n",
                    (s.system ? tfm.system() : tfm.product())->currentText().toUtf8().constData());
        Print(s.name, search, kSearchTarget, 1000, "ms");
        Print("  and its next", next, kSearchTarget, 1000, "ms");
    }
}

void BenchCertificateList(DataModule& dm, MYSQL* bare) {
    Table& certificates = dm.CertificateTable();
    struct Opening {
        const char* name;
        CertificateListForm::Filter filter;
        QString condition;
    };
    const Opening openings[] = {
        {"CertificateListForm shown ('Kritiske')", CertificateListForm::Filter::Critical,
         CriticalCertificatesCondition(QDate::currentDate())},
        {"CertificateListForm shown, then 'Vis alle'", CertificateListForm::Filter::All, QString()},
    };
    for (const Opening& o : openings) {
        Range ours, bareRange;
        for (int run = 0; run < kRuns; ++run) {
            certificates.Close();
            bench::Check(certificates.SetFilterSql(QString()));
            QCoreApplication::processEvents();
            std::unique_ptr<CertificateListForm> list;
            ours.Add(bench::Seconds([&] {
                list = std::make_unique<CertificateListForm>();
                list->resize(1000, 700);
                list->show();
                if (o.filter != CertificateListForm::Filter::Critical) list->ApplyFilter(o.filter);
                QCoreApplication::processEvents();
                list->grid()->grab();
            }));
            list->close();
            const QByteArray sql =
                "SELECT * FROM certificate" +
                (o.condition.isEmpty() ? QByteArray() : " WHERE " + o.condition.toUtf8()) +
                " ORDER BY date_expire";
            bareRange.Add(bench::Seconds([&] { bench::ExecBare(bare, sql); }));
        }
        std::printf("  rows: %d\n", certificates.RecordCount());
        Print(o.name, ours, kListTarget, 1, "s");
        Print("  the same rows, bare client library", bareRange, kListTarget, 1, "s");
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The TFM list files go to a folder of their own.
    QTemporaryDir home;
    qputenv("APPDATA", home.path().toUtf8());
    QApplication app(argc, argv);
    auto prompter = std::make_unique<AnsweringPrompter>();
    AnsweringPrompter& answering = *prompter;
    AppContext ctx(std::move(prompter));
    DataModule dm;
    if (!bench::ConnectOrExit(dm.connection()) || !bench::EnsureBenchData(dm.connection()) ||
        !EnsureCertificates(dm.connection()))
        return 1;
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    ctx.logon().CurrentGroupId = 1;
    AssetsModule assets(dm);
    if (!dm.OpenLookups()) return 1;
    MYSQL* bare = bench::ConnectBare();
    BenchTfmSearch(answering);
    BenchCertificateList(dm, bare);
    mysql_close(bare);
    return 0;
}
