/*
 * Maps each of the five TFM lists to its file under the "data\tfm" folder and to the built-in list
 * that seeds it. It writes the seed files that are missing, reads a list file back as trimmed,
 * non-blank entries, and narrows a list to the entries that share a key's leading characters. The
 * two fixed chooser lists are function-local statics, built on the first call and shared after
 * that. WriteMissingTfmLists depends on TfmListPath and BuiltInTfmList giving the file and the
 * entries for the same list, and ReadTfmListFile reads back the one-entry-a-line layout those
 * files are written in.
 */
#include "assets/TfmLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "assets/TfmBuiltIn.h"
#include "frame/Folders.h"
#include "frame/TextFile.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;

namespace assets {

QString TfmListFileName(TfmList list) {
    switch (list) {
        case TfmList::Location:
            return QStringLiteral("tfm-lokalisering.txt");
        case TfmList::SystemGroup:
            return QStringLiteral("tfm-systemgruppe.txt");
        case TfmList::System:
            return QStringLiteral("tfm-system.txt");
        case TfmList::Product:
            return QStringLiteral("tfm-produkt.txt");
        case TfmList::Text:
            return QStringLiteral("tfm-tekst.txt");
    }
    // Reached only for a value outside the five enumerators, which would otherwise fall out of the
    // switch with no return.
    return QString();
}

QString TfmListPath(TfmList list) {
    return QDir(sevrantepath(QStringLiteral("data\\tfm"))).filePath(TfmListFileName(list));
}

QStringList BuiltInTfmList(TfmList list) {
    switch (list) {
        case TfmList::Location:
            return BuiltInTfmLocations();
        case TfmList::SystemGroup:
            return BuiltInTfmSystemGroups();
        case TfmList::System:
            return BuiltInTfmSystems();
        case TfmList::Product:
            return BuiltInTfmProducts();
        case TfmList::Text:
            return BuiltInTfmTexts();
    }
    // As in TfmListFileName, reached only for a value outside the enumerators; such a list writes
    // an empty file.
    return {};
}

const QStringList& TfmMainGroups() {
    // Returned by reference to one shared list. The numbers jump from 7 to 9, so there is no main
    // group 8.
    static const QStringList groups = {
        QStringLiteral("1. LEDIG"),
        QStringLiteral("2. BYGNING"),
        QStringLiteral("3. VVS"),
        QStringLiteral("4. ELKRAFT"),
        QStringLiteral("5. TELE OG AUTOMATISERING"),
        QStringLiteral("6. ANDRE INSTALLASJONER"),
        QStringLiteral("7. UTENDØRS"),
        QStringLiteral("9. PROSESSYSTEM FOR BEDRIFTEN"),
    };
    return groups;
}

const QStringList& TfmComponentClasses() {
    // The letters P, T and W have no class.
    static const QStringList classes = {
        QStringLiteral("A. BÆRENDE / ROMDANNENDE"),
        QStringLiteral("B. INNEBYGGENDE"),
        QStringLiteral("C. KOMPLETERENDE"),
        QStringLiteral("D. ÅPNENDE"),
        QStringLiteral("E. BEKLEDENDE"),
        QStringLiteral("F. INNREDENDE VEGGFAST"),
        QStringLiteral("G. MØBLERENDE / UTSTYR / INVENTAR"),
        QStringLiteral("H. HJELPENDE (MOBILT)"),
        QStringLiteral("I. PRODUSERENDE"),
        QStringLiteral("J. FORSTERKENDE"),
        QStringLiteral("K. OVERFØRENDE / TRANSPORTERENDE"),
        QStringLiteral("L. OMFORMENDE / VEKSLENDE"),
        QStringLiteral("M. FILTRERENDE / RENSENDE"),
        QStringLiteral("N. LAGRENDE"),
        QStringLiteral("O. PROSESSERENDE"),
        QStringLiteral("Q. VERNENDE / DEMPENDE"),
        QStringLiteral("R. REGISTRERENDE"),
        QStringLiteral("S. STENGENDE / REGULERENDE"),
        QStringLiteral("U. UTTAKENDE"),
        QStringLiteral("V. UTVENDIG"),
        QStringLiteral("X. EL.PRODUKTER"),
        QStringLiteral("Y. SPESIELT"),
        QStringLiteral("Z. SPESIELLE PROSESSUTSTYR FOR VIRKSOMHETEN"),
    };
    return classes;
}

bool WriteMissingTfmLists() {
    bool ok = true;
    // Each list is handled on its own: a failure on one clears ok, but the loop still goes on to
    // the rest.
    for (TfmList list : kTfmLists) {
        const QString path = TfmListPath(list);
        if (QFileInfo::exists(path)) continue;
        // Creates the folder and any missing parents before the first file is created in it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        TextFile file;
        if (!file.Create(path)) {
            ok = false;
            continue;
        }
        // After the first failed WriteLine the remaining lines are skipped, but the file is still
        // closed; ok turns false if either a write or the close failed.
        bool written = true;
        for (const QString& line : BuiltInTfmList(list))
            if (written) written = file.WriteLine(line);
        if (!file.Close() || !written) ok = false;
    }
    return ok;
}

QStringList ReadTfmListFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty list, the same as a file that holds only blank
    // lines.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList entries;
    // Splitting on '\n' alone leaves the '\r' of Windows line endings on each line; trimmed
    // removes it together with the surrounding blanks.
    for (const QString& line : DecodeText(file.readAll()).split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty()) entries << entry;
    }
    return entries;
}

QStringList EntriesStartingAs(const QStringList& entries, const QString& key, int length) {
    // Example: a key beginning "23" with length 2 keeps the system entries 230 to 239. A key "2"
    // with length 2 gives nothing. The comparison is case-sensitive.
    if (key.size() < length) return {};
    const QStringView head = QStringView(key).left(length);
    QStringList out;
    for (const QString& entry : entries)
        if (QStringView(entry).left(length) == head && entry.size() >= length) out << entry;
    return out;
}

}  // namespace assets
