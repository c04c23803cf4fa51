/*
 * Keeps two process-wide tables keyed by name, one of window showers and one of modal choosers,
 * each entry holding the function and the owner that registered it. Registering a taken name
 * replaces both function and owner, so a later unregister by the earlier owner leaves the newer
 * entry alone. Looking up an unknown name calls ShowLaterVersion instead.
 */
#include "frame/WindowRegistry.h"

#include <QHash>

#include "frame/LaterVersion.h"

namespace frame {

namespace {

struct Entry {
    const void* owner = nullptr;
    WindowShower show;
};

// A function-local static is built on first call, so registering from other static objects does
// not depend on initialization order between files.
QHash<QString, Entry>& Windows() {
    static QHash<QString, Entry> windows;
    return windows;
}

struct ChooserEntry {
    const void* owner = nullptr;
    WindowChooser choose;
};

QHash<QString, ChooserEntry>& Choosers() {
    static QHash<QString, ChooserEntry> choosers;
    return choosers;
}

}  // namespace

void RegisterWindow(const QString& name, WindowShower show) {
    // The owner is nullptr, so UnregisterWindow removes this entry only when it is also given
    // nullptr.
    RegisterWindow(name, nullptr, std::move(show));
}

void RegisterWindow(const QString& name, const void* owner, WindowShower show) {
    if (show)
        Windows().insert(name, Entry{owner, std::move(show)});
    else
        Windows().remove(name);
}

void UnregisterWindow(const QString& name, const void* owner) {
    auto it = Windows().find(name);
    if (it != Windows().end() && it->owner == owner) Windows().erase(it);
}

bool IsWindowRegistered(const QString& name) { return Windows().contains(name); }

bool ShowWindow(const QString& name, const QString& argument) {
    auto it = Windows().constFind(name);
    if (it == Windows().constEnd()) {
        ShowLaterVersion();
        return false;
    }
    // A copy: showing a window may register others.
    const WindowShower show = it->show;
    show(argument);
    return true;
}

void RegisterChooser(const QString& name, const void* owner, WindowChooser choose) {
    if (choose)
        Choosers().insert(name, ChooserEntry{owner, std::move(choose)});
    else
        Choosers().remove(name);
}

void UnregisterChooser(const QString& name, const void* owner) {
    auto it = Choosers().find(name);
    if (it != Choosers().end() && it->owner == owner) Choosers().erase(it);
}

int ChooseInWindow(const QString& name, const QString& argument) {
    auto it = Choosers().constFind(name);
    if (it == Choosers().constEnd()) {
        ShowLaterVersion();
        return -1;
    }
    const WindowChooser choose = it->choose;  // a copy: the chooser may register others
    return choose(argument);
}

}  // namespace frame
