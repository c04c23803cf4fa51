/*
 * The product record window on the product table. It builds four panels, and the detail slider
 * chooses which of them show. It also sets up its commands and context menu, reformats number
 * edits when they are filled from the record, and redraws the EAN barcode picture on typing,
 * scrolling, state changes and cancel. Saving goes through SaveProduct with the field captions. A
 * non-spontaneous show re-reads the current row or reopens the table.
 */
#include "products/ui/ProductDataForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Decimal.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "products/Barcode.h"
#include "products/ProductRules.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DetailSlider.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

const QString kWindowName = QStringLiteral("ProductDataForm");

// An EAN that counts as a barcode: not empty and not "0".
bool HasEan(const QString& ean) {
    const QString t = ean.trimmed();
    // A "0" counts as no barcode, so FillEan will replace it.
    return !t.isEmpty() && t != u"0";
}

}  // namespace

ProductDataForm::ProductDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Varedata"), DM().ProductTable(), parent) {
    BuildCommands();
    basic_ = BuildBasicPanel();
    prices_ = BuildPricePanel();
    stock_ = BuildStockPanel();
    below_ = BuildBelowPanel();
    auto* panels = new QGridLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    panels->addWidget(basic_, 0, 0, Qt::AlignTop);
    panels->addWidget(prices_, 1, 0, Qt::AlignTop);
    // The stock panel spans rows 0 and 1 of the second column; the lower panel spans both columns
    // and takes the spare height.
    panels->addWidget(stock_, 0, 1, 2, 1, Qt::AlignTop);
    panels->addWidget(below_, 2, 0, 1, 2);
    panels->setRowStretch(2, 1);
    column()->addLayout(panels, 1);
    basic_->setMinimumWidth(450);
    prices_->setMinimumWidth(450);
    stock_->setMinimumWidth(300);

    // Four levels: basic, with prices, with stock, all.
    SetDetailPanels({basic_, prices_, stock_, below_});
    detailSlider()->setToolTip(QStringLiteral("Detaljer: grunndata, priser, lager, alt"));

    // Money columns show two decimals; the others show up to six with trailing zeros trimmed.
    for (const char* column : {"cost", "price", "real_cost", "freight", "addsum", "direct_cost"})
        FormatNumberEdit(Field<DbLineEdit>(QLatin1String(column)), true);
    for (const char* column : {"discount", "addpercent", "insale", "inorder", "instock", "minstock",
                               "maxstock", "value", "internalwork"})
        FormatNumberEdit(Field<DbLineEdit>(QLatin1String(column)), false);

    // The barcode follows every keystroke, not only stored values.
    connect(Field<DbLineEdit>(QStringLiteral("EAN")), &QLineEdit::textChanged, this,
            [this](const QString& text) { UpdateBarcode(text); });
    auto changed = [this](Dataset&) { UpdateRowDependent(); };
    subscriptions_.Keep(dataset().AfterScroll().Add(changed),
                        dataset().OnStateChange().Add(changed),
                        dataset().AfterCancel().Add(changed));
    // Called once here so the package-line controls and the barcode match the row the window opens
    // on.
    UpdateRowDependent();

    RegisterByName();
}

ProductDataForm::~ProductDataForm() = default;

void ProductDataForm::BuildCommands() {
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny vare"));

    // Gives a callable that, when the command fires, opens the window of that name through
    // ShowWindow.
    auto later = [](const char* window) { return [window] { ShowWindow(QLatin1String(window)); }; };
    QAction* label =
        commands().Add(QStringLiteral("Utskrift av Etikett"), QStringLiteral("Etikett"),
                       QKeySequence(Qt::Key_F8), later("LabelPrintForm"));
    QAction* technical =
        commands().Add(QStringLiteral("Teknisk informasjon"), QStringLiteral("Teknisk"),
                       QKeySequence(), later("ProductTecDataForm"));
    packageLines_ = commands().Add(QStringLiteral("Pakkelinjer"), later("PackageLinesForm"));
    // Opens the document list filtered to this product's id; it does nothing when there is no
    // current row.
    QAction* documents = commands().Add(QStringLiteral("Dokumenter"), [this] {
        if (dataset().IsActive() && !dataset().IsEmpty())
            ShowWindow(
                QStringLiteral("DocumentListForm"),
                QStringLiteral("document.productid=") + dataset().AsString(QStringLiteral("id")));
    });
    QAction* mainMenu = commands().Add(QStringLiteral("Hovedmeny"), QStringLiteral("Hovedmeny"),
                                       QKeySequence(Qt::Key_F10), later("MainWindow"));

    // The buttons after the navigation, the menu with every command.
    for (QAction* a : {label, technical, documents}) AddToolButton(a);
    auto command = [this](const char* text) { return Command(QString::fromUtf8(text)); };
    SetContextMenu({command("Lagre"), command("Avbryt"), add, command("Slett"), nullptr,
                    command("Første post"), command("Forrige post"), command("Neste post"),
                    command("Siste post"), nullptr, label, technical, packageLines_, documents,
                    nullptr, mainMenu});
}

int ProductDataForm::Level() const { return detailSlider()->Level(); }

