// Fuzz target: ini files as older workstations and users leave them.
// What is read is written back so that reading it again gives the same file,
// and a value set is the value read.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/IniFile.h"

using namespace frame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QByteArray written = ini.ToBytes();

    IniFile again;
    again.Parse(written);
    if (again.ToBytes() != written) abort();
    for (const QString& section : ini.SectionNames()) {
        if (!again.HasSection(section)) abort();
        for (const QString& key : ini.Keys(section))
            if (again.Value(section, key) != ini.Value(section, key)) abort();
    }

    // A value set on a key of the file, and on a key that is new.
    const QStringList sections = ini.SectionNames();
    const QString section = sections.isEmpty() ? QStringLiteral("STANDARD") : sections.first();
    const QStringList keys = ini.Keys(section);
    const QString key = keys.isEmpty() ? QStringLiteral("Ny") : keys.last();
    for (const QString& k : {key, QStringLiteral("FuzzNy")}) {
        ini.SetValue(section, k, QStringLiteral("verdi æøå"));
        if (ini.Value(section, k) != QStringLiteral("verdi æøå")) abort();
    }
    IniFile saved;
    saved.Parse(ini.ToBytes());
    if (saved.Value(section, QStringLiteral("FuzzNy")) != QStringLiteral("verdi æøå")) abort();
    return 0;
}
