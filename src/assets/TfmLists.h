#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace assets {

// The five editable lists of the TFM code window: each a text file in the "data\tfm" folder,
// one entry a line (a code, a blank, its description).
enum class TfmList { Location, SystemGroup, System, Product, Text };
inline constexpr std::array<TfmList, 5> kTfmLists = {
    TfmList::Location, TfmList::SystemGroup, TfmList::System, TfmList::Product, TfmList::Text};

// "tfm-lokalisering.txt", "tfm-systemgruppe.txt", "tfm-system.txt", "tfm-produkt.txt",
// "tfm-tekst.txt".
QString TfmListFileName(TfmList list);
// The file's full path in the current context's "data\tfm" folder.
QString TfmListPath(TfmList list);
// The list the program brings along, written when the file is missing.
QStringList BuiltInTfmList(TfmList list);

// The two fixed choosers: the system main groups and the component classes.
const QStringList& TfmMainGroups();
const QStringList& TfmComponentClasses();

// Writes every list file that does not exist with its built-in list (UTF-8); an existing
// file, even an empty one, is never touched. False when one could not be written (the reason
// was shown and logged).
bool WriteMissingTfmLists();

// The entries of a list file: UTF-8 or, failing that, Windows-1252; every line trimmed and
// blank lines left out. Nothing when the file is missing or cannot be read.
QStringList ReadTfmListFile(const QString& path);

// The entries whose first `length` characters equal those of `key` (the narrowing of the
// subgroup, system and product lists); nothing when `key` is shorter than `length`.
QStringList EntriesStartingAs(const QStringList& entries, const QString& key, int length);

}  // namespace assets
