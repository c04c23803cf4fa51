/*
 * Lets code that asks through a Prompter run in a benchmark with no one at the screen: each
 * override returns at once with a fixed answer, and ShowMessage only writes to stderr.
 */
#pragma once
// A Prompter for benchmarks: messages go to stderr, questions take their default,
// inputs and file choices are cancelled.
#include <QString>
#include <cstdio>
#include <optional>

#include "frame/Prompter.h"

using namespace frame;

class SilentPrompter : public Prompter {
  public:
    void ShowMessage(const QString& caption, const QString& text) override {
        std::fprintf(stderr, "message: %s: %s\n", caption.toUtf8().constData(),
                     text.toUtf8().constData());
    }
    bool AskYesNo(const QString&, bool defaultYes) override { return defaultYes; }
    // The answer is the button index that the Choice marks as its escape button.
    int AskChoice(const Choice& choice) override { return choice.escapeButton; }
    // Returns nullopt rather than an empty string, so callers see the input as cancelled.
    std::optional<QString> AskInput(const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString ChooseFolder(const QString&, const QString&) override { return QString(); }
    QString ChooseOpenFile(const QString&, const QString&, const QString&) override {
        return QString();
    }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override {
        return QString();
    }
};
