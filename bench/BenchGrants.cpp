// "varlokken-admin grants --sync" over 200 staff accounts in a scratch schema, whose rights
// come in a dozen variants: once from accounts that hold nothing, once more when every account
// is in order. Against the bare client library running, account by account, the GRANT
// statements GrantStatements gives (what ApplyGrants runs for each, without its revokes), on
// accounts that hold nothing.
#include <mysql.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "data/Grants.h"
#include "data/schema/Schema.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;

namespace {

constexpr int kStaff = 200;
const QString kSchema = QStringLiteral("varlokken_bench_grants");

// A mix of clerks, sellers, buyers and a few administrators, each with some of four other
// tables.
QString RightsOf(int n) {
    if (n % 20 == 0) return QStringLiteral("users=A;\r\n");
    static const QString extras[] = {
        QString(),
        QStringLiteral("entries=R;\r\n"),
        QStringLiteral("calendar=RW;\r\nnews=R;\r\n"),
        QStringLiteral("project=RW;\r\nsubproject=RW;\r\n"),
    };
    static const QString kinds[] = {
        QStringLiteral("company=RW;\r\norders=R;\r\n"),
        QStringLiteral("company=RW;\r\ncontact=RW;\r\noffer=RW;\r\norders=RW;\r\ninvoice=R;\r\n"
                       "product=R;\r\n"),
        QStringLiteral("product=RW;\r\npo=RW;\r\ncompany=R;\r\n"),
    };
    return kinds[n % 3] + extras[n % 4];
}

QString UserOf(int n) { return QStringLiteral("bench_grants_%1").arg(n, 3, 10, QLatin1Char('0')); }

QString AccountOf(const Connection& db, int n) {
    return db.Quote(UserOf(n)) + QStringLiteral("@'%'");
}

// Every account anew, holding nothing.
void RecreateAccounts(Connection& db) {
    for (int n = 0; n < kStaff; ++n) {
        bench::Check(db.Exec(QStringLiteral("DROP USER IF EXISTS ") + AccountOf(db, n)));
        bench::Check(db.Exec(QStringLiteral("CREATE USER ") + AccountOf(db, n)));
    }
}

// One run of the tool on the scratch schema; its closing line.
QString Sync(const ConnectParams& p) {
    QProcess tool;
    tool.start(QStringLiteral(VARLOKKEN_ADMIN),
               {"grants", "--sync", "--database", kSchema, "--socket", p.socket, "--user", p.user,
                "--password", p.password});
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        std::fprintf(stderr, "grants --sync: %s\n", tool.readAllStandardError().constData());
        std::exit(1);
    }
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
    return lines.size() > 1 ? lines[lines.size() - 2] : QString();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ConnectParams params = bench::ServerParams();
    params.database.clear();
    Connection db;
    bench::Check(db.Connect(params));
    bench::Check(db.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + kSchema +
                         QStringLiteral("; CREATE DATABASE ") + kSchema));
    params.database = kSchema;
    bench::Check(db.Connect(params));
    if (const SchemaReport made = CreateSchema(db); !made.ok) {
        std::fprintf(stderr, "%s\n", made.error.toUtf8().constData());
        return 1;
    }
    for (int n = 0; n < kStaff; ++n)
        bench::Check(db.Exec(QStringLiteral("INSERT INTO users (username, parameter) VALUES (") +
                             db.Quote(UserOf(n)) + QStringLiteral(", ") + db.Quote(RightsOf(n)) +
                             QStringLiteral(")")));
    RecreateAccounts(db);

    QString firstLine;
    QString secondLine;
    const double first = bench::Seconds([&] { firstLine = Sync(params); });
    const double second = bench::Seconds([&] { secondLine = Sync(params); });
    std::printf("  first: %s\n  second: %s\n", firstLine.toUtf8().constData(),
                secondLine.toUtf8().constData());

    RecreateAccounts(db);
    MYSQL* bare = bench::ConnectBare();
    QList<QByteArray> grants;
    for (int n = 0; n < kStaff; ++n)
        for (const QString& sql : GrantStatements(db, UserOf(n), QStringLiteral("%"), kSchema,
                                                  GrantsForRights(RightsOf(n)))
                                      .grants)
            grants << sql.toUtf8();
    const double bareSeconds = bench::Seconds([&] {
        for (const QByteArray& sql : grants) {
            if (mysql_real_query(bare, sql.constData(), static_cast<unsigned long>(sql.size()))) {
                std::fprintf(stderr, "bare: %s\n", mysql_error(bare));
                std::exit(1);
            }
        }
    });
    mysql_close(bare);

    for (int n = 0; n < kStaff; ++n)
        bench::Check(db.Exec(QStringLiteral("DROP USER IF EXISTS ") + AccountOf(db, n)));
    bench::Check(db.Exec(QStringLiteral("DROP DATABASE ") + kSchema));

    std::printf("%-44s %10.3f s   (target <= 10 s)%s\n", "grants --sync over 200 users", first,
                first <= 10 ? "" : "  ** OVER **");
    std::printf("%-44s %10.3f s\n", "  again, every account in order", second);
    bench::Report("first sync vs its GRANTs bare", first, bareSeconds, "s", 1.0);
    return 0;
}
