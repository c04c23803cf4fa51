// The product window's panels: the basic fields, the prices, the stock and what lies below.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "data/DataModule.h"
#include "products/ui/ProductDataForm.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/FieldGrid.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace products_ui {

namespace {

// The panels' captioned rows, set close together.
FieldGrid Rows(QWidget* panel) {
    FieldGrid rows(panel);
    // Margins of 4 and row spacing of 3 apply to every panel built through this helper; each call
    // sets up a grid on the panel passed in.
    rows.grid()->setContentsMargins(4, 4, 4, 4);
    rows.grid()->setHorizontalSpacing(6);
    rows.grid()->setVerticalSpacing(3);
    return rows;
}

// Each panel is a child of the form with its own object name (basicPanel, pricePanel, stockPanel,
// belowPanel), so the panels can be found by name.
QWidget* Panel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

}  // namespace

QWidget* ProductDataForm::BuildBasicPanel() {
    QWidget* panel = Panel(this, QStringLiteral("basicPanel"));
    FieldGrid rows = Rows(panel);
    rows.grid()->setColumnMinimumWidth(0, 140);  // aligned with the price panel below
    // The memo and the check boxes bind straight to this dataset; the TextEdit and NumberEdit
    // helpers are given only a column name and the panel.
    Dataset* d = &dataset();
    auto* ean = new QToolButton(panel);
    ean->setObjectName(QStringLiteral("eanButton"));
    ean->setText(QStringLiteral("EAN"));
    ean->setToolTip(QStringLiteral("Lag EAN-nummer av varenummeret"));
    // The button takes the third cell of the Varenummer row and runs FillEan on each click; the
    // lambda captures only this.
    connect(ean, &QToolButton::clicked, this, [this] { FillEan(); });
    rows.Add(QStringLiteral("Varenummer:"), TextEdit(QStringLiteral("productcode"), panel), ean);
    rows.Add(QStringLiteral("EAN:"), TextEdit(QStringLiteral("EAN"), panel));
    rows.Add(QStringLiteral("Varegruppe:"), TextEdit(QStringLiteral("productgroup"), panel));
    rows.Add(QStringLiteral("Varenavn:"), TextEdit(QStringLiteral("producttext"), panel));
    auto* internal = new DbMemo(d, QStringLiteral("internaltext"), panel);
    internal->setObjectName(QStringLiteral("internaltext"));
    internal->setPlaceholderText(QStringLiteral("Internt notat (skrives ikke ut)"));
    internal->setFixedHeight(48);
    // An empty caption gives the memo a row with no label, under the product name; its height is
    // fixed at 48 so it does not grow with the panel.
    rows.Add(QString(), internal);

    // The check boxes share one inner grid with zero margins, so they sit flush with the field
    // column of the outer rows: web, sale and favourite on the first row; Publisert, PAKKE and the
    // package-lines button on the second.
    auto* checks = new QWidget(panel);
    auto* checkRow = new QGridLayout(checks);
    checkRow->setContentsMargins(0, 0, 0, 0);
    // Each box is named after its column and is given its two values; the lambda captures d and
    // checkRow by reference, so it is only called within this method.
    auto box = [&](const QString& caption, const char* column, const char* on, const char* off,
                   int r, int c) {
        auto* b = new DbCheckBox(caption, d, QLatin1String(column), checks);
        b->setObjectName(QLatin1String(column));
        b->SetValues(QLatin1String(on), QLatin1String(off));
        checkRow->addWidget(b, r, c);
        return b;
    };
    box(QStringLiteral("I nettbutikken"), "web", "1", "0", 0, 0);
    box(QStringLiteral("På salg"), "sale", "1", "0", 0, 1);
    box(QStringLiteral("Favoritt"), "user_favorite", "1", "0", 0, 2);
    // Unlike the other boxes, Publisert is given 5 and 0 as its two values.
    box(QStringLiteral("Publisert"), "rwx_all", "5", "0", 1, 0);
    // The PAKKE box is kept in package_ so the form can reach it after building; its bold font
    // sets it apart from the other boxes.
    package_ = box(QStringLiteral("PAKKE"), "recalc_id", "1", "0", 1, 1);
    QFont bold = package_->font();
    bold.setBold(true);
    package_->setFont(bold);
    // After the box's own handler has written the value.
    connect(package_, &QCheckBox::clicked, this, [this] { UpdateRowDependent(); });
    // The package-lines command's button fills the last cell of the second check row, beside
    // PAKKE, and is also kept as a member.
    packageLinesButton_ = commands().Button(packageLines_, checks);
    packageLinesButton_->setObjectName(QStringLiteral("packageLinesButton"));
    checkRow->addWidget(packageLinesButton_, 1, 2);
    rows.Add(QString(), checks);

    // Lås utpris is bound to usertag and placed in the third cell of the Utpris row, after the
    // price edit.
    auto* lock = new DbCheckBox(QStringLiteral("Lås utpris"), d, QStringLiteral("usertag"), panel);
    lock->setObjectName(QStringLiteral("usertag"));
    lock->setToolTip(QStringLiteral("Utpris blir ikke kalkulert av kostpris, men er fat"));
    rows.Add(QStringLiteral("Kostpris:"), NumberEdit(QStringLiteral("real_cost"), panel));
    rows.Add(QStringLiteral("Utpris:"), NumberEdit(QStringLiteral("price"), panel), lock);
    rows.Add(QStringLiteral("Enhet:"), TextEdit(QStringLiteral("piece"), panel));
    return panel;
}

