/*
 * Imports a vendor's discount list from a fixed-position text file and then recalculates the
 * product prices. The dialog holds a file path, a position and a length box for each of four
 * fields, and an interval flag. Import reads those boxes into DiscountImportOptions, adds the
 * pause callback and a progress callback, and runs ImportDiscountList under a cancellable progress
 * dialog and a busy cursor. On success it keeps the summary in summary_, recalculates the product
 * table's prices and shows the result both in the status label and in a message box.
 */
#include "products/ui/ProductImportDiscountForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Folders.h"
#include "frame/Prompter.h"
#include "products/DiscountListImport.h"
#include "products/ProductBulk.h"
#include "ui/WorkProgress.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

// Serves as the window title, the progress dialog's caption and the caption of the closing
// message.
const QString kCaption = QStringLiteral("Importer rabattliste");

// Two seconds with the busy pointer (the arrow with the hourglass), the windows kept painted.
void WaitTwoSeconds() {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    // User input is excluded, so clicks and keys are not handled during the wait, while paint and
    // timer events still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

}  // namespace

ProductImportDiscountForm::ProductImportDiscountForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("ProductImportDiscountForm"), parent),
      pause_(WaitTwoSeconds) {
    setWindowTitle(kCaption);
    SetOnlyPos(true);
    auto* column = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setMinimumWidth(360);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setMaximumWidth(32);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });
    fileRow->addWidget(new QLabel(QStringLiteral("Fil:"), this));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);
    column->addLayout(fileRow);

    auto* places = new QGroupBox(QStringLiteral("Feltposisjoner:"), this);
    auto* grid = new QGridLayout(places);
    grid->addWidget(new QLabel(QStringLiteral("Pos."), places), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Lengd"), places), 0, 2);
    // The boxes start with the default layout's positions and lengths; the rows must keep the
    // order Code, Discount, Type, Group so that positions_[i] and lengths_[i] match the Field enum
    // and the places array in Import.
    const DiscountListLayout d;
    const struct {
        const char* label;
        FieldPlace place;
    } rows[4] = {
        {"Varenummer:", d.code}, {"Rapatt:", d.discount}, {"Type", d.type}, {"Gruppe:", d.group}};
    for (std::size_t i = 0; i < 4; ++i) {
        const int r = static_cast<int>(i) + 1;
        positions_[i] = new QLineEdit(QString::number(rows[i].place.position), places);
        lengths_[i] = new QLineEdit(QString::number(rows[i].place.length), places);
        positions_[i]->setMaximumWidth(50);
        lengths_[i]->setMaximumWidth(50);
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].label), places), r, 0);
        grid->addWidget(positions_[i], r, 1);
        grid->addWidget(lengths_[i], r, 2);
    }
    // Stretch on the empty fourth column keeps the two 50-pixel columns at the left edge.
    grid->setColumnStretch(3, 1);
    column->addWidget(places);
    interval_ = new QCheckBox(QStringLiteral("Oppdater med intervall"), this);
    column->addWidget(interval_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    column->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(QStringLiteral("Importer rabattliste"), this);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    connect(import, &QPushButton::clicked, this, [this] { Import(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(import);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    RegisterByName();
}

void ProductImportDiscountForm::ChooseFile() {
    const QString chosen = frame::ChooseOpenFile(
        QStringLiteral("Veg importfil"), sevrantepath(QStringLiteral("import")),
        QStringLiteral("Tekstfiler (*.txt);;Alle filer (*)"));
    if (!chosen.isEmpty()) file_->setText(chosen);
}

void ProductImportDiscountForm::Import() {
    DiscountImportOptions options;
    // Same order as the boxes. The first pair ReadFieldPlace rejects is reported and Import
    // returns, before the file is touched, so nothing is imported.
    FieldPlace* places[4] = {&options.layout.code, &options.layout.discount, &options.layout.type,
                             &options.layout.group};
    for (std::size_t i = 0; i < 4; ++i) {
        const Result<FieldPlace> place = ReadFieldPlace(positions_[i]->text(), lengths_[i]->text());
        if (!place) {
            ReportError(place.error().text);
            return;
        }
        *places[i] = *place;
    }
    options.interval = interval_->isChecked();
    options.pause = pause_;
    const QString path = file_->text().trimmed();
    WorkProgress progress(this, kCaption,
                          QStringLiteral("Importerer ") + QFileInfo(path).fileName());
    progress.AllowCancel();
    // The callback captures progress by reference; it is only used during ImportDiscountList
    // below, while progress still exists, and passes back what Report returns.
    options.progress = [&progress](long long done, long long total) {
        return progress.Report(done, total);
    };
    // Declared before the inner scope so that the result outlives the BusyCursor.
    Result<ImportSummary> done = ImportSummary{};
    {
        // The busy cursor covers only the import, so it is restored before any error or message
        // box appears.
        BusyCursor busy;
        done = ImportDiscountList(path, options);
    }
    if (!done) {
        status_->clear();
        ReportError(done.error().text);
        // On failure the open product table is refreshed, prices are not recalculated and summary_
        // keeps the previous import's summary.
        if (DM().ProductTable().IsActive()) (void)DM().ProductTable().Refresh();
        return;
    }
    summary_ = *done;
    // The new discounts give new prices.
    const bool recalculated = RecalculateProductPrices(DM().ProductTable());
    QString text = ImportSummaryText(QStringLiteral("Rabattliste"), summary_);
    // The outcome of the recalculation is appended to the summary text, so a summary S becomes "S.
    // Prisene er rekalkulert." when RecalculateProductPrices returns true.
    text += recalculated ? QStringLiteral(". Prisene er rekalkulert.")
                         : QStringLiteral(". Rekalkuleringen av prisene feilet.");
    status_->setText(text);
    ShowMessage(kCaption, text);
}

}  // namespace products_ui
