/*
 * Runs a private MariaDB server for one data folder. The folder fixes the socket path, so the
 * program and the admin tool that build a LocalServer for the same folder reach the same server.
 * Start reuses a running server that answers; otherwise it makes the folders, creates the data
 * files on first use, launches mariadbd detached and polls until it accepts a socket connection.
 * Stop sends SIGTERM to the pid from the pid file and waits for the process to end. Progress goes
 * to the Reporter callback; failures return as Status errors carrying no server error number.
 */
#include "app/logon/LocalServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "frame/ConfigStore.h"
#include "frame/IniFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

using namespace platform;
using namespace frame;
using namespace db;

namespace logon {

namespace {

// A socket address holds about 108 bytes; leave room.
constexpr int kMaxSocketPath = 100;
// Milliseconds: five minutes for creating the data files, and two minutes each for startup and
// shutdown.
constexpr int kInstallTimeoutMs = 300000;
constexpr int kStartTimeoutMs = 120000;
constexpr int kStopTimeoutMs = 120000;

// Appends a trailing slash only when one is missing, so folder_ + "sock" and similar joins always
// form a path inside the folder.
QString WithSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

// Searches PATH first, then the usual sbin and bin folders, since a normal user's PATH may lack
// sbin. Returns empty when neither search finds the program.
QString FindProgram(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                   QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")});
    return found;
}

// A failure of the server's own tools (no database server error behind it).
Error Failure(const QString& text) { return Error{text, 0, QString()}; }

bool RunningAsRoot() { return ::geteuid() == 0; }

// Signal 0 tests whether the process exists without signalling it. EPERM means it exists but
// belongs to another user, so it counts as alive. Pids of zero or below are refused because kill
// would address process groups for them.
bool ProcessAlive(qint64 pid) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno == EPERM;
}

// What the server's processes inherit: the environment without the admin tool's password.
QProcessEnvironment ServerEnvironment() {
    // The server tools inherit everything else from the program's environment unchanged.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VARLOKKEN_ADMIN_PASSWORD"));
    return env;
}

// The command line of a process, when the system shows it (Linux); empty otherwise.
QByteArray CommandLineOf(qint64 pid) {
    // /proc holds the arguments separated by NUL bytes; a substring search over them still finds
    // the program name.
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

// The socket is folder_ + "sock" unless that path is over 100 UTF-8 bytes. Then it moves to
// <runtime>/varlokken-<user>-<hash>/sock, where <hash> is the first 10 hex digits of the SHA-1 of
// the cleaned folder path. For example, a 120-byte folder puts its socket under XDG_RUNTIME_DIR,
// or /tmp, and sets socketMoved_ so that Start prepares the private folder.
LocalServer::LocalServer(const QString& folder, Reporter report)
    : folder_(WithSlash(QDir::cleanPath(folder))), report_(std::move(report)) {
    socket_ = folder_ + QStringLiteral("sock");
    if (socket_.toUtf8().size() > kMaxSocketPath) {
        // A short, fixed name per folder, so that the program and the admin tool agree.
        const QByteArray hash =
            QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
        QString runtime = platform::EnvValue("XDG_RUNTIME_DIR");
        // The runtime folder is refused when it is unset, is not a directory, or is over 60 bytes
        // long, which keeps the moved socket path short.
        if (runtime.isEmpty() || !QFileInfo(runtime).isDir() || runtime.toUtf8().size() > 60)
            runtime = QStringLiteral("/tmp");
        QString user = OsUser();
        if (user.isEmpty()) user = QStringLiteral("user");
        socket_ = WithSlash(runtime) +
                  QStringLiteral("varlokken-%1-%2/sock").arg(user, QString::fromLatin1(hash));
        socketMoved_ = true;
    }
}

// The server's data folder is always the mysql/ subfolder of the configuration's data path.
QString LocalServer::FolderOf(ConfigStore& config) {
    return config.sevrantepath(QStringLiteral("data")) + QStringLiteral("mysql/");
}

// Resolves the folder for the admin tool without a ConfigStore. It reads sevrante.ini from the
// working folder, or else from the base folder's etc/, and takes data_folder from [FOLDERS]. It
// falls back to the base data/ folder, and always appends mysql/.
QString LocalServer::FolderForTools(const QString& workingDir) {
    const QString base = platform::BaseFolder();
    QString ini = WithSlash(workingDir) + QStringLiteral("sevrante.ini");
    if (!QFileInfo::exists(ini)) ini = base + QStringLiteral("etc/sevrante.ini");
    IniFile file;
    QString data;
    if (file.Load(ini)) data = file.Value(QStringLiteral("FOLDERS"), QStringLiteral("data_folder"));
    if (data.isEmpty()) data = base + QStringLiteral("data/");
    return WithSlash(data) + QStringLiteral("mysql/");
}

// Root maps to "root" whatever the login name; Initialise gives this same name socket
// authentication.
QString LocalServer::OsUser() {
    if (RunningAsRoot()) return QStringLiteral("root");
    return platform::OsUserName();
}

void LocalServer::Report(const QString& text) const {
    if (report_) report_(text);
}

// The data files count as created once the mysql system folder exists in the data folder.
bool LocalServer::IsInitialised() const {
    return QFileInfo(folder_ + QStringLiteral("mysql")).isDir();
}

// Returns 0 when the pid file is missing or unreadable, holds no integer, names a dead process, or
// names a process whose command line lacks mariadbd and mysqld. Where no command line can be read,
// a live pid is accepted.
qint64 LocalServer::RunningPid() const {
    QFile f(PidFile());
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const qint64 pid = QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok);
    if (!ok || !ProcessAlive(pid)) return 0;
    // A pid file left by a crash may name an unrelated process by now.
    const QByteArray cmd = CommandLineOf(pid);
    if (!cmd.isEmpty() && !cmd.contains("mariadbd") && !cmd.contains("mysqld")) return 0;
    return pid;
}

// A test connection over the socket as the OS user, with no password and no database; socket
// authentication is what lets this succeed.
bool LocalServer::Answers() const {
    Connection c;
    return c.Connect(Params(OsUser(), QString(), QString())).ok();
}

ConnectParams LocalServer::Params(const QString& user, const QString& password,
                                  const QString& database) const {
    ConnectParams p;
    p.socket = socket_;
    p.user = user;
    p.password = password;
    p.database = database;
    return p;
}

namespace {
// The last three lines of a server's log file, for a message.
QString TailOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(qMax<qsizetype>(0, lines.size() - 3)).join(QStringLiteral(" | "));
}
}  // namespace

