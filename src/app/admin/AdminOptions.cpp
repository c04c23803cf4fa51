/*
 * Turns the tool's command line into AdminOptions. The first bare word is the subcommand; later
 * bare words, and unknown options after it, are kept in arguments for the subcommand. The shared
 * connection options fill the ConnectParams. Failures are usage Errors with code 0. The password
 * comes from --password, or from one line of standard input for "--password -", and otherwise from
 * the environment.
 */
#include "app/admin/AdminOptions.h"

#include <QRegularExpression>
#include <iostream>
#include <string>

#include "platform/Environment.h"

using namespace platform;
using namespace frame;
using namespace db;

namespace admin {

bool IsPlainDatabaseName(const QString& name) {
    // Anchored at both ends and compiled once: "varlokken_2" passes, while "a b" and a
    // 65-character name fail.
    static const QRegularExpression re("^[A-Za-z0-9_$-]{1,64}$");
    return re.match(name).hasMatch();
}

namespace {
Error UsageError(const QString& text) { return Error{text, 0, QString()}; }

QString PasswordFromInput() {
    std::string line;
    std::getline(std::cin, line);
    // Drops the carriage return of a CRLF line; at end of input the password is empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}
}  // namespace

Result<AdminOptions> ParseAdminOptions(const QStringList& args) {
    AdminOptions o;
    bool passwordGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Help is taken wherever it stands, even after the subcommand, and parsing goes on.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (!arg.startsWith("--")) {
            if (o.command.isEmpty())
                o.command = arg;
            else
                o.arguments << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        const qsizetype eq = name.indexOf('=');
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        // Only the bare --tls is a switch; "--tls=1" goes down the unknown-option path below.
        if (name == "tls" && eq < 0) {
            o.server.requireTls = true;
            continue;
        }
        static const QStringList known{"server",   "port",     "socket", "user",
                                       "password", "database", "ca"};
        if (!known.contains(name)) {
            // Before the subcommand an unknown option is an error; after it, the option is left
            // for the subcommand's own parser.
            if (o.command.isEmpty()) return UsageError("ukjent valg " + arg);
            o.arguments << arg;  // the subcommand's own option
            continue;
        }
        // The next argument is taken even when it starts with "--", so "--user --tls" sets the
        // user to "--tls".
        if (eq < 0) {
            if (i + 1 >= args.size()) return UsageError("valget --" + name + " mangler en verdi");
            value = args[++i];
        }
        // A repeated option is not refused: the last one given wins.
        if (name == "server") {
            o.server.server = value;
        } else if (name == "port") {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            // Accepts 1 to 65535; "0", "70000" and "abc" fail.
            if (!ok || port == 0 || port > 65535) return UsageError("ugyldig port " + value);
            o.server.port = port;
        } else if (name == "socket") {
            o.server.socket = value;
        } else if (name == "user") {
            o.server.user = value;
        } else if (name == "password") {
            // "-": one line from standard input, so the password is on no command line.
            o.server.password = value == "-" ? PasswordFromInput() : value;
            // Also set for an empty "--password=", so the environment variable is then not read.
            passwordGiven = true;
        } else if (name == "ca") {
            o.server.tlsCa = value;
            o.server.requireTls = true;
        } else if (name == "database") {
            if (!IsPlainDatabaseName(value))
                return UsageError("ugyldig databasenavn \"" + value + "\"");
            o.database = value;
            o.databaseGiven = true;
        }
    }
    // Scripts can keep the password off the command line.
    if (!passwordGiven) o.server.password = platform::EnvValue("VARLOKKEN_ADMIN_PASSWORD");
    return o;
}

QString AdminOptionsHelp() {
    return "Valg for alle kommandoer:\n"
           "  --server <navn>     databasetjeneren (standard: arbeidsstasjonens lokale\n"
           "                      server, som startes om den ikke kjører); flere\n"
           "                      adskilt med \",\" (vert, vert:port eller socket):\n"
           "                      den første som svarer brukes\n"
           "  --port <nr>         TCP-port (standard 3306)\n"
           "  --socket <sti>      Unix-socket\n"
           "  --user <navn>       databasebruker (lokal server: systembrukeren)\n"
           "  --password <tekst>  passord (ellers VARLOKKEN_ADMIN_PASSWORD); \"-\" leser\n"
           "                      det fra første linje på standard inn\n"
           "  --database <navn>   databasen (standard \"varlokken\")\n"
           "  --tls               krever kryptert forbindelse (TLS) over TCP med\n"
           "                      serverens sertifikat kontrollert\n"
           "  --ca <fil>          sertifikatutstederen (PEM) sertifikatet kontrolleres\n"
           "                      mot (gir --tls)\n"
           "  --help, -h          denne teksten\n";
}

}  // namespace admin
