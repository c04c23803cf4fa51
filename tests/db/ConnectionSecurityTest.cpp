// What the connection guarantees whatever the server is set to: TLS over TCP (required with a
// verified certificate when asked, used whenever offered otherwise, never on the socket), and
// quoting that holds on a server running with NO_BACKSLASH_ESCAPES, also right after a lost
// session. Each test starts a server of its own with those options.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PrivateDbServer.h"
#include "TestCertificates.h"
#include "TestDatabase.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace {

ConnectParams Tcp(const testsupport::ServerParams& s) {
    ConnectParams p;
    p.server = QString::fromStdString(s.host);
    p.port = s.port;
    p.user = QString::fromStdString(s.user);
    p.password = QString::fromStdString(s.password);
    return p;
}

ConnectParams Socket(const testsupport::ServerParams& s) {
    ConnectParams p = Tcp(s);
    p.server.clear();
    p.port = 0;
    p.socket = QString::fromStdString(s.socket);
    return p;
}

TEST(ConnectionTls, RequiredTlsVerifiesTheCertificateAndOfferedTlsIsAlwaysUsed) {
    QTemporaryDir keys;
    const TestCertificates certificates(keys.path());
    PrivateDbServer server(
        {"--ssl-cert=" + certificates.CertificateFile(), "--ssl-key=" + certificates.KeyFile()});
    ASSERT_TRUE(server.Started());

    // Required, with the authority that signed the server's certificate.
    ConnectParams required = Tcp(server.Params());
    required.requireTls = true;
    required.tlsCa = certificates.CaFile();
    Connection verified;
    ASSERT_TRUE(verified.Connect(required)) << verified.LastError().toStdString();
    EXPECT_FALSE(verified.TlsCipher().isEmpty());
    EXPECT_FALSE(verified.Query("SHOW SESSION STATUS LIKE 'Ssl_cipher'").Text(0, 1).isEmpty());

    // A wrong authority, or none (the system's authorities do not know the test's): refused,
    // and the message says why.
    for (const QString& ca : {certificates.OtherCaFile(), QString()}) {
        SCOPED_TRACE(ca.toStdString());
        ConnectParams wrong = required;
        wrong.tlsCa = ca;
        Connection refused;
        EXPECT_FALSE(refused.Connect(wrong));
        EXPECT_FALSE(refused.IsConnected());
        const QString authority = ca.isEmpty() ? QStringLiteral("systemets sertifikatutstedere")
                                               : "sertifikatutstederen i " + ca;
        EXPECT_TRUE(refused.LastError().startsWith(
            "Kan ikke koble til databasen: serverens sertifikat kan ikke bekreftes mot " +
            authority + ", og forbindelsen brukes ikke ("))
            << refused.LastError().toStdString();
    }

    // Not required: TLS all the same, since the server offers it.
    Connection offered;
    ASSERT_TRUE(offered.Connect(Tcp(server.Params()))) << offered.LastError().toStdString();
    EXPECT_FALSE(offered.TlsCipher().isEmpty());

    // The socket needs none, also when TLS is required.
    ConnectParams socket = Socket(server.Params());
    socket.requireTls = true;
    socket.tlsCa = certificates.OtherCaFile();
    Connection local;
    ASSERT_TRUE(local.Connect(socket)) << local.LastError().toStdString();
    EXPECT_TRUE(local.TlsCipher().isEmpty());
}

TEST(ConnectionTls, AServerWithoutTlsIsRefusedOnlyWhenTlsIsRequired) {
    const testsupport::TestDatabase db;  // the run's server, which offers no TLS
    ConnectParams params = Tcp(db.server());
    Connection plain;
    ASSERT_TRUE(plain.Connect(params)) << plain.LastError().toStdString();
    EXPECT_TRUE(plain.TlsCipher().isEmpty());

    params.requireTls = true;
    Connection refused;
    EXPECT_FALSE(refused.Connect(params));
    EXPECT_TRUE(refused.LastError().startsWith(
        "Kan ikke koble til databasen: serveren tilbyr ikke kryptert forbindelse (TLS), som "
        "oppsettet krever ("))
        << refused.LastError().toStdString();
}

TEST(ConnectionQuoting, HoldsOnAServerWithoutBackslashEscapesAlsoRightAfterALostSession) {
    PrivateDbServer server({"--sql-mode=NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES"});
    ASSERT_TRUE(server.Started());
    ConnectParams params = Socket(server.Params());
    {
        Connection setup;
        ASSERT_TRUE(setup.Connect(params)) << setup.LastError().toStdString();
        EXPECT_TRUE(
            setup.Query("SELECT @@GLOBAL.sql_mode").Scalar().contains("NO_BACKSLASH_ESCAPES"));
        ASSERT_TRUE(
            setup.Exec("CREATE DATABASE q; CREATE TABLE q.t (id INT AUTO_INCREMENT "
                       "PRIMARY KEY, note TEXT)"));
    }
    params.database = QStringLiteral("q");
    Connection conn;
    ASSERT_TRUE(conn.Connect(params)) << conn.LastError().toStdString();
    EXPECT_FALSE(conn.Query("SELECT @@SESSION.sql_mode").Scalar().contains("NO_BACKSLASH"));

    const QString texts[] = {
        QStringLiteral("O'Hara \\ C:\\temp\\"),
        QStringLiteral("\\'); DELETE FROM t; -- "),
        QStringLiteral("trailing\\"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Quoted by the live session.
        ASSERT_TRUE(conn.Exec("INSERT INTO t (note) VALUES (" + conn.Quote(text) + ")"))
            << conn.LastError().toStdString();
        EXPECT_EQ(conn.Query("SELECT note FROM t WHERE id=LAST_INSERT_ID()").Scalar(), text);

        // The session is lost; the value is quoted while none is open, then saved in the new
        // session the save opens.
        Connection killer;
        ASSERT_TRUE(killer.Connect(params));
        ASSERT_TRUE(killer.Exec("KILL " + QString::number(conn.ThreadId())));
        EXPECT_FALSE(conn.Exec("SELECT 1"));
        ASSERT_FALSE(conn.IsConnected());
        const QString literal = conn.Quote(text);
        ASSERT_TRUE(conn.Exec("INSERT INTO t (note) VALUES (" + literal + ")"))
            << conn.LastError().toStdString() << " " << literal.toStdString();
        EXPECT_EQ(killer.Query("SELECT note FROM t WHERE id=" + QString::number(conn.InsertId()))
                      .Scalar(),
                  text);
    }
    EXPECT_EQ(conn.Query("SELECT COUNT(*) FROM t").Scalar(), "6");
}

}  // namespace
