/*
 * Shows a modal dialog whose only field is a memo bound to the `object_text` column of the
 * document's current row. It returns at once, with nothing shown, when the dataset is closed or
 * has no rows. Once the dialog closes, DbFieldLink::ShowAll is called on the parent.
 */
#include "sales/ui/DocumentNote.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "db/Dataset.h"
#include "ui/DbFieldLink.h"
#include "ui/DbMemo.h"

using namespace db;
using namespace ui;

namespace sales_ui {

void ShowDocumentNote(QWidget* parent, Dataset& document, const QString& title) {
    if (!document.IsActive() || document.IsEmpty()) return;
    QDialog note(parent);
    note.setObjectName(QStringLiteral("noteWindow"));
    note.setWindowTitle(title);
    auto* column = new QVBoxLayout(&note);
    auto* memo = new DbMemo(&document, QStringLiteral("object_text"), &note);
    memo->setObjectName(QStringLiteral("object_text"));
    column->addWidget(memo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &note);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &note, &QDialog::reject);
    column->addWidget(buttons);
    note.resize(460, 300);
    // exec blocks until Close (reject) or the window is closed; the memo is a child of the stack
    // dialog and goes with it on return.
    note.exec();
    DbFieldLink::ShowAll(parent);
}

}  // namespace sales_ui
