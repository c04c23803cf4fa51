#pragma once

#include <QString>

class QWidget;

namespace app_ui {

// Commands of the main window's menus that work without the window itself.

// "Endre passord": asks "Nytt passord"; an answer of more than three
// characters becomes the database account's password (quoted by the
// connection). Tells the user "Passordet er endret." or the server's refusal;
// a shorter answer or a cancel gives "Passordet er for kort.". The password
// is never logged. True when it changed.
bool ChangePassword();

// "Hent konfigurasjonsfil (sevrante.ini) fra server": stores the local ini
// files in the database after the user agreed to overwrite the server's copy
// (the question defaults to no). True when stored.
bool StoreIniFilesOnServer();

// The web portal's address: `base` + "/?vluser=" + user + "&vlpasswd=" +
// password, both values percent-encoded.
QString WebPortalAddress(const QString& base, const QString& user, const QString& password);

// The company ini key (section "STANDARD") with the updater's download address.
inline const QString kUpgradeAddressKey = QStringLiteral("UpgradeAddress");

// The list of files dpkg keeps for the installed package "varlokken".
inline const QString kPackageFileList = QStringLiteral("/var/lib/dpkg/info/varlokken.list");
// What the upgrade command says to a program installed from the package.
inline const QString kPackageUpgradeText = QStringLiteral(
    "Programmet oppdateres med pakkebehandleren: sudo apt install --only-upgrade varlokken");

// "Oppgrader programmet fra internett". A program that `packageFileList` names (installed
// from the Debian package) says kPackageUpgradeText and downloads nothing. Otherwise only an
// "https" address is used (also for every redirect): the checksum file "<address>.sha256"
// beside it gives the SHA-256 sum, the updater is downloaded into the program's folder (always
// anew), checked against that sum (a file that differs is deleted), made executable for its
// owner only and started with the program's full path. True only when the updater was
// started: then, and only then, the program should end.
bool UpgradeProgram(QWidget* parent, const QString& packageFileList = kPackageFileList);

}  // namespace app_ui
