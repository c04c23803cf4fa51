#pragma once

#include <QStringList>

namespace assets {

// The lists the program brings along, after the TFM marking system (PA 0802).
QStringList BuiltInTfmLocations();
QStringList BuiltInTfmSystemGroups();
QStringList BuiltInTfmSystems();
QStringList BuiltInTfmProducts();
QStringList BuiltInTfmTexts();

}  // namespace assets
