/*
 * Keeps one process-wide table from names to text choosers, each tagged with the owner that
 * registered it, so a window can remove only its own entry after another has replaced it.
 */
#include "frame/TextChoosers.h"

#include <QHash>

#include "frame/LaterVersion.h"

namespace frame {

namespace {

struct TextChooserEntry {
    const void* owner = nullptr;
    TextChooser choose;
};

QHash<QString, TextChooserEntry>& TextChoosersByName() {
    static QHash<QString, TextChooserEntry> choosers;
    return choosers;
}

}  // namespace

void RegisterTextChooser(const QString& name, const void* owner, TextChooser choose) {
    // Registering again under the same name replaces both the function and its owner.
    if (choose)
        TextChoosersByName().insert(name, TextChooserEntry{owner, std::move(choose)});
    else
        TextChoosersByName().remove(name);
}

void UnregisterTextChooser(const QString& name, const void* owner) {
    auto it = TextChoosersByName().find(name);
    if (it != TextChoosersByName().end() && it->owner == owner) TextChoosersByName().erase(it);
}

std::optional<QString> ChooseTextInWindow(const QString& name, const QString& argument) {
    auto it = TextChoosersByName().constFind(name);
    if (it == TextChoosersByName().constEnd()) {
        // An unknown name shows the later-version notice and yields nothing.
        ShowLaterVersion();
        return std::nullopt;
    }
    const TextChooser choose = it->choose;  // a copy: the chooser may register others
    return choose(argument);
}

}  // namespace frame
