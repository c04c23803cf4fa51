#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace frame {

// A window shown modally by name that hands back a text (the TFM code window's "Hent" gives
// the composed code): the text, or nothing when the window was closed without it.
using TextChooser = std::function<std::optional<QString>(const QString& argument)>;

// Registers the text chooser of a name for `owner` (an empty function removes it).
void RegisterTextChooser(const QString& name, const void* owner, TextChooser choose);
// Removes the text chooser of a name only when `owner` registered it.
void UnregisterTextChooser(const QString& name, const void* owner);
// Runs the text chooser of a name; nothing, after "Kommer i en senere versjon", when there is
// none.
std::optional<QString> ChooseTextInWindow(const QString& name, const QString& argument = QString());

}  // namespace frame
