/*
 * Imports a vendor's fixed-position price list into the product register. The dialog holds a file
 * path, a position, a length and a read-only preview box for each of five fields, a radio button
 * per import mode, the update-text and convert flags, and the vendor taken from the company
 * table's current row. Editing the file or a position or length box, or toggling convert, runs
 * RefreshPreview, which cuts the file's first line with the current layout. Test and Importer both
 * call Import, which builds PriceImportOptions and runs ImportPriceList under a cancellable
 * progress dialog; Rekalkuler alle varer recalculates every product's price.
 */
#include "products/ui/ProductImportForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Folders.h"
#include "frame/Prompter.h"
#include "products/PriceNumbers.h"
#include "products/ProductBulk.h"
#include "products/ui/CurrentVendor.h"
#include "ui/WorkProgress.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

const QString kCaption = QStringLiteral("Importer prisliste");

struct FieldRow {
    const char* label;
    FieldPlace place;
};

// The order must match the Field enum and the places array in Layout, since box i is read into the
// i-th place.
std::array<FieldRow, 5> Rows() {
    const PriceListLayout d;
    return {{{"Varenummer:", d.code},
             {"Varetekst:", d.text},
             {"Pris:", d.price},
             {"Enhet:", d.unit},
             {"Gruppe:", d.group}}};
}

}  // namespace

