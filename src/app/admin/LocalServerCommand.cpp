// varlokken-admin local-server start|stop|status [--folder <dir>]: the workstation's private
// database server that the program starts when no server is named.
#include <QDir>

#include "app/admin/AdminCommand.h"
#include "app/logon/LocalServer.h"

using namespace frame;
using namespace db;
using namespace logon;

namespace admin {

// The first word not starting with "--" is the action; a second such word, an unknown option, or
// "--folder" with no value after it is a usage error.
int RunLocalServer(const AdminOptions& options, AdminIo& io) {
    QString action;
    QString folder;
    const QStringList& args = options.arguments;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--folder="))) {
            // 9 is the length of "--folder=".
            folder = arg.mid(9);
        } else if (arg == QLatin1String("--folder") && i + 1 < args.size()) {
            folder = args[++i];
        } else if (action.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            action = arg;
        } else {
            AdminFail(io, "local-server: ukjent argument " + arg + " (start, stop eller status)");
            return kAdminUsage;
        }
    }
    if (action != "start" && action != "stop" && action != "status") {
        AdminFail(io, "local-server trenger start, stop eller status");
        return kAdminUsage;
    }
    // Without --folder, the folder comes from the current directory.
    if (folder.isEmpty()) folder = LocalServer::FolderForTools(QDir::currentPath());
    // Each progress line is flushed at once, so it shows while a start or stop is still running.
    LocalServer server(folder, [&io](const QString& text) {
        io.out << text << '\n';
        io.out.flush();
    });
    if (action == "status") {
        io.out << server.StatusText() << '\n';
        // Succeeds only when a server is running (a nonzero pid), so scripts can test for it.
        return server.RunningPid() != 0 ? kAdminOk : kAdminFailed;
    }
    if (action == "start") {
        if (Status started = server.Start(); !started)
            return AdminFail(io, "local-server start: " + started.error().text);
        io.out << server.StatusText() << '\n';
        return kAdminOk;
    }
    // Only "stop" gets here, as the action was checked above.
    if (Status stopped = server.Stop(); !stopped)
        return AdminFail(io, "local-server stop: " + stopped.error().text);
    return kAdminOk;
}

}  // namespace admin
