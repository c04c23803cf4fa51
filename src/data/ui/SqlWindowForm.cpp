/*
 * Implements the SQL window. The constructor builds a non-wrapping plain-text box that keeps at
 * most kMaxLines blocks. When a data module is current, it also hands that module a sink, so each
 * statement the module passes on reaches AppendStatement. The destructor removes the sink only if
 * that same module is still current. ShowSqlWindow reuses one window for as long as it exists.
 */
#include "data/ui/SqlWindowForm.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

SqlWindowForm::SqlWindowForm(QWidget* parent)
    : WindowBase<QWidget>(QStringLiteral("SqlWindowForm"), parent),
      module_(DataModule::HasCurrent() ? &DataModule::Current() : nullptr) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("SQL-vindu"));
    resize(640, 360);
    text_ = new QPlainTextEdit(this);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setMaximumBlockCount(kMaxLines);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    // The lambda captures this, which is why the destructor must clear the sink before the window
    // goes away.
    if (module_) module_->SetSqlWindowSink([this](const QString& sql) { AppendStatement(sql); });
}

SqlWindowForm::~SqlWindowForm() {
    // Only the module that feeds this window, and only while it is still the current one.
    if (module_ && DataModule::HasCurrent() && &DataModule::Current() == module_)
        module_->SetSqlWindowSink({});
}

void SqlWindowForm::AppendStatement(const QString& sql) {
    QString line = sql;
    // Newlines become spaces so that each statement takes exactly one block. This makes the
    // kMaxLines cap count statements.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text_->appendPlainText(line);
}

SqlWindowForm* ShowSqlWindow(QWidget* owner) {
    // QPointer turns null when the window is destroyed along with its owner, so the next call
    // creates a fresh one.
    static QPointer<SqlWindowForm> window;
    if (!window) window = new SqlWindowForm(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace data_ui