ProductImportForm::ProductImportForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("ProductImportForm"), parent) {
    setWindowTitle(kCaption);
    auto* column = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setMinimumWidth(420);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setMaximumWidth(32);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });
    // editingFinished fires on Enter or when the box loses focus, not on each keystroke, so the
    // file is read once per edit.
    connect(file_, &QLineEdit::editingFinished, this, [this] { RefreshPreview(); });
    fileRow->addWidget(new QLabel(QStringLiteral("Fil:"), this));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);
    column->addLayout(fileRow);

    auto* places = new QGroupBox(QStringLiteral("Feltposisjoner:"), this);
    auto* grid = new QGridLayout(places);
    grid->addWidget(new QLabel(QStringLiteral("Pos."), places), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Lengd"), places), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Første linje"), places), 0, 3);
    const std::array<FieldRow, 5> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        auto* position = new QLineEdit(QString::number(rows[i].place.position), places);
        auto* length = new QLineEdit(QString::number(rows[i].place.length), places);
        auto* preview = new QLineEdit(places);
        position->setMaximumWidth(50);
        length->setMaximumWidth(50);
        preview->setReadOnly(true);
        preview->setMinimumWidth(330);
        // Every position or length edit refreshes the preview, so a box that does not read as a
        // number is reported as soon as it is left, provided a file name is set.
        connect(position, &QLineEdit::editingFinished, this, [this] { RefreshPreview(); });
        connect(length, &QLineEdit::editingFinished, this, [this] { RefreshPreview(); });
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].label), places), r, 0);
        grid->addWidget(position, r, 1);
        grid->addWidget(length, r, 2);
        grid->addWidget(preview, r, 3);
        positions_[i] = position;
        lengths_[i] = length;
        previews_[i] = preview;
    }
    column->addWidget(places);

    auto* choice = new QGroupBox(QStringLiteral("Importvalg:"), this);
    auto* choiceColumn = new QVBoxLayout(choice);
    // modes_ has three slots and button i stands for PriceImportMode i, as both Import and
    // ModeButton read it, so the names list is expected to hold the modes in enum order.
    const QStringList names = PriceImportModeNames();
    for (int i = 0; i < names.size(); ++i) {
        modes_[static_cast<std::size_t>(i)] = new QRadioButton(names[i], choice);
        choiceColumn->addWidget(modes_[static_cast<std::size_t>(i)]);
    }
    // The first mode starts checked, so one button in the exclusive group is always checked when
    // Import reads them.
    modes_[0]->setChecked(true);
    column->addWidget(choice);

    updateText_ = new QCheckBox(QStringLiteral("Oppdater tekst ved oppdatering av pris"), this);
    convert_ = new QCheckBox(QStringLiteral("Konverter tegn"), this);
    // Character conversion changes how the first line is cut, so toggling it refreshes the
    // preview.
    connect(convert_, &QCheckBox::toggled, this, [this] { RefreshPreview(); });
    column->addWidget(updateText_);
    column->addWidget(convert_);

    auto* vendorRow = new QHBoxLayout;
    vendorName_ = new QLabel(this);
    QFont bold = vendorName_->font();
    bold.setBold(true);
    vendorName_->setFont(bold);
    vendorRow->addWidget(new QLabel(QStringLiteral("Leverandør:"), this));
    vendorRow->addWidget(vendorName_, 1);
    column->addLayout(vendorRow);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    column->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    auto* test = new QPushButton(QStringLiteral("Test"), this);
    auto* import = new QPushButton(QStringLiteral("Importer"), this);
    auto* recalculate = new QPushButton(QStringLiteral("Rekalkuler alle varer"), this);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    connect(test, &QPushButton::clicked, this, [this] { Import(true); });
    connect(import, &QPushButton::clicked, this, [this] { Import(false); });
    connect(recalculate, &QPushButton::clicked, this, [this] { RecalculateAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(test);
    buttons->addWidget(import);
    buttons->addWidget(recalculate);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    // Called here and on every show, so the vendor label follows the company table's current row
    // each time the window is reopened.
    ShowVendor();
    RegisterByName();
}

ProductImportForm::~ProductImportForm() { QuietChildren(); }

void ProductImportForm::showEvent(QShowEvent* event) {
    ShowVendor();
    WindowBase<QDialog>::showEvent(event);
}

void ProductImportForm::ShowVendor() {
    // vendorId_ is what Import passes on as the vendor of new products; the label shows the
    // matching name.
    const CurrentVendor vendor = VendorOfCompanyTable();
    vendorId_ = vendor.id;
    vendorName_->setText(vendor.name);
}

void ProductImportForm::ChooseFile() {
    const QString chosen = frame::ChooseOpenFile(
        QStringLiteral("Veg importfil"), sevrantepath(QStringLiteral("import")),
        QStringLiteral("Tekstfiler (*.txt);;Alle filer (*)"));
    // An empty result means the dialog was cancelled; the file box and the preview keep their
    // previous content.
    if (chosen.isEmpty()) return;
    file_->setText(chosen);
    RefreshPreview();
}

Result<PriceListLayout> ProductImportForm::Layout() const {
    PriceListLayout layout;
    FieldPlace* places[5] = {&layout.code, &layout.text, &layout.price, &layout.unit,
                             &layout.group};
    // Boxes are read in order and the first pair ReadFieldPlace rejects is returned as the error;
    // later boxes are not read.
    for (std::size_t i = 0; i < 5; ++i) {
        const Result<FieldPlace> place = ReadFieldPlace(positions_[i]->text(), lengths_[i]->text());
        if (!place) return place.error();
        *places[i] = *place;
    }
    return layout;
}

void ProductImportForm::ClearPreview() {
    // Called first by RefreshPreview, so a refresh that stops early leaves empty previews instead
    // of those of an earlier file.
    for (QLineEdit* preview : previews_) preview->clear();
}

void ProductImportForm::RefreshPreview() {
    ClearPreview();
    // An empty file box is not an error: the previews stay empty and nothing is reported.
    if (file_->text().trimmed().isEmpty()) return;
    const Result<PriceListLayout> layout = Layout();
    if (!layout) {
        ReportError(layout.error().text);
        return;
    }
    const Result<QStringList> lines = ReadListFile(file_->text().trimmed());
    if (!lines) {
        ReportError(lines.error().text);
        return;
    }
    // An empty file also leaves the previews empty; only the first line is ever cut.
    if (lines->isEmpty()) return;
    const PriceListFields f = CutPriceListLine(lines->first(), *layout, convert_->isChecked());
    const QString price = SqlNumberText(f.price);
    previews_[Code]->setText(f.code);
    previews_[Text]->setText(f.text);
    // A price that does not convert is flagged rather than shown blank: if SqlNumberText yields
    // empty text for a raw field " abc ", the box reads "ikke et tall: abc", while an empty raw
    // field leaves the box empty.
    previews_[Price]->setText(price.isEmpty() && !f.price.isEmpty()
                                  ? QStringLiteral("ikke et tall: ") + f.price.trimmed()
                                  : price);
    previews_[Unit]->setText(f.unit);
    previews_[Group]->setText(f.group);
}

void ProductImportForm::Import(bool test) {
    const QString path = file_->text().trimmed();
    // A missing file is shown in the status label only, without an error dialog, and nothing else
    // runs.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        status_->setText(QStringLiteral("Finner ikke filen ") + path);
        return;
    }
    const Result<PriceListLayout> layout = Layout();
    if (!layout) {
        ReportError(layout.error().text);
        return;
    }
    // The vendor is read again just before importing, so new products get the company row that is
    // current now, not the one current when the window was shown.
    ShowVendor();
    PriceImportOptions options;
    // The exclusive group leaves exactly one button checked, so exactly one index sets the mode.
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i]->isChecked()) options.mode = static_cast<PriceImportMode>(i);
    options.updateText = updateText_->isChecked();
    options.convert = convert_->isChecked();
    options.vendorId = vendorId_;
    options.test = test;
    options.layout = *layout;
    WorkProgress progress(this, kCaption,
                          QStringLiteral("Importerer ") + QFileInfo(path).fileName());
    progress.AllowCancel();
    // The callback captures progress by reference and is only used during ImportPriceList below,
    // while progress exists.
    options.progress = [&progress](long long done, long long total) {
        return progress.Report(done, total);
    };
    Result<ImportSummary> done = ImportSummary{};
    {
        BusyCursor busy;
        done = ImportPriceList(path, options);
    }
    // A real import refreshes the open product table before its result is checked, so even a
    // failed run shows the table's current state; a test run does not refresh.
    if (!test && DM().ProductTable().IsActive()) (void)DM().ProductTable().Refresh();
    if (!done) {
        status_->clear();
        ReportError(done.error().text);
        return;
    }
    // summary_ changes only on success, so LastSummary keeps the previous run's summary after a
    // failure.
    summary_ = *done;
    const QString text = ImportSummaryText(
        test ? QStringLiteral("Test av prisliste") : QStringLiteral("Prisliste"), summary_);
    status_->setText(text);
    ShowMessage(kCaption, text);
}

void ProductImportForm::RecalculateAll() {
    QString why;
    // why is filled by RecalculateProductPrices and shown after the failure caption; success
    // writes only to the status label.
    if (RecalculateProductPrices(DM().ProductTable(), &why))
        status_->setText(QStringLiteral("Alle varer er rekalkulert"));
    else
        ShowError(QStringLiteral("Rekalkuleringen feilet: ") + why);
}

}  // namespace products_ui
