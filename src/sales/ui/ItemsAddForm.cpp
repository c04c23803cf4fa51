/*
 * Implements the "Hent vare" dialog: a field grid beside a number pad, with an event filter on the
 * code, quantity and section fields that turns a plain Enter into the add steps. Open sets the
 * mode, drops any product filter in Code mode and seeds the code from the current product.
 * showEvent loads the section list from its file and the skip-count setting from the user ini, and
 * hideEvent writes that setting back. Every add goes through AddProduct, which locates the row and
 * calls AddProductLine. lastField_ follows the focus, so the pad types where the user last was.
 */
#include "sales/ui/ItemsAddForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Decimal.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/TextFile.h"
#include "frame/TextHelpers.h"
#include "sales/LineAmounts.h"
#include "sales/LineProducts.h"
#include "sales/SalesModule.h"
#include "ui/FieldGrid.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {

const QString kWindowName = QStringLiteral("ItemsAddForm");
const QString kSkipCountKey = QStringLiteral("ItemsSkipCount");

// Only Shift, Ctrl and Alt are masked, so a keypad Enter, which carries the keypad modifier, still
// counts.
bool PlainEnter(const QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enter && (key->modifiers() &
                     (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
}

}  // namespace

ItemsAddForm::ItemsAddForm(QWidget* parent) : WindowBase<QDialog>(kWindowName, parent) {
    setWindowTitle(QStringLiteral("Hent vare"));
    SetOnlyPos(true);
    auto* fieldsPanel = new QWidget(this);
    FieldGrid fields(fieldsPanel);
    code_ = new QLineEdit(fieldsPanel);
    code_->setObjectName(QStringLiteral("code"));
    marker_ = new QLabel(fieldsPanel);
    marker_->setObjectName(QStringLiteral("marker"));
    marker_->setFixedSize(16, 16);
    marker_->setStyleSheet(QStringLiteral("background-color: red; border-radius: 8px;"));
    marker_->setToolTip(QStringLiteral("Finner ikke varen"));
    marker_->hide();
    fields.Add(QStringLiteral("Varenummer:"), code_, marker_);
    count_ = new QLineEdit(QStringLiteral("1"), fieldsPanel);
    count_->setObjectName(QStringLiteral("count"));
    count_->setAlignment(Qt::AlignRight);
    fields.Add(QStringLiteral("Antall:"), count_);
    mark_ = new QComboBox(fieldsPanel);
    mark_->setObjectName(QStringLiteral("mark"));
    mark_->setEditable(true);
    mark_->setInsertPolicy(QComboBox::NoInsert);
    fields.Add(QStringLiteral("Merk:"), mark_);
    skipCount_ = new QCheckBox(QStringLiteral("Hopp over antall (bruk strekkodeleser)"), this);
    skipCount_->setObjectName(QStringLiteral("skipCount"));
    fields.AddWide(skipCount_);

    auto* row = new QHBoxLayout(this);
    row->addWidget(fieldsPanel, 1);
    row->addWidget(BuildNumberPad());

    // The combo's own line edit is filtered, because focus and key presses go to it rather than to
    // the combo.
    for (QWidget* field : {static_cast<QWidget*>(code_), static_cast<QWidget*>(count_),
                           static_cast<QWidget*>(mark_->lineEdit())})
        field->installEventFilter(this);
    lastField_ = code_;
    RegisterByName([this](const QString& argument) {
        Open(argument == u"picked" ? Mode::Picked : Mode::Code);
    });
}

ItemsAddForm::~ItemsAddForm() = default;

QString ItemsAddForm::MarkListPath() {
    return Ctx().config().IniFolder() + QStringLiteral("VARLOKKEN.TXV");
}

QWidget* ItemsAddForm::BuildNumberPad() {
    auto* pad = new QWidget(this);
    pad->setObjectName(QStringLiteral("numberPad"));
    auto* keys = new QGridLayout(pad);
    keys->setSpacing(2);
    // Keys are laid out three to a row: index i goes to row i/3, column i%3, so "0" (i=9) lands in
    // row 3, column 0, and OK spans all of row 4.
    const char* labels[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "<"};
    for (int i = 0; i < 12; ++i) {
        const QString key = QString::fromLatin1(labels[i]);
        auto* button = new QPushButton(key, pad);
        button->setObjectName(QStringLiteral("pad") + key);
        button->setFocusPolicy(Qt::NoFocus);  // the field keeps the focus
        button->setAutoDefault(false);
        button->setFixedSize(34, 30);
        connect(button, &QPushButton::clicked, this, [this, key] { PadKey(key); });
        keys->addWidget(button, i / 3, i % 3);
    }
    auto* enter = new QPushButton(QStringLiteral("OK"), pad);
    enter->setObjectName(QStringLiteral("padEnter"));
    enter->setFocusPolicy(Qt::NoFocus);
    enter->setAutoDefault(false);
    connect(enter, &QPushButton::clicked, this, [this] { PadKey(QStringLiteral("OK")); });
    keys->addWidget(enter, 4, 0, 1, 3);
    return pad;
}

void ItemsAddForm::PadKey(const QString& key) {
    QLineEdit* field = lastField_ ? lastField_ : code_;
    if (key == u"OK") {
        // OK goes through the same Enter handling as the keyboard, acting on the field the pad
        // last typed in.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        eventFilter(field, &enter);
        return;
    }
    if (key == u"<")
        field->backspace();
    else
        field->insert(key);
}

void ItemsAddForm::Open(Mode mode) {
    mode_ = mode;
    const bool picked = mode == Mode::Picked;
    Table& products = DM().ProductTable();
    // In Code mode any filter on the product table is dropped so that any code can be located;
    // Picked mode leaves the table on the picked product.
    if (!picked && (!products.FilterSql().isEmpty() || products.Filtered())) {
        products.SetFiltered(false);
        OkOrReport(products.SetFilterSql(QString()));
    }
    if (!products.IsActive()) DM().OpenTableWithRights(products, false, false);
    const bool onProduct = products.IsActive() && !products.IsEmpty();
    // The field starts empty when the product table is closed or has no rows.
    code_->setText(onProduct ? products.AsString(QStringLiteral("productcode")) : QString());
    code_->setEnabled(!picked);
    skipCount_->setEnabled(!picked);
    SetMarker(false);
    show();
    raise();
    activateWindow();
    // Picked mode starts in the quantity field, since the product is already chosen. The text is
    // selected so that typing replaces it.
    QLineEdit* focus = picked ? count_ : code_;
    focus->setFocus();
    focus->selectAll();
    lastField_ = focus;
}

void ItemsAddForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Spontaneous shows, which come from the window system, skip the reload, so what was typed in
    // "Merk:" is kept.
    if (event->spontaneous()) return;
    mark_->clear();
    TextFile list;
    const QString path = MarkListPath();
    // Empty lines are skipped; a missing or unreadable file leaves the list empty.
    if (QFileInfo::exists(path) && list.OpenForReading(path)) {
        while (!list.AtEnd()) {
            const QString entry = list.ReadLine();
            if (!entry.isEmpty()) mark_->addItem(entry);
        }
        list.Close();
    }
    // The last section used is kept in the sales module, so it carries over from one opening to
    // the next.
    mark_->setEditText(Sales().lines().lastMark);
    ConfigStore& config = Ctx().config();
    config.OpenUserIni();
    skipCount_->setChecked(config.ReadIniBool(kSkipCountKey));
    config.CloseUserIni();
}

