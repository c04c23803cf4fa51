#pragma once

#include <QString>

namespace frame {
class ConfigStore;
}

namespace logon {

// The saved log-on of section "VARLOKKEN_SQL" of the company ini.
struct SavedLogon {
    QString userName;                // "Username"
    QString password;                // "Password", kept scrambled in the file
    QString database;                // "Database"
    QString serverName;              // "Servername"
    bool loadIniFromServer = false;  // "LoadIniFileFromServer"
};

// The database connection's TLS settings, also in section "VARLOKKEN_SQL" (set by the
// administrator, not by the log-on dialog): "SSL" on requires TLS over TCP with the server's
// certificate verified against "SSL_CA" (a PEM file; empty: the system's authorities).
struct DatabaseTls {
    bool required = false;  // "SSL"
    QString caFile;         // "SSL_CA"
};
DatabaseTls ReadDatabaseTls(frame::ConfigStore& config);

// Reads the saved log-on (the password unscrambled); missing keys read empty / false.
SavedLogon ReadSavedLogon(frame::ConfigStore& config);
// Writes all five keys, the password scrambled.
void WriteSavedLogon(frame::ConfigStore& config, const SavedLogon& logon);

}  // namespace logon
