#include "db/SaveConflict.h"

#include "db/Dataset.h"
#include "frame/AppContext.h"
#include "frame/Prompter.h"

using namespace frame;

namespace db {

namespace {

// Falls back to the field name when there is no caption function or it returns "".
QString CaptionOf(const ColumnCaption& caption, const Field& field) {
    QString text = caption ? caption(field.Name()) : QString();
    return text.isEmpty() ? field.Name() : text;
}

// NULL and empty text both show as an empty cell.
QString Text(const CellValue& value) { return value ? QString::fromUtf8(*value) : QString(); }

// The user went on editing, or chose not to delete: nothing to report.
Status Declined() { return Error{}; }

// Button positions in AskAboutSave's button list; the two must stay in the same order.
enum { kTheirs, kMine, kBack };

int AskAboutSave(const Dataset& d, const ColumnCaption& caption) {
    Choice choice;
    choice.caption = QStringLiteral("Posten er endret");
    choice.text = QStringLiteral(
        "En annen arbeidsstasjon har endret disse feltene etter at du leste posten. Vil du "
        "beholde verdiene som nå er i databasen, lagre dine verdier over dem, eller gå "
        "tilbake til redigeringen?");
    choice.table.push_back(
        {QStringLiteral("Felt"), QStringLiteral("Nå i databasen"), QStringLiteral("Din verdi")});
    for (const FieldConflict& c : d.Conflicts())
        choice.table.push_back({CaptionOf(caption, *c.field), Text(c.now), Text(c.typed)});
    choice.buttons =
        QStringList{QStringLiteral("Behold deres verdier"), QStringLiteral("Lagre mine verdier"),
                    QStringLiteral("Tilbake til redigering")};
    // Going back to editing is both the default and the Escape answer, so a dismissed dialog saves
    // nothing.
    choice.defaultButton = kBack;
    choice.escapeButton = kBack;
    return AskChoice(choice);
}

void LogOverwrite(const Dataset& d) {
    // With no current context Ctx() would abort, and with no conflicts there is nothing to report.
    if (!AppContext::HasCurrent() || d.Conflicts().empty()) return;
    // The line names the first conflicting field's origin table and the row's id value.
    const Field& first = *d.Conflicts().front().field;
    QString line = QStringLiteral("OVERSKREVET: ") + first.OriginTable() + QStringLiteral(" id ") +
                   d.AsString(QStringLiteral("id")) + QStringLiteral(":");
    for (const FieldConflict& c : d.Conflicts()) {
        line += QStringLiteral(" ") + c.field->Name() + QStringLiteral(" «") + Text(c.now) +
                QStringLiteral("» med «") + Text(c.typed) + QStringLiteral("»");
    }
    Ctx().log().WriteLog(line);
}

}  // namespace

Status PostOrAsk(Dataset& d, const ColumnCaption& caption) {
    Status posted = d.Post();
    // Only a changed-elsewhere failure asks the user; any other failure is returned as it is.
    while (!posted && posted.error().number == kChangedElsewhereError) {
        switch (AskAboutSave(d, caption)) {
            case kTheirs:
                // A failed re-read is returned. Otherwise the row now holds the database's values
                // and nothing was saved, so the result is Declined.
                if (Status read = d.ResolveConflict(ConflictChoice::TheirValues); !read)
                    return read;
                return Declined();
            case kMine:
                LogOverwrite(d);
                posted = d.ResolveConflict(ConflictChoice::MyValues);
                // Post runs only when resolving succeeded; a fresh conflict from it loops back to
                // the question.
                if (posted) posted = d.Post();
                break;
            default:
                return Declined();
        }
    }
    return posted;
}

Status DeleteOrAsk(Dataset& d, const ColumnCaption& caption) {
    Status deleted = d.Delete();
    while (!deleted && deleted.error().number == kChangedElsewhereError) {
        Choice choice;
        choice.caption = QStringLiteral("Posten er endret");
        choice.text = QStringLiteral(
            "En annen arbeidsstasjon har endret posten etter at du leste den. Vil du slette "
            "den likevel?");
        choice.table.push_back({QStringLiteral("Felt"), QStringLiteral("Da du leste den"),
                                QStringLiteral("Nå i databasen")});
        for (const FieldConflict& c : d.Conflicts())
            choice.table.push_back({CaptionOf(caption, *c.field), Text(c.read), Text(c.now)});
        choice.buttons = QStringList{QStringLiteral("Slett likevel"), QStringLiteral("Ikke slett")};
        choice.defaultButton = 1;
        choice.escapeButton = 1;
        // Button 0 is "delete anyway"; the default and Escape both pick button 1, keep.
        const bool anyway = AskChoice(choice) == 0;
        // The row as it stands now: shown when kept, and what a delete all the same removes.
        if (Status read = d.RefreshRecord(); !read) return read;
        if (!anyway) return Declined();
        // Deletes with the question marked answered; if the row changed yet again, the loop asks
        // once more.
        deleted = d.Delete(DeleteQuestion::Answered);
    }
    return deleted;
}

}  // namespace db