QString LocalServer::TailOfErrorLog() const { return TailOf(ErrorLogFile()); }

// Creates the data files with socket authentication for the OS user and no test database. The
// tool's output is merged into install.log, and it must finish normally with exit code 0 within
// five minutes.
Status LocalServer::Initialise() {
    const QString install = FindProgram(QStringLiteral("mariadb-install-db"));
    if (install.isEmpty())
        return Failure(QStringLiteral("finner ikke mariadb-install-db (pakken mariadb-server)"));
    const QString user = OsUser();
    Report(QStringLiteral("Lokal databaseserver: oppretter databasefilene i %1 for brukeren %2")
               .arg(folder_, user));
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + folder_,
                     QStringLiteral("--auth-root-authentication-method=socket"),
                     QStringLiteral("--auth-root-socket-user=") + user,
                     QStringLiteral("--skip-test-db")};
    // When run as root, the server tools need to be told to run as root explicitly.
    if (RunningAsRoot()) args << QStringLiteral("--user=root");
    QProcess p;
    p.setProcessEnvironment(ServerEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(folder_ + QStringLiteral("install.log"));
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(install, args);
    if (!p.waitForFinished(kInstallTimeoutMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        // On a timeout the tool is still running; it is killed and reaped before the failure is
        // returned.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        const QString tail = TailOf(folder_ + QStringLiteral("install.log"));
        QString text = QStringLiteral("mariadb-install-db feilet, se %1install.log").arg(folder_);
        if (!tail.isEmpty()) text += QStringLiteral(": ") + tail;
        return Failure(text);
    }
    Report(QStringLiteral("Lokal databaseserver: databasefilene er opprettet"));
    return {};
}

Status LocalServer::Start() {
    // A pid alone is not enough: a live process that does not answer on the socket leads to a
    // fresh start.
    if (const qint64 pid = RunningPid(); pid != 0 && Answers()) {
        Report(QStringLiteral("Lokal databaseserver kjører (pid %1, socket %2)")
                   .arg(pid)
                   .arg(socket_));
        return {};
    }
    if (!QDir().mkpath(folder_))
        return Failure(QStringLiteral("kan ikke opprette mappen ") + folder_);
    if (socketMoved_) {
        // A shared folder such as /tmp: the socket's folder is this user's alone, made with
        // mode 0700; one that someone else made or opened to others is not used.
        const QString dir = QFileInfo(socket_).absolutePath();
        if (const QString why = platform::MakePrivateFolder(dir); !why.isEmpty())
            return Failure(QStringLiteral("socket-mappen %1 kan ikke brukes: %2").arg(dir, why));
        Report(
            QStringLiteral(
                "Lokal databaseserver: mappen %1 gir for lang socket-adresse; socketen ligger i %2")
                .arg(folder_, socket_));
    }
    if (!IsInitialised()) {
        if (Status made = Initialise(); !made) return made;
    }

    const QString server = FindProgram(QStringLiteral("mariadbd"));
    if (server.isEmpty())
        return Failure(QStringLiteral("finner ikke mariadbd (pakken mariadb-server)"));
    // A stale pid file is removed first, so WaitUntilAnswers sees only the pid file of the server
    // started now.
    QFile::remove(PidFile());
    // --no-defaults keeps any option files out, and --skip-networking leaves the socket as the
    // only way in.
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + folder_,
                     QStringLiteral("--socket=") + socket_,
                     QStringLiteral("--pid-file=") + PidFile(),
                     QStringLiteral("--log-error=") + ErrorLogFile(),
                     QStringLiteral("--skip-networking"),
                     QStringLiteral("--skip-log-bin"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_general_ci")};
    if (RunningAsRoot()) args << QStringLiteral("--user=root");

    // Detached in a session of its own, so it outlives the program and its terminal.
    QProcess p;
    // With setsid the started pid may belong to the wrapper rather than mariadbd, which is why
    // WaitUntilAnswers judges by the pid file.
    const QString setsid = FindProgram(QStringLiteral("setsid"));
    if (!setsid.isEmpty()) {
        args.prepend(server);
        p.setProgram(setsid);
    } else {
        p.setProgram(server);
    }
    p.setArguments(args);
    p.setProcessEnvironment(ServerEnvironment());
    p.setStandardInputFile(QProcess::nullDevice());
    // Both output channels are appended to console.log across starts.
    p.setStandardOutputFile(folder_ + QStringLiteral("console.log"), QIODevice::Append);
    p.setStandardErrorFile(folder_ + QStringLiteral("console.log"), QIODevice::Append);
    p.setWorkingDirectory(folder_);
    qint64 pid = 0;
    Report(QStringLiteral("Lokal databaseserver: starter %1 i %2 (socket %3)")
               .arg(server, folder_, socket_));
    if (!p.startDetached(&pid)) return Failure(QStringLiteral("kan ikke starte ") + server);
    if (Status answers = WaitUntilAnswers(pid); !answers) return answers;
    Report(QStringLiteral("Lokal databaseserver startet (pid %1)").arg(RunningPid()));
    return {};
}

// Polls every 100 ms for up to two minutes and succeeds once the pid file names a live server that
// answers. It gives up early when the started process has ended and, after a 200 ms grace, still
// no pid file names a live server.
Status LocalServer::WaitUntilAnswers(qint64 startedPid) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kStartTimeoutMs) {
        if (RunningPid() != 0 && Answers()) return {};
        if (!ProcessAlive(startedPid) && RunningPid() == 0) {
            QThread::msleep(200);  // the pid file may come just after the wrapper ended
            if (RunningPid() == 0)
                return Failure(QStringLiteral("databaseserveren stoppet under oppstart: ") +
                               TailOfErrorLog());
        }
        QThread::msleep(100);
    }
    return Failure(QStringLiteral("databaseserveren svarer ikke, se ") + ErrorLogFile());
}