void ProductDataForm::SetLevel(int level) { detailSlider()->SetLevel(level); }

QSlider* ProductDataForm::levelSlider() const { return detailSlider(); }

void ProductDataForm::ShowDetailLevel(int level) {
    // Level 0 shows neither panel, 1 prices only, 2 stock only and 3 both; adjustSize then shrinks
    // or grows the window to fit.
    prices_->setVisible(level == 1 || level == 3);
    stock_->setVisible(level >= 2);
    adjustSize();
}

void ProductDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Shows the window system causes on its own, such as restoring from minimised, skip the
    // re-read.
    if (event->spontaneous()) return;
    // Another workstation may have changed the row since it was read.
    Table& t = DM().ProductTable();
    // An open table re-reads only the current row, and not while editing, so typed values are
    // kept; when that row is gone, the whole table is refreshed.
    if (!t.IsActive())
        DM().OpenTableWithRights(t, false, false);
    else if (!t.IsReadOnly() && !t.IsEditing() && !t.IsEmpty() && !t.RefreshRecord())
        OkOrReport(t.Refresh());  // the row is gone: the list as it stands now
    UpdateRowDependent();
}

// Through the product's save rules, so that a duplicate product number is told in Norwegian.
bool ProductDataForm::SaveRecord() { return SaveProduct(DM().ProductTable(), CaptionsOfFields()); }

bool ProductDataForm::InsertRecord() {
    Table& t = DM().ProductTable();
    // Opens the table first so the base insert has an active dataset to insert into.
    if (!t.IsActive() && !DM().OpenTableWithRights(t, false, false)) return false;
    return RecordWindowBase::InsertRecord();
}

bool ProductDataForm::FillEan() {
    Dataset& d = dataset();
    if (!d.IsActive() || d.IsEmpty() || HasEan(d.AsString(QStringLiteral("EAN")))) return false;
    const QString ean = Ean128Text(d.AsString(QStringLiteral("productcode")));
    // Ean128Text may give no text for a product code, and then nothing is filled.
    if (ean.isEmpty()) return false;
    // Set as user text, so it counts as a user edit of the field.
    return Field<DbLineEdit>(QStringLiteral("EAN"))->SetUserText(ean);
}

void ProductDataForm::FormatNumberEdit(DbLineEdit* edit, bool money) {
    auto format = [edit, money] {
        const QString text = edit->text();
        const Decimal value = Decimal::FromDoubleText(text, money ? 2 : 6);
        // Empty text, or text that does not read as a number, is left as it is.
        if (text.isEmpty() || !value.IsValid()) return;
        QString shown = value.ToString();
        // Trailing zeros and then a bare point are chopped: "2.500000" becomes "2.5" and
        // "3.000000" becomes "3".
        if (!money && shown.contains(u'.')) {
            while (shown.endsWith(u'0')) shown.chop(1);
            if (shown.endsWith(u'.')) shown.chop(1);
        }
        if (shown != text) {
            // Blocking signals keeps this setText from firing textChanged again and re-entering
            // the formatter.
            const QSignalBlocker block(edit);
            edit->setText(shown);
        }
    };
    // Only what the record shows is reformatted, never what the user types; the record
    // itself keeps its value until the user changes the field.
    connect(edit, &QLineEdit::textChanged, edit, [edit, format] {
        // Reformats only while the field link fills the edit from the record.
        if (edit->link().Filling()) format();
    });
    format();
}

void ProductDataForm::UpdateRowDependent() {
    const Dataset& d = dataset();
    // A package is a row whose recalc_id is 1; otherwise both the menu command and the button are
    // hidden.
    const bool package =
        d.IsActive() && !d.IsEmpty() && d.AsInteger(QStringLiteral("recalc_id")) == 1;
    packageLines_->setVisible(package);
    packageLinesButton_->setVisible(package);
    // The edit shows the field, also while it is being typed.
    UpdateBarcode(Field<DbLineEdit>(QStringLiteral("EAN"))->text());
}

void ProductDataForm::UpdateBarcode(const QString& ean) {
    const QString shown = HasEan(ean) ? ean.trimmed() : QString();
    // The redraw is skipped when the text is unchanged and the label's picture already matches
    // whether there is text; the same text with a cleared picture is drawn again.
    if (shown == barcodeText_ && !barcode_->pixmap().isNull() == !shown.isEmpty()) return;
    barcodeText_ = shown;
    const QImage picture = shown.isEmpty() ? QImage() : RenderEan128(shown);
    // An empty EAN, or one RenderEan128 cannot draw, clears the label and its tooltip.
    if (picture.isNull()) {
        barcode_->clear();
        barcode_->setToolTip(QString());
    } else {
        // The picture only ever shrinks, keeping its aspect ratio, to the label size less 8 pixels
        // each way; it is never enlarged.
        const QSize room = barcode_->size() - QSize(8, 8);
        const QImage fitted =
            picture.width() > room.width() || picture.height() > room.height()
                ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture;
        barcode_->setPixmap(QPixmap::fromImage(fitted));
        barcode_->setToolTip(shown);
    }
}

}  // namespace products_ui
