/*
 * Forwards each dialog call to the current context's Prompter and adds the rules around the
 * answers. Folder results fall back to the start folder and end in "/", and password prompts are
 * recognised by their exact text. AskInput pre-fills from and stores to "LastInputStr" of the
 * per-user ini, opening and closing that ini around each access, and then records whether the
 * answer was numeric.
 */
#include "frame/Prompter.h"

#include "frame/AppContext.h"

namespace frame {

void ShowMessage(const QString& caption, const QString& text) {
    Ctx().prompter().ShowMessage(caption, text);
}

bool AskYesNo(const QString& question, bool defaultYes) {
    return Ctx().prompter().AskYesNo(question, defaultYes);
}

int AskChoice(const Choice& choice) { return Ctx().prompter().AskChoice(choice); }

QString ChooseFolder(const QString& title, const QString& start) {
    QString folder = Ctx().prompter().ChooseFolder(title, start);
    // A cancelled choice comes back empty, so the start folder is kept; an empty start stays empty
    // and gets no slash.
    if (folder.isEmpty()) folder = start;
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString ChooseFolder(const QString& start) {
    return ChooseFolder(QStringLiteral("Valg mappe"), start);
}

QString ChooseOpenFile(const QString& title, const QString& start, const QString& filter) {
    return Ctx().prompter().ChooseOpenFile(title, start, filter);
}

QString ChooseSaveFile(const QString& title, const QString& start, const QString& filter) {
    return Ctx().prompter().ChooseSaveFile(title, start, filter);
}

QString ChooseFont(const QString& current) { return Ctx().prompter().ChooseFont(current); }

namespace {
const QString lastInputKey = QStringLiteral("LastInputStr");

bool IsNumericAnswer(const QString& answer) {
    for (const QChar c : answer) {
        // Only ASCII digits, comma and period pass, so a sign or a blank makes the answer
        // non-numeric; an empty answer passes the loop and counts as numeric.
        if (!(c >= u'0' && c <= u'9') && c != u',' && c != u'.') return false;
    }
    return true;
}
}  // namespace

bool IsSecretPrompt(const QString& prompt) {
    return prompt == QStringLiteral("Passord") || prompt == QStringLiteral("Nytt passord");
}

QString AskInput(const QString& prompt, const QString& initial) {
    AppContext& ctx = Ctx();
    const bool secret = IsSecretPrompt(prompt);
    QString prefilled = initial;
    if (prefilled.isEmpty() && !secret) {
        ctx.config().OpenUserIni();
        prefilled = ctx.config().ReadIniString(lastInputKey);
        ctx.config().CloseUserIni();
    }
    const std::optional<QString> answer = ctx.prompter().AskInput(prompt, prefilled, secret);
    // Cancelling gives an empty text, which is not stored but still sets the numeric flag to true.
    const QString text = answer.value_or(QString());
    if (answer && !secret) {
        ctx.config().OpenUserIni();
        ctx.config().WriteIniString(lastInputKey, text);
        ctx.config().CloseUserIni();
    }
    ctx.prompter().setLastInputNumeric(IsNumericAnswer(text));
    return text;
}

bool LastInputWasNumeric() { return Ctx().prompter().lastInputNumeric(); }

}  // namespace frame