// A server that does not run counts as stopped: any stale pid file is removed and success is
// returned. Otherwise the method polls for up to two minutes after SIGTERM, and removes the pid
// file only once the process has ended.
Status LocalServer::Stop() {
    const qint64 pid = RunningPid();
    if (pid == 0) {
        if (QFile::exists(PidFile())) QFile::remove(PidFile());
        Report(QStringLiteral("Lokal databaseserver kjører ikke (%1)").arg(folder_));
        return {};
    }
    Report(QStringLiteral("Lokal databaseserver: stopper pid %1").arg(pid));
    if (::kill(static_cast<pid_t>(pid), SIGTERM) != 0)
        return Failure(QStringLiteral("kan ikke stoppe pid %1: %2")
                           .arg(pid)
                           .arg(QString::fromLocal8Bit(strerror(errno))));
    QElapsedTimer timer;
    timer.start();
    while (ProcessAlive(pid) && timer.elapsed() < kStopTimeoutMs) QThread::msleep(100);
    if (ProcessAlive(pid))
        return Failure(QStringLiteral("databaseserveren (pid %1) stoppet ikke").arg(pid));
    QFile::remove(PidFile());
    Report(QStringLiteral("Lokal databaseserver stoppet"));
    return {};
}

// Three states: running with pid and socket; data files present but no server running; or no data
// files yet.
QString LocalServer::StatusText() const {
    if (const qint64 pid = RunningPid())
        return QStringLiteral("Lokal databaseserver kjører: pid %1, socket %2, mappe %3")
            .arg(pid)
            .arg(socket_, folder_);
    if (IsInitialised())
        return QStringLiteral("Lokal databaseserver kjører ikke (mappe %1)").arg(folder_);
    return QStringLiteral("Lokal databaseserver er ikke opprettet (mappe %1)").arg(folder_);
}

}  // namespace logon
