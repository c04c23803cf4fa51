#pragma once

#include <QString>

namespace print {

// The language file for the engine's Language: the ini folder + "language." + code.
QString LanguageFileName();
// The printed text in the engine's language when translation is on and the language is not
// "no"; otherwise the text unchanged. A language file that cannot be read switches
// translation off for the run; after more than five such failures "UseTranselate" is turned
// off for good, with one message.
QString TranslateText(const QString& text);

}  // namespace print
