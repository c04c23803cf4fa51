/*
 * Keeps two ini models, the company file and a per-user file, and routes every section read and
 * write through current_, which points at one of them. OpenUserIni and CloseUserIni form a counted
 * pair: only the outermost call flushes the other model, switches current_ and rewrites the
 * header, and each switch resets the section to STANDARD. Files are read from disk only when the
 * company ini is opened or a user ini is opened afresh; only Flush writes, and an empty path keeps
 * a model in memory. Folder keys are kept in the company model whichever file is current.
 */
#include "frame/ConfigStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "frame/Log.h"
#include "frame/LogonValues.h"
#include "frame/TextHelpers.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/MachineFacts.h"

using namespace platform;

namespace frame {

const QString ConfigStore::StandardSection = QStringLiteral("STANDARD");

namespace {
// Section holding the CREATED_ and MODIFIED_ header keys that WriteHeader maintains.
const QString kHeader = QStringLiteral("INI_SELF");
// Section of the <short name>_folder keys read and written by sevrantepath and SetFolderPath.
const QString kFolders = QStringLiteral("FOLDERS");

// Accepts decimal, "$"-prefixed hex or "0x"-prefixed hex and gives 0 for anything else: "$1F"
// gives 31, "0x10" fails as decimal and then gives 16, and "abc" gives 0.
int IntegerOf(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    int value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toInt(&ok, 16) : t.toInt(&ok, 10);
    if (!ok && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toInt(&ok, 16);
    return ok ? value : 0;
}

// Any integer text counts by being non-zero ("2" is true, "0" false); otherwise only "true" in any
// case is true, so "yes" and an empty value are false.
bool BoolOf(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (ok) return value != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Appends "/" unless the path is empty or already ends in one, so an empty path stays empty rather
// than becoming "/".
QString WithSlash(const QString& path) {
    return path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
}  // namespace

// Starts with current_ on the in-memory company model and both section slots on STANDARD.
ConfigStore::ConfigStore(Log& log)
    : log_(log), section_(StandardSection), previousSection_(StandardSection) {}

// ---------------------------------------------------------------- identity

void ConfigStore::UseLogonValues(LogonValues& logon) { logon_ = &logon; }
void ConfigStore::SetCommandLineUser(const QString& user) { commandLineUser_ = user; }
void ConfigStore::SetLocalAddress(const QString& address) {
    localAddress_ = address;
    // The cached login text embeds the address, so it is dropped and rebuilt on the next LoginText
    // call.
    loginText_.clear();
}
void ConfigStore::SetProgramPath(const QString& path) { programPath_ = path; }

QString ConfigStore::ProgramPath() const {
    // A path given through SetProgramPath wins over the platform's own.
    return programPath_.isEmpty() ? platform::ProgramPath() : programPath_;
}

QString ConfigStore::ProgramBaseName() const { return QFileInfo(ProgramPath()).completeBaseName(); }

QString ConfigStore::UserName() {
    // Binds to the log-on values' name when they are attached, so the assignment below also sets
    // CurrentUserName there; otherwise the store's own field is used.
    QString& remembered = logon_ ? logon_->CurrentUserName : ownUserName_;
    if (!remembered.isEmpty()) return remembered;
    QString name = commandLineUser_;
    if (name.isEmpty()) name = platform::OsUserName();
    if (name.isEmpty()) name = QStringLiteral("anonymous");
    remembered = name;
    return name;
}

QString ConfigStore::LoginText() const {
    // Built once and cached (mutable for this const method) until SetLocalAddress clears it.
    if (loginText_.isEmpty()) {
        loginText_ = QStringLiteral("LOGIN: ") + platform::OsUserName() +
                     QStringLiteral("  node: ") + platform::ComputerName() + QLatin1Char('.') +
                     platform::NetworkDomain() + QStringLiteral(" IP:") +
                     platform::LocalAddress(localAddress_);
    }
    return loginText_;
}

// ------------------------------------------------------------------- files

QString ConfigStore::FindCompanyIni(const QString& workingDir) {
    // A sevrante.ini in the working folder wins; otherwise the path under the base folder is
    // returned even if no file exists there yet.
    const QFileInfo here(QDir(workingDir).filePath(QStringLiteral("sevrante.ini")));
    if (here.isFile()) return here.absoluteFilePath();
    const QString etc = platform::BaseFolder() + QStringLiteral("etc/");
    if (!QFileInfo(etc).isDir()) {
        // A non-zero MakePath code is logged, and the path is still returned.
        if (const int code = platform::MakePath(etc)) {
            log_.WriteLog(QStringLiteral("FEIL: [mkdirsafe:%1] kan ikke opprette mappen %2")
                              .arg(code)
                              .arg(etc));
        }
    }
    return etc + QStringLiteral("sevrante.ini");
}

void ConfigStore::OpenCompanyIni(const QString& path) {
    // Stored as an absolute path so IniFolder and ConfigFileName do not depend on the working
    // folder later on.
    companyPath_ = QFileInfo(path).absoluteFilePath();
    // Reopening undoes an earlier CloseCompanyIni and restarts failure logging for this file.
    companyClosed_ = false;
    companyFlushFailed_ = false;
    OpenFile(company_, companyPath_, false);
    // While a user ini is open it stays current; the company model becomes current again at the
    // outermost CloseUserIni.
    if (userDepth_ == 0) current_ = &company_;
}

QString ConfigStore::IniFolder() const {
    return companyPath_.isEmpty() ? QString()
                                  : QFileInfo(companyPath_).absolutePath() + QLatin1Char('/');
}

QString ConfigStore::UserIniPath() {
    const QString folder = IniFolder();
    // Without a company ini there is no folder, and the empty path makes OpenUserIni work in
    // memory.
    if (folder.isEmpty()) return QString();
    QString name = UserName();
    // A "/" would add a folder level, so the user name "ab/cd" gives "ab_cd.INI".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder + name + QStringLiteral(".INI");
}

bool ConfigStore::CompanyIniReadOnly() const {
    return !companyPath_.isEmpty() && platform::IsReadOnlyFile(companyPath_);
}

QString ConfigStore::ConfigFileName() const {
    // A closed company ini reports "" because Flush no longer writes it.
    return current_ == &company_ ? (companyClosed_ ? QString() : companyPath_) : userPath_;
}

void ConfigStore::OpenFile(IniFile& ini, const QString& path, bool keepMemory) {
    // Decides whether the header gets CREATED_ keys. An in-memory model counts as existing once it
    // carries CREATED_TIME; a file counts when it is on disk or, with keepMemory, when the kept
    // model already has that key.
    bool existed = false;
    if (path.isEmpty()) {
        existed = ini.HasKey(kHeader, QStringLiteral("CREATED_TIME"));
    } else {
        existed = QFileInfo::exists(path) ||
                  (keepMemory && ini.HasKey(kHeader, QStringLiteral("CREATED_TIME")));
        // keepMemory skips the reload so unsaved changes in the model survive; otherwise the
        // file's contents replace the model.
        if (!keepMemory) ini.Load(path);
    }
    WriteHeader(ini, path, existed);
    // Every open lands on STANDARD, which is why callers that switch files save and restore their
    // sections.
    section_ = StandardSection;
}

void ConfigStore::WriteHeader(IniFile& ini, const QString& path, bool existedBefore) {
    // Each pair is a header key suffix and its value: CREATED_<key> is written only for a new
    // file, while MODIFIED_<key> is written on every open.
    const QString values[][2] = {
        {QStringLiteral("TIME"), DateTimeText(QDateTime::currentDateTime())},
        {QStringLiteral("NAME"), path},
        {QStringLiteral("PROGRAM"), ProgramPath()},
        {QStringLiteral("USER"), UserName()},
        {QStringLiteral("INIVERSION"), QStringLiteral("5.54")},
        {QStringLiteral("BUILD"), QStringLiteral("732")},
        {QStringLiteral("LOGIN"), LoginText()},
    };
    for (const QString* pair : values) {
        if (!existedBefore) ini.SetValue(kHeader, QStringLiteral("CREATED_") + pair[0], pair[1]);
    }
    for (const QString* pair : values) {
        ini.SetValue(kHeader, QStringLiteral("MODIFIED_") + pair[0], pair[1]);
    }
}

ConfigStore::FlushResult ConfigStore::Flush(IniFile& ini, const QString& path, bool* failedBefore) {
    // The checks run in order: an empty path means in memory, a read-only file is never touched,
    // and an unmodified model whose file exists counts as Written without saving.
    if (path.isEmpty()) return FlushResult::InMemory;
    if (platform::IsReadOnlyFile(path)) return FlushResult::ReadOnly;
    if (!ini.Modified() && QFileInfo::exists(path)) return FlushResult::Written;
    if (const Status saved = ini.Save(path); !saved) {
        // Logged once until a flush succeeds again, so folder look-ups do not flood the log.
        if (failedBefore && !*failedBefore) {
            log_.WriteLog(
                QStringLiteral("FEIL: kan ikke lagre %1 (%2)").arg(path, saved.error().text));
        }
        if (failedBefore) *failedBefore = true;
        return FlushResult::Failed;
    }
    // Clearing Modified lets later flushes skip the save until something changes.
    ini.SetModified(false);
    if (failedBefore) *failedBefore = false;
    return FlushResult::Written;
}

ConfigStore::FlushResult ConfigStore::FlushConfigFile() {
    // A closed company ini is flushed with an empty path, which gives InMemory.
    if (current_ == &user_) return Flush(user_, userPath_, &userFlushFailed_);
    return Flush(company_, companyClosed_ ? QString() : companyPath_, &companyFlushFailed_);
}

ConfigStore::FlushResult ConfigStore::CloseCompanyIni() {
    if (userDepth_ > 0) {
        // Forcing the depth to 1 makes the single CloseUserIni below unwind every nesting level,
        // flushing the user ini and making the company model current.
        userDepth_ = 1;
        CloseUserIni();
    }
    if (companyClosed_) return FlushResult::InMemory;
    // With nullptr a failure here is returned but not logged.
    const FlushResult result = Flush(company_, companyPath_, nullptr);
    // From now on every flush of the company model passes an empty path and writes nothing.
    companyClosed_ = true;
    return result;
}

void ConfigStore::OpenUserIni() {
    // Only the outermost open switches files; inner calls just count.
    if (userDepth_++ > 0) return;
    // Company changes are saved before the user model becomes current.
    Flush(company_, companyClosed_ ? QString() : companyPath_, &companyFlushFailed_);
    const QString path = UserIniPath();
    // Changes that never reached the disk stay; otherwise the file is read again.
    const bool keep = path.isEmpty() || (userKeptInMemory_ && path == userPath_);
    // A different path, or a model whose last flush reached the disk, is cleared and read from
    // disk afresh.
    if (!keep) user_.Clear();
    // Going from a file-backed user ini to memory only must not carry that file's keys along.
    if (path.isEmpty() && !userPath_.isEmpty()) user_.Clear();
    userPath_ = path;
    OpenFile(user_, path, keep);
    current_ = &user_;
}

void ConfigStore::CloseUserIni() {
    if (userDepth_ == 0) return;
    // Inner closes only count down; the outermost one flushes and switches back.
    if (--userDepth_ > 0) return;
    const FlushResult result = Flush(user_, userPath_, &userFlushFailed_);
    // Remembered so that the next OpenUserIni for the same path keeps these unsaved changes
    // instead of reloading.
    userKeptInMemory_ = result != FlushResult::Written;
    current_ = &company_;
    // keepMemory is true, so the company model is not reread from disk; only its MODIFIED_ header
    // is refreshed.
    OpenFile(company_, companyClosed_ ? QString() : companyPath_, true);
}

// ------------------------------------------------------- sections and keys

void ConfigStore::SelectSection(const QString& section) {
    // Only one level is remembered, so after two selects in a row RestoreSection cannot return to
    // the first section.
    previousSection_ = section_;
    section_ = section;
}

void ConfigStore::RestoreSection() { section_ = previousSection_; }

void ConfigStore::ResetSection() { section_ = StandardSection; }

// Reads go to whichever model current_ points at, so the same key can differ inside and outside an
// OpenUserIni pair.
QString ConfigStore::ReadIniString(const QString& key) { return current_->Value(section_, key); }
int ConfigStore::ReadIniInteger(const QString& key) { return IntegerOf(ReadIniString(key)); }
bool ConfigStore::ReadIniBool(const QString& key) { return BoolOf(ReadIniString(key)); }

double ConfigStore::ReadIniFloat(const QString& key) {
    QString text = ReadIniString(key).trimmed();
    // A decimal comma is accepted, so "3,5" reads as 3.5; unparsable text gives 0.0.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

void ConfigStore::WriteIniString(const QString& key, const QString& value) {
    current_->SetValue(section_, key, value);
}
void ConfigStore::WriteIniInteger(const QString& key, int value) {
    WriteIniString(key, QString::number(value));
}
void ConfigStore::WriteIniBool(const QString& key, bool value) {
    // Stored as "1" or "0", which BoolOf reads back through its integer branch.
    WriteIniString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
void ConfigStore::WriteIniFloat(const QString& key, double value) {
    // Uses up to 15 significant digits in 'g' form; for example, 0.1 is written as "0.1".
    WriteIniString(key, QString::number(value, 'g', 15));
}

QString ConfigStore::ReadKey(const QString& section, const QString& key) const {
    return current_->Value(section, key);
}
void ConfigStore::WriteKey(const QString& section, const QString& key, const QString& value) {
    current_->SetValue(section, key, value);
}

// ---------------------------------------------------------------- geometry

void ConfigStore::PushGeometry(const Geometry& geometry) {
    // A two-slot stack: only the last two geometries are kept.
    previous_ = last_;
    last_ = geometry;
}

// Popping does not clear previous_, so after two pops last_ still equals previous_.
void ConfigStore::PopGeometry() { last_ = previous_; }

WindowPlacement ConfigStore::RestoreWindowPos(const WindowPlacement& window,
                                              const DesktopSize& desktop, const QString& windowName,
                                              QString& option) {
    // OpenUserIni and CloseUserIni reset the section to STANDARD, so the caller's current and
    // remembered sections are saved here and put back afterwards.
    const QString keptSection = section_;
    const QString keptPrevious = previousSection_;
    OpenUserIni();
    const QString section = QStringLiteral("VINDU-") + windowName;
    WindowPlacement placed = window;
    // Stored sizes of 0 or less keep the designed size.
    if (option.compare(QLatin1String("OnlyPos"), Qt::CaseInsensitive) != 0) {
        const int height = IntegerOf(ReadKey(section, QStringLiteral("Height")));
        const int width = IntegerOf(ReadKey(section, QStringLiteral("Width")));
        if (height > 0) placed.height = height;
        if (width > 0) placed.width = width;
    }
    // A position beyond the desktop (a screen that is gone) brings the window back onto it.
    placed.left = IntegerOf(ReadKey(section, QStringLiteral("Left")));
    // A missing Left reads as 0. For example, a desktop width of 1920, a stored Left of 2500 and a
    // width of 800 give a left of 1120; a zero desktop size skips the check.
    if (desktop.width > 0 && placed.left > desktop.width)
        placed.left = desktop.width - placed.width;
    placed.top = IntegerOf(ReadKey(section, QStringLiteral("Top")));
    if (desktop.height > 0 && placed.top > desktop.height)
        placed.top = desktop.height - placed.height;
    // A stored Maximized can only set the flag; it never clears one that the designed placement
    // had.
    if (BoolOf(ReadKey(section, QStringLiteral("Maximized")))) placed.maximized = true;
    option = ReadKey(section, QStringLiteral("Diverse"));
    CloseUserIni();
    section_ = keptSection;
    previousSection_ = keptPrevious;
    // Pushed so that SaveWindowPos's pop for this window brings back the earlier geometry.
    PushGeometry(Geometry{placed.left, placed.width, placed.height, placed.top});
    return placed;
}

void ConfigStore::SaveWindowPos(const WindowPlacement& window, const QString& windowName,
                                const QString& extra) {
    // Saved for the same reason as in RestoreWindowPos: the file switch resets the section.
    const QString keptSection = section_;
    const QString keptPrevious = previousSection_;
    OpenUserIni();
    const QString section = QStringLiteral("VINDU-") + windowName;
    WriteKey(section, QStringLiteral("Maximized"),
             window.maximized ? QStringLiteral("1") : QStringLiteral("0"));
    WriteKey(section, QStringLiteral("Left"), QString::number(window.left));
    WriteKey(section, QStringLiteral("Top"), QString::number(window.top));
    WriteKey(section, QStringLiteral("Height"), QString::number(window.height));
    WriteKey(section, QStringLiteral("Width"), QString::number(window.width));
    WriteKey(section, QStringLiteral("Diverse"), extra);
    CloseUserIni();
    section_ = keptSection;
    previousSection_ = keptPrevious;
    // Undoes the push that RestoreWindowPos made for this window.
    PopGeometry();
}

// ----------------------------------------------------------------- folders

QString ConfigStore::sevrantepath(const QString& shortName) {
    const QString base = platform::BaseFolder();
    if (shortName.isEmpty()) return base;
    // Folder keys live in the company ini, even while the per-user ini is open.
    QString path = company_.Value(kFolders, shortName + QStringLiteral("_folder"));
    // With no key stored, "data\docs" becomes <base>data/docs/.
    if (path.isEmpty())
        path = base + QString(shortName).replace(QLatin1Char('\\'), QLatin1Char('/')) +
               QLatin1Char('/');
    // A missing folder is created only when it lies inside the base folder and the name is not
    // "bin".
    if (!QFileInfo(path).isDir() &&
        shortName.compare(QLatin1String("bin"), Qt::CaseInsensitive) != 0 &&
        platform::IsInsideFolder(path, base)) {
        log_.WriteLog(
            QStringLiteral("kv_reg.sevrantepath(%1): Lager mappen %2").arg(shortName, path));
        if (const int code = platform::MakePath(path)) {
            log_.WriteLog(QStringLiteral("FEIL: [mkdirsafe:%1] kan ikke opprette mappen %2")
                              .arg(code)
                              .arg(path));
        }
    }
    path = WithSlash(path);
    // The resolved path is written back as the folder key and flushed at once, so the company file
    // records each looked-up folder.
    SetFolderPath(shortName, path);
    Flush(company_, companyClosed_ ? QString() : companyPath_, &companyFlushFailed_);
    return path;
}

void ConfigStore::SetFolderPath(const QString& shortName, const QString& path) {
    company_.SetValue(kFolders, shortName + QStringLiteral("_folder"), WithSlash(path));
}

QString ConfigStore::ProgramTextFile() const {
    // Before a company ini is opened IniFolder is empty, which leaves a bare "<program name>.txt".
    return IniFolder() + ProgramBaseName() + QStringLiteral(".txt");
}

QString ConfigStore::ProgramTextListFile() const {
    return IniFolder() + ProgramBaseName() + QStringLiteral(".txl");
}

}  // namespace frame
