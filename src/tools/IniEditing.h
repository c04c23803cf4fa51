#pragma once

#include <QDateTime>
#include <QString>
#include <map>

namespace frame {
class ConfigStore;
}

namespace tools {

// Editing the company ini or the per-user ini in the desktop's text editor while the program
// runs. The program holds its own copy of the open ini in memory and writes it back at the
// end, so the copy is written before the editor opens, and the file is read again when it
// has changed since: nothing typed in either place is lost.
class IniEditing {
  public:
    explicit IniEditing(frame::ConfigStore& config);

    // Writes the program's copies of both ini files, then opens `path` in the editor.
    // False (logged) when the editor could not be started.
    bool Edit(const QString& path);
    // Reads the company ini again when it changed on disk since Edit wrote it (the per-user
    // ini is read from disk each time it is switched in). True when something was read.
    bool RereadChanged();

  private:
    struct Stamp {
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    void WriteCopies();

    frame::ConfigStore& config_;
    std::map<QString, Stamp> written_;  // by path: the file as the program left it
};

}  // namespace tools
