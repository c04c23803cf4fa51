/*
 * Turns the argument list into a CommandLine in one left-to-right scan, matching each option
 * exactly and case-sensitively.
 */
#include "frame/CommandLine.h"

namespace frame {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    line.arguments = arguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // value() gives an empty string past the end, so a value option given last leaves its
        // field empty.
        const QString next = arguments.value(i + 1);
        if (arg == QLatin1String("--debug")) {
            line.debug = true;
        } else if (arg == QLatin1String("-install")) {
            line.install = true;
        } else if (arg == QLatin1String("--quit-after-start")) {
            line.quitAfterStart = true;
        } else if (arg == QLatin1String("-ip")) {
            line.ip = next;
            // Skips the consumed value, so "-ip --debug" sets ip to "--debug" and leaves debug
            // false.
            ++i;
        } else if (arg == QLatin1String("--caption")) {
            line.caption = next;
            ++i;
        } else if (arg == QLatin1String("--user")) {
            line.user = next;
            ++i;
        }
    }
    return line;
}

}  // namespace frame
