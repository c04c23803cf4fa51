#pragma once

#include <QString>
#include <optional>

namespace tools {

// The web address under which a local picture file is stored, by the company's document
// folder mapping (current section of the configuration store): the first mapping pair whose
// local prefix ("DOC_URL_TRANSELATE_1_" 1 to 9) starts the path gives its web prefix
// ("DOC_URL_TRANSELATE_0_" 1 to 9) followed by the rest; otherwise a path in folders must lie
// in the local documents folder ("DOC_LOCAL") and its rest follows the web folder
// ("DOC_URL"), and a bare file name follows the web folder whole. Every "\" becomes "/".
// A path outside is refused with "Oppsettet av WEB-mappe er feil, filen <path> ligger
// utenfor <folder>." (caption "FEIL"), and nothing is returned.
std::optional<QString> PictureWebAddress(const QString& localPath);

}  // namespace tools