QWidget* ProductDataForm::BuildPricePanel() {
    QWidget* panel = Panel(this, QStringLiteral("pricePanel"));
    FieldGrid rows = Rows(panel);
    // Same 140 as the basic panel's first column, so the fields of both panels start at one edge;
    // change both together.
    rows.grid()->setColumnMinimumWidth(0, 140);
    rows.Add(QStringLiteral("Innpris:"), NumberEdit(QStringLiteral("cost"), panel));
    rows.Add(QStringLiteral("Rabatt %:"), NumberEdit(QStringLiteral("discount"), panel));
    rows.Add(QStringLiteral("Direkte kost."), NumberEdit(QStringLiteral("direct_cost"), panel));
    rows.Add(QStringLiteral("Frakt:"), NumberEdit(QStringLiteral("freight"), panel));
    rows.Add(QStringLiteral("Påslag %"), NumberEdit(QStringLiteral("addpercent"), panel));
    rows.Add(QStringLiteral("Påslag kr.:"), NumberEdit(QStringLiteral("addsum"), panel));
    DbLineEdit* vat = NumberEdit(QStringLiteral("vatcode"), panel, false);
    vat->setToolTip(QStringLiteral("0 = 25 %, 1 = 15 %, 2 = 12 %, 3 = 8 %, 4 = 0 %"));
    rows.Add(QStringLiteral("Momskode:"), vat);
    rows.Add(QStringLiteral("Oppdatert:"), DateEdit(QStringLiteral("lastpriceupdate"), panel));
    // Both vendor combos list the companyname column of one shared companies lookup query, fetched
    // once here and captured by reference.
    Query& companies = DM().LookupQuery(Lookup::Companies);
    auto vendor = [&](const char* column) {
        DbLookupCombo* combo =
            LookupCombo(QLatin1String(column), companies, QStringLiteral("companyname"), panel);
        // Qt sizes the combo from 18 characters rather than from its longest entry, so a long
        // company name does not widen the whole panel.
        combo->setMinimumContentsLength(18);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return combo;
    };
    rows.Add(QStringLiteral("Hovedleverandør:"), vendor("vendor"));
    // Each vendor row is followed by that vendor's own product number, hence the repeated
    // Varenummer caption.
    rows.Add(QStringLiteral("Varenummer:"), TextEdit(QStringLiteral("vendorid"), panel));
    rows.Add(QStringLiteral("Alternativ leverandør:"), vendor("vendor2"));
    rows.Add(QStringLiteral("Varenummer:"), TextEdit(QStringLiteral("vendorid2"), panel));
    return panel;
}

QWidget* ProductDataForm::BuildStockPanel() {
    QWidget* panel = Panel(this, QStringLiteral("stockPanel"));
    FieldGrid rows = Rows(panel);
    rows.Add(QStringLiteral("I ordre:"), NumberEdit(QStringLiteral("insale"), panel));
    rows.Add(QStringLiteral("I bestilling:"), NumberEdit(QStringLiteral("inorder"), panel));
    rows.Add(QStringLiteral("På lager:"), NumberEdit(QStringLiteral("instock"), panel));
    rows.Add(QStringLiteral("Min. på lager:"), NumberEdit(QStringLiteral("minstock"), panel));
    rows.Add(QStringLiteral("Max. på lager:"), NumberEdit(QStringLiteral("maxstock"), panel));
    rows.Add(QStringLiteral("Kuranse %:"), NumberEdit(QStringLiteral("value"), panel));
    rows.Add(QStringLiteral("Først inn på lager:"), DateEdit(QStringLiteral("firstsale"), panel));
    rows.Add(QStringLiteral("Sist inn på lager:"), DateEdit(QStringLiteral("lastorder"), panel));
    rows.Add(QStringLiteral("Sist ut fra lager:"), DateEdit(QStringLiteral("lastsale"), panel));
    rows.Add(QStringLiteral("Lagerlokasjon:"), TextEdit(QStringLiteral("location"), panel));
    rows.Add(QStringLiteral("Lagerposisjon:"), TextEdit(QStringLiteral("locationpos"), panel));
    auto* own = new DbCheckBox(QStringLiteral("Egenprodusert"), &dataset(),
                               QStringLiteral("ownproduction"), panel);
    own->setObjectName(QStringLiteral("ownproduction"));
    rows.Add(QString(), own);
    rows.Add(QStringLiteral("Arbeid:"), NumberEdit(QStringLiteral("internalwork"), panel));
    // Of the grid panels, only the stock panel is closed with EndWithStretch, after its last row.
    rows.EndWithStretch();
    return panel;
}

QWidget* ProductDataForm::BuildBelowPanel() {
    QWidget* panel = Panel(this, QStringLiteral("belowPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    // The text memo gets stretch 1 and a minimum height of 70, so all extra width goes to it while
    // the barcode label keeps its fixed 280 by 110.
    auto* text = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    text->setObjectName(QStringLiteral("object_text"));
    text->setMinimumHeight(70);
    row->addWidget(text, 1);
    // barcode_ is a plain label, not bound to any column here, kept as a member so the form can
    // set its content; it starts empty.
    barcode_ = new QLabel(panel);
    barcode_->setObjectName(QStringLiteral("barcode"));
    barcode_->setAlignment(Qt::AlignCenter);
    barcode_->setFixedSize(280, 110);
    row->addWidget(barcode_);
    return panel;
}

}  // namespace products_ui
