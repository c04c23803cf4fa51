// Dispatch of varlokken-admin to its subcommands.
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <memory>

#include "app/admin/AdminCommand.h"

using namespace frame;
using namespace db;

namespace admin {

namespace {

QString Usage() {
    QString text = "Bruk: varlokken-admin <kommando> [valg]\n\nKommandoer:\n";
    for (const AdminCommand& c : AdminCommands()) {
        text += "  " + c.name.leftJustified(14) + c.summary + '\n';
    }
    text += '\n' + AdminOptionsHelp() +
            "\nUtgangsstatus: 0 ferdig, 1 feilet, 2 feil i kommandolinjen.\n";
    return text;
}

}  // namespace

int AdminFail(AdminIo& io, const QString& message) {
    QString line = message.simplified();  // one line, whatever the server wrote
    io.err << "varlokken-admin: " << line << '\n';
    io.err.flush();
    return kAdminFailed;
}

int RunAdmin(const QStringList& args, AdminIo& io) {
    const Result<AdminOptions> parsed = ParseAdminOptions(args);
    if (!parsed) {
        AdminFail(io, parsed.error().text + " (se --help)");
        return kAdminUsage;
    }
    const AdminOptions& options = *parsed;
    // The password is read: no server or program the tool starts inherits it.
    qunsetenv("VARLOKKEN_ADMIN_PASSWORD");
    if (options.help) {
        io.out << Usage();
        return kAdminOk;
    }
    if (options.command.isEmpty()) {
        AdminFail(io, "ingen kommando gitt (se --help)");
        return kAdminUsage;
    }
    for (const AdminCommand& c : AdminCommands()) {
        if (c.name == options.command) {
            const int status = c.run(options, io);
            io.out.flush();
            return status;
        }
    }
    AdminFail(io, "ukjent kommando \"" + options.command + "\" (se --help)");
    return kAdminUsage;
}

}  // namespace admin

using namespace admin;

int main(int argc, char** argv) {
    // Writing a PDF measures and draws text: that takes the GUI application (off screen when
    // there is no display). Everything else runs on the core one.
    bool drawing = false;
    for (int i = 1; i < argc; ++i) drawing = drawing || qstrcmp(argv[i], "pdf") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A script's session may have no runtime folder; the GUI application would warn on stderr,
    // which holds only the tool's own one line.
    if (drawing && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-" +
                                   QByteArray::number(static_cast<qulonglong>(getuid()));
        mkdir(runtime.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    std::unique_ptr<QCoreApplication> app(drawing ? new QGuiApplication(argc, argv)
                                                  : new QCoreApplication(argc, argv));
    QStringList args = app->arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    AdminIo io{out, err};
    return RunAdmin(args, io);
}
