#pragma once

#include <QString>

class QWidget;

namespace db {
class Dataset;
}

namespace sales_ui {

// "Vis notat" of a document window: a modal note window titled `title` ("Ordrenotat",
// "Tilbudsnotat") with a memo of the current document's `object_text`, saved with the document.
// Nothing shows without a current document.
void ShowDocumentNote(QWidget* parent, db::Dataset& document, const QString& title);

}  // namespace sales_ui
