#pragma once
// The tests of the preview and the system printers: the engine's fixture (a company ini with
// margins 25 in a temporary home, a fresh engine) on a widget application.
#include <QApplication>

#include "../EngineFixture.h"

// Made before the engine's fixture, which would otherwise start a GUI application without
// widgets.
struct WidgetApplication {
    WidgetApplication() {
        static int argc = 1;
        static char name[] = "print_ui_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};

class PreviewFixture : public WidgetApplication, public EngineFixture {
  protected:
    // A layout of `count` pages, each with its number as a text.
    static void PagesLayout(int count) {
        Engine().SetLayout([count] {
            for (int page = 1; page <= count; ++page) {
                if (page > 1) Engine().NewPage();
                Engine().PrintLine(QStringLiteral("Side %1").arg(page));
            }
        });
    }
};
