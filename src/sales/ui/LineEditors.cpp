/*
 * Supplies the line grid's cell editors as a Qt item delegate, choosing each editor from the
 * column's dataset field name. createEditor builds a VAT-code combo box, a validated number edit,
 * a product-code edit with a look-up button, or a plain text edit. setEditorData and setModelData
 * move values between the editor and the model, normalising typed numbers with NumberText. A
 * stored product code then fills the rest of the line through FillLineFromProduct. The event
 * filter turns Enter, Up and Down into commit, close and a signal that LineGrid acts on.
 * initStyleOption greys rows through the grey_ callback that the grid installs.
 */
#include "sales/ui/LineEditors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "data/DataModule.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/TextHelpers.h"
#include "frame/WindowRegistry.h"
#include "sales/LineState.h"
#include "sales/SalesModule.h"
#include "sales/VatRates.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {

// The field names are compared case-insensitively; any other field is edited as text.
bool IsNumberField(const QString& field) {
    for (const char* name : {"price", "itemcount", "discount", "cost", "itemdelivered"})
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Is(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A typed number as the line stores it: "1 234,5" is "1234.5", nothing typed is 0.
QString NumberText(const QString& typed) {
    // Runs the typed text through ParseNumber and a 6-place Decimal. If ToString gives
    // "1234.500000", the loop trims it to "1234.5", and "2.000000" becomes "2". Trailing zeros are
    // stripped only when there is a dot, so "100" keeps its zeros. An invalid value is stored as
    // "0".
    const Decimal value = Decimal::FromDouble(ParseNumber(typed), 6);
    QString text = value.IsValid() ? value.ToString() : QStringLiteral("0");
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

}  // namespace

LineEditorDelegate::LineEditorDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void LineEditorDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // With no callback set, nothing is greyed. A greyed row takes the palette's disabled text
    // colour.
    if (grey_ && grey_(index.row()))
        option->palette.setColor(QPalette::Text,
                                 option->palette.color(QPalette::Disabled, QPalette::Text));
}

// Returns an empty field when the model is not a DatasetTableModel or the column is out of range;
// such a cell then gets a plain text editor.
QString LineEditorDelegate::FieldOf(const QModelIndex& index) const {
    const auto* model = qobject_cast<const DatasetTableModel*>(index.model());
    if (!model || index.column() < 0 || index.column() >= static_cast<int>(model->columns().size()))
        return QString();
    return model->columns()[static_cast<std::size_t>(index.column())].field;
}

QWidget* LineEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QString field = FieldOf(index);
    if (Is(field, "VATcode")) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("vatCodeEditor"));
        // Each item shows "code  (rate %)" and carries the code as its data, which setEditorData
        // and setModelData use.
        for (int code = 0; code < static_cast<int>(VatRateTable.size()); ++code)
            box->addItem(QStringLiteral("%1  (%2 %)").arg(code).arg(VatRateTable[code]), code);
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (IsNumberField(field)) {
        edit->setObjectName(QStringLiteral("numberEditor"));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Allows an optional minus, digits and blanks, and at most one decimal separator, either
        // '.' or ','. Partial input such as "-" or "12," is allowed while typing.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(R"(-?[0-9 ]*([.,][0-9]*)?)")), edit));
    } else if (Is(field, "productcode")) {
        edit->setObjectName(QStringLiteral("productCodeEditor"));
        // The trailing button only opens the product list; it is the code stored in the cell that
        // fills the line.
        QAction* lookUp =
            edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                            QLineEdit::TrailingPosition);
        lookUp->setToolTip(QStringLiteral("Vareregister"));
        connect(lookUp, &QAction::triggered, edit,
                [] { ShowWindow(QStringLiteral("ProductListForm")); });
    } else {
        edit->setObjectName(QStringLiteral("textEditor"));
    }
    Q_UNUSED(option);
    return edit;
}

void LineEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // findData returns -1 for an unknown code, and std::max turns that into the first entry.
        box->setCurrentIndex(std::max(box->findData(text.toInt()), 0));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // A number is typed without the thousands blanks it is shown with.
        edit->setText(IsNumberField(FieldOf(index)) ? QString(text).remove(u' ') : text);
        edit->selectAll();
    }
}

void LineEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    const QString field = FieldOf(index);
    QString value;
    if (auto* box = qobject_cast<QComboBox*>(editor))
        value = QString::number(box->currentData().toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        value = IsNumberField(field) ? NumberText(edit->text()) : edit->text();
    const QString before = index.data(Qt::EditRole).toString();
    // An unchanged value is not written back, except in a number field whose stored text is empty.
    // There it is always written, so an empty amount becomes a number.
    if (value == before && (!IsNumberField(field) || !before.isEmpty())) return;
    // When the model refuses the value, for example on a locked row, nothing is filled and
    // lineTyped is not emitted.
    if (!model->setData(index, value)) return;
    if (Is(field, "productcode") && !value.trimmed().isEmpty())
        FillLineFromProduct(DM().ItemsQuery(), value.trimmed());
    // setModelData is const, but a signal needs a non-const object, hence the cast. LineGrid uses
    // lineTyped to mark a new line as typed into.
    emit const_cast<LineEditorDelegate*>(this)->lineTyped();
}

bool LineEditorDelegate::FillLineFromProduct(Dataset& items, const QString& code) {
    // Any product of the register, whatever the product list shows.
    Connection& connection = DM().connection();
    // Reads the product table directly by code, with the identifier and the value quoted by the
    // connection, so any filter on the product list does not matter.
    Query product(connection,
                  QStringLiteral("SELECT productcode,producttext,price,piece,real_cost,EAN,weight "
                                 "FROM ") +
                      Connection::QuoteIdentifier(DM().ProductTable().TableName()) +
                      QStringLiteral(" WHERE productcode=") + connection.Quote(code) +
                      QStringLiteral(" LIMIT 1"));
    // Both checks come before any field is set, so a missing product or a line that cannot enter
    // edit leaves the line untouched.
    if (!product.Open() || product.IsEmpty()) return false;
    if (!items.IsEditing() && !items.Edit()) return false;
    for (const char* column : {"productcode", "producttext", "piece", "EAN"})
        items.SetString(QLatin1String(column), product.AsString(QLatin1String(column)));
    items.SetDecimal(QStringLiteral("price"), product.AsDecimal(QStringLiteral("price"), 6));
    // The line's cost comes from the product's real_cost column, not from a column named cost.
    items.SetDecimal(QStringLiteral("cost"), product.AsDecimal(QStringLiteral("real_cost"), 6));
    items.SetDecimal(QStringLiteral("weight"), product.AsDecimal(QStringLiteral("weight"), 6));
    // Defaults are applied only to blank fields: a quantity of 0 becomes 1, and an empty mark
    // takes Sales().lines().lastMark. Values already typed are kept.
    if (items.AsDecimal(QStringLiteral("itemcount"), 6).IsZero())
        items.SetInteger(QStringLiteral("itemcount"), 1);
    if (items.AsString(QStringLiteral("mark")).isEmpty())
        items.SetString(QStringLiteral("mark"), Sales().lines().lastMark);
    return true;
}

bool LineEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is masked out, so keypad Enter counts as a plain key; Shift+Enter
        // and similar keys pass through.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int k = key->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // A drop-down takes Up and Down itself, and Enter while its list is open.
        auto* box = qobject_cast<QComboBox*>(editor);
        // While the combo's list is open, Enter picks an item there. Up and Down are never taken
        // from a combo box, which uses them to step through codes.
        const bool listOpen = box && box->view() && box->view()->isVisible();
        const bool move = !box && (k == Qt::Key_Up || k == Qt::Key_Down);
        if (plain && !listOpen && (enter || move)) {
            // commitData comes first, so setModelData stores the value before the editor closes
            // and before the grid saves or moves.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (enter)
                emit postRequested();
            else
                emit moveRequested(k);
            // The key is consumed, so the editor never sees it.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace sales_ui
