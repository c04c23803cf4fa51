/*
 * Looks up a printed text in the engine's language file and returns its translation, or the text
 * unchanged when translation is off, the language is "no", the file cannot be opened or no line
 * matches. The file is opened and scanned from the top on every call. Each failed opening switches
 * translation off on the engine and adds to its error count, so later texts in the run are passed
 * through untranslated.
 */
#include "print/Translation.h"

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/TextFile.h"
#include "print/PrintEngine.h"

using namespace frame;

namespace print {

namespace {
const QString kNorwegian = QStringLiteral("no");
// More failed openings than this turn translation off for good.
constexpr int kMaxLanguageErrors = 5;

// Each call adds one to the engine's count, so the sixth failed opening in a row is the first to
// exceed kMaxLanguageErrors and turn the setting off.
void LanguageFileMissing(const QString& file) {
    PrintEngine& engine = Engine();
    engine.SetTranslate(false);
    engine.SetLanguageErrors(engine.LanguageErrors() + 1);
    Ctx().log().WriteLog(QStringLiteral("FEIL: Finner ikke språkfilen [%1] %2, deaktiverer "
                                        "språkstøtte for denne utskriften.")
                             .arg(engine.LanguageErrors())
                             .arg(file));
    if (engine.LanguageErrors() > kMaxLanguageErrors) {
        ReportError(QStringLiteral("Deaktiverer språkstøtte på grunn av for mange feil"));
        Ctx().config().WriteIniBool(QStringLiteral("UseTranselate"), false);
        // The count starts again from 0 after the setting is turned off, so the error report shows
        // only once per six failures.
        engine.SetLanguageErrors(0);
    }
}
}  // namespace

QString LanguageFileName() {
    return Ctx().config().IniFolder() + QStringLiteral("language.") + Engine().Language();
}

QString TranslateText(const QString& text) {
    const PrintEngine& engine = Engine();
    if (!engine.Translate() || engine.Language() == kNorwegian) return text;
    const QString file = LanguageFileName();
    TextFile language;
    // Opening shows the file's own failure message.
    if (!language.OpenForReading(file)) {
        LanguageFileMissing(file);
        return text;
    }
    // Both sides are uppercased, so the keys match without regard to case: the line "Pris=Price"
    // answers "PRIS", "pris" and "Pris". The first matching line wins.
    const QString wanted = text.toUpper();
    while (!language.AtEnd()) {
        const QString line = language.ReadLine();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        // Everything after the first '=' is the translation, so the translation may itself contain
        // '='.
        if (line.left(equals).toUpper() == wanted) return line.mid(equals + 1);
    }
    return text;
}

}  // namespace print