void ItemsAddForm::hideEvent(QHideEvent* event) {
    // The setting is written only on non-spontaneous hides, matching the load in showEvent.
    if (!event->spontaneous()) {
        ConfigStore& config = Ctx().config();
        config.OpenUserIni();
        config.WriteIniBool(kSkipCountKey, skipCount_->isChecked());
        config.CloseUserIni();
    }
    WindowBase<QDialog>::hideEvent(event);
}

void ItemsAddForm::SetMarker(bool notFound) { marker_->setVisible(notFound); }

bool ItemsAddForm::AddProduct(const QString& column, const QString& value,
                              const QString& quantityText) {
    Table& products = DM().ProductTable();
    if (!products.IsActive()) return false;
    // With a column given, an empty value or one not found returns false and adds nothing. With no
    // column, the table's current row is added.
    if (!column.isEmpty() && (value.isEmpty() || !products.Locate(column, value))) return false;
    // Read leniently, straight into the decimal type.
    const Decimal quantity = ParseDecimal(quantityText, kLineInputPlaces);
    (void)AddProductLine(quantity);
    return true;
}

void ItemsAddForm::AddFromCode() {
    Sales().lines().lastMark = mark_->currentText();
    if (mode_ == Mode::Picked) {
        AddProduct(QString(), QString(), count_->text());
        close();
        return;
    }
    // The marker shows when no product has that code. The beep and the reselection happen either
    // way, so the next code can be typed over the old one.
    SetMarker(!AddProduct(QStringLiteral("productcode"), code_->text().trimmed(), count_->text()));
    QApplication::beep();
    code_->setFocus();
    code_->selectAll();
    lastField_ = code_;
}

void ItemsAddForm::CodeEntered() {
    const QString text = code_->text().trimmed();
    // This check runs before the skip-count test, so "00" closes the dialog in either setting.
    if (text == u"00") {
        close();
        return;
    }
    if (!skipCount_->isChecked()) {
        count_->setFocus();
        count_->selectAll();
        lastField_ = count_;
        return;
    }
    Sales().lines().lastMark = mark_->currentText();
    const bool found = AddProduct(QStringLiteral("EAN"), text, QStringLiteral("1"));
    SetMarker(!found);
    // Only a found EAN clears the field; an unknown one stays selected, ready to be typed over.
    if (found) code_->clear();
    QApplication::beep();
    code_->selectAll();
}

bool ItemsAddForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Each focused line edit is recorded, so the pad and its OK follow it.
        if (auto* field = qobject_cast<QLineEdit*>(watched)) lastField_ = field;
    } else if (event->type() == QEvent::KeyPress && PlainEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == code_) {
            if (mode_ == Mode::Picked)
                AddFromCode();
            else
                CodeEntered();
            // Returning true consumes the Enter, so the dialog's own Enter handling does not also
            // act on it.
            return true;
        }
        if (watched == count_ || watched == mark_->lineEdit()) {
            AddFromCode();
            return true;
        }
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

}  // namespace sales_ui
