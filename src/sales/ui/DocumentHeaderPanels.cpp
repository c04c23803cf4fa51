// The document windows' header panels.
#include "sales/ui/DocumentHeaderPanels.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "crm/ContactRules.h"
#include "crm/DocumentCompany.h"
#include "data/DataModule.h"
#include "db/Decimal.h"
#include "db/Field.h"
#include "frame/AppContext.h"
#include "frame/SetupKeys.h"
#include "frame/TextFile.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentSummary.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"
#include "ui/FieldGrid.h"
#include "ui/RecordWindow.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace sales_ui {

namespace {

// Offered to every document kind; PaymentEntries adds two more for every kind except invoices.
const QStringList kPayments = {"Kontant",  "Omgående", "7 dager",  "10 dager", "14 dager",
                               "21 dager", "30 dager", "60 dager", "90 dager"};
// The delivery-condition list; its combo is created editable, so other text can be typed as well.
const QStringList kIncoterms = {"EXW", "FCA", "FAS", "FOB", "CIF", "CPT",
                                "CIP", "DES", "DEQ", "DAP", "DDP"};
// Entries of the currency combo, which is created non-editable.
const QStringList kCurrencies = {"NOK", "EUR", "USD", "SEK"};

// What each kind of document shows beyond the fields all share.
struct KindFields {
    // Captions of the number and sum fields in UTF-8, plus the column the sum label shows:
    // ordercost for purchase orders and ordertotal for the rest.
    const char* number;
    const char* sum;
    const char* sumColumn;
    bool vat = false;          // "MVA:" and "Kode:"
    bool startDate = false;    // "Startdato:"
    bool dueDate = false;      // "Forfallsdato:"
    bool orderRef = false;     // "OrdreNr:"
    bool basicProfit = false;  // "Fortjeneste:" in the basic panel, else in the extended one
    // Fortjeneste: in the extended panel. FieldsOf sets at most one of the two profit flags, so at
    // most one ProfitRow is built per panels object.
    bool extendedProfit = false;
    // Personer: with its picker, shown for orders only.
    bool persons = false;
    // Transportmåte:, shown for orders and invoices.
    bool transport = false;
    bool goods = false;  // "Vekt kg:", "Volum m^3:", "Utstyr:", "Jobb:"
};

// Flags not named in an initializer stay false. The return after the switch serves a kind outside
// the four cases and shows no optional fields.
KindFields FieldsOf(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return {.number = "Ordrenr.:",
                    .sum = "Ordresum:",
                    .sumColumn = "ordertotal",
                    .vat = true,
                    .startDate = true,
                    .extendedProfit = true,
                    .persons = true,
                    .transport = true,
                    .goods = true};
        case DocumentKind::Offer:
            return {.number = "Tilbudnr.:",
                    .sum = "Tilbudssum:",
                    .sumColumn = "ordertotal",
                    .basicProfit = true};
        case DocumentKind::Invoice:
            return {.number = "Fakturanr.:",
                    .sum = "Fakturasum:",
                    .sumColumn = "ordertotal",
                    .vat = true,
                    .dueDate = true,
                    .extendedProfit = true,
                    .transport = true,
                    .goods = true};
        case DocumentKind::PurchaseOrder:
            return {.number = "Bestillingnr.:",
                    .sum = "Bestillingsum:",
                    .sumColumn = "ordercost",
                    .orderRef = true,
                    .goods = true};
    }
    return {.number = "Nr.:", .sum = "Sum:", .sumColumn = "ordertotal"};
}

FieldGrid Rows(QWidget* panel) {
    // Every column of fields gets the same margins and spacing.
    FieldGrid rows(panel);
    rows.grid()->setContentsMargins(4, 4, 4, 4);
    rows.grid()->setHorizontalSpacing(6);
    rows.grid()->setVerticalSpacing(3);
    return rows;
}

// The lines of a list file beside the ini files; none when it is missing.
QStringList ListFileLines(const QString& path) {
    QStringList lines;
    // A missing or unopenable file gives an empty list, so the combo gets no entries.
    if (!QFile::exists(path)) return lines;
    TextFile file;
    if (!file.OpenForReading(path)) return lines;
    while (!file.AtEnd()) {
        const QString line = file.ReadLine();
        // Only lines with no characters are skipped; lines of spaces are kept.
        if (!line.isEmpty()) lines << line;
    }
    file.Close();
    return lines;
}

// A read-only amount of the record, "### ##0.00".
QLabel* AmountLabel(Dataset* dataset, const QString& column, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(column);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(110);
    // The link sets the text whenever its field is shown. A missing field or empty text shows
    // nothing, so a blank amount never appears as 0.00. Otherwise the value is taken to two places
    // and formatted ### ##0.00.
    auto* link = new DbFieldLink(label, [label](Field* field) {
        label->setText(
            field && !field->AsString().isEmpty()
                ? DatasetTableModel::FormatNumber(field->AsDecimal(2), QStringLiteral("### ##0.00"))
                : QString());
    });
    link->SetDataSource(dataset, column);
    return label;
}

// The first widget takes all the spare width (stretch 1); the others keep their own size.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    bool first = true;
    for (QWidget* w : widgets) {
        row->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return row;
}

}  // namespace

// Both panels are built at once, basic first, under the window. This object is a child of the
// window and is deleted with it.
DocumentHeaderPanels::DocumentHeaderPanels(RecordWindowBase& window, DocumentKind kind)
    : QObject(&window), window_(window), kind_(kind) {
    basic_ = BuildBasic();
    extended_ = BuildExtended();
}

DbTextCombo* DocumentHeaderPanels::TextCombo(const QString& column, bool editable,
                                             QWidget* parent) {
    // The column is used as the object name, which is how Combo() finds the combo again.
    auto* combo = new DbTextCombo(&window_.dataset(), column, editable, parent);
    combo->setObjectName(column);
    return combo;
}

DbTextCombo* DocumentHeaderPanels::Combo(const QString& column) const {
    // Searches the whole window, so a combo from either panel is found. Returns null when no
    // widget has that name, as for transport on offers and purchase orders.
    return window_.findChild<DbTextCombo*>(column);
}

QToolButton* DocumentHeaderPanels::ClearButton(const QString& column, QWidget* parent) {
    QToolButton* x = RecordWindowBase::SmallButton(
        QStringLiteral("clear_") + column, QStringLiteral("X"), QStringLiteral("Fjern"), parent);
    connect(x, &QToolButton::clicked, this, [this, column] { ClearId(column); });
    return x;
}

QWidget* DocumentHeaderPanels::BuildBasic() {
    auto* panel = new QWidget(&window_);
    panel->setObjectName(QStringLiteral("basicPanel"));
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(panel);
    auto* right = new QWidget(panel);
    // The fields' column and the totals' column share the width 3 to 2.
    columns->addWidget(left, 3);
    columns->addWidget(right, 2);
    Dataset* d = &window_.dataset();
    const KindFields fields = FieldsOf(kind_);

    FieldGrid l = Rows(left);
    noteMarker_ = new QLabel(QStringLiteral("Notat"), left);
    noteMarker_->setObjectName(QStringLiteral("noteMarker"));
    noteMarker_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    noteMarker_->setToolTip(QStringLiteral("Har notat"));
    // The red Notat shows only when object_text holds more than blanks, flagging a note without
    // opening it.
    auto* noteLink = new DbFieldLink(noteMarker_, [this](Field* field) {
        noteMarker_->setVisible(field && !field->AsString().trimmed().isEmpty());
    });
    noteLink->SetDataSource(d, QStringLiteral("object_text"));
    auto* number = window_.TextEdit(QStringLiteral("ordernumber"), left);
    number->setMaximumWidth(120);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number);
    numberRow->addStretch();
    numberRow->addWidget(noteMarker_);
    l.Add(QString::fromUtf8(fields.number), numberRow);

    DbLookupCombo* company =
        window_.LookupCombo(QStringLiteral("companyid"), DM().LookupQuery(Lookup::Companies),
                            QStringLiteral("companyname"), left);
    // activated fires only on the user's choice, not when the record fills the combo, so a company
    // is chosen once per pick. The item data holds the company id.
    connect(company, &QComboBox::activated, this, [this, company](int index) {
        if (index >= 0) ChooseCompany(company->itemData(index).toInt());
    });
    QToolButton* showCompany = RecordWindowBase::SmallButton(
        QStringLiteral("showCompany"), QStringLiteral("..."), QStringLiteral("Vis firma"), left);
    connect(showCompany, &QToolButton::clicked, this, [this] {
        Table& companies = DM().CompanyTable();
        const qint64 id = window_.dataset().AsInteger(QStringLiteral("companyid"));
        // Opens the company table if it is closed, moves it to the document's company and shows
        // the company window on that row. Nothing happens for an id of 0 or below, or when the
        // company is not found.
        if (id > 0 && (companies.IsActive() || DM().OpenTableWithRights(companies, false, false)) &&
            companies.Locate(QStringLiteral("id"), id))
            ShowWindow(QStringLiteral("CompanyDataForm"));
    });
    l.Add(QStringLiteral("Firma:"), company, showCompany);

    DbLookupCombo* contact = window_.LookupCombo(
        QStringLiteral("external_contact"), DM().ContactQuery(), QStringLiteral("realname"), left);
    QToolButton* showContact = RecordWindowBase::SmallButton(
        QStringLiteral("showContact"), QStringLiteral("..."), QStringLiteral("Vis kontakt"), left);
    connect(showContact, &QToolButton::clicked, this, [this] {
        Query& contacts = DM().ContactQuery();
        const qint64 id = window_.dataset().AsInteger(QStringLiteral("external_contact"));
        // The contact query is not opened here, so the button does nothing while it is closed.
        if (id > 0 && contacts.IsActive() && contacts.Locate(QStringLiteral("id"), id))
            ShowWindow(QStringLiteral("ContactDataForm"));
    });
    l.Add(QStringLiteral("Deres kontakt:"),
          Row({contact, showContact, ClearButton(QStringLiteral("external_contact"), left)}));
    l.Add(QStringLiteral("Vår kontakt:"),
          window_.LookupCombo(QStringLiteral("userid"), DM().LookupQuery(Lookup::Users),
                              QStringLiteral("realname"), left));

    DbTextCombo* subject = TextCombo(QStringLiteral("subject"), true, left);
    // "Kopier" and "Lim inn" in the text's own menu.
    subject->lineEdit()->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Kopier"), subject);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, subject->lineEdit(), &QLineEdit::copy);
    auto* paste = new QAction(QStringLiteral("Lim inn"), subject);
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    paste->setShortcutContext(Qt::WidgetShortcut);
    connect(paste, &QAction::triggered, subject->lineEdit(), &QLineEdit::paste);
    subject->lineEdit()->addActions({copy, paste});
    l.Add(QStringLiteral("Tekst:"), subject);

    auto* address = new DbMemo(d, QStringLiteral("deliveryaddress"), left);
    address->setObjectName(QStringLiteral("deliveryaddress"));
    address->setFixedHeight(60);
    QToolButton* fetchAddress =
        RecordWindowBase::SmallButton(QStringLiteral("fetchAddress"), QStringLiteral("..."),
                                      QStringLiteral("Hent adresse fra firmaregisteret"), left);
    connect(fetchAddress, &QToolButton::clicked, this,
            [] { ChooseInWindow(QStringLiteral("CompanyListForm.address")); });
    l.Add(QStringLiteral("Leveringsadresse:"), address, fetchAddress);
    l.EndWithStretch();

    FieldGrid r = Rows(right);
    DbTextCombo* status = TextCombo(QStringLiteral("status"), false, right);
    // A pick is forwarded only when statusPicked_ has been set.
    connect(status, &DbTextCombo::picked, this, [this](const QString& text) {
        if (statusPicked_) statusPicked_(text);
    });
    r.Add(QStringLiteral("Status:"), status);
    r.Add(QStringLiteral("Dato:"), window_.DateEdit(QStringLiteral("orderdate"), right));
    r.Add(QStringLiteral("Leveringsdato:"),
          window_.DateEdit(QStringLiteral("deliverydate"), right));
    if (fields.startDate)
        r.Add(QStringLiteral("Startdato:"), window_.DateEdit(QStringLiteral("startdate"), right));
    DbTextCombo* payment = TextCombo(QStringLiteral("payment"), true, right);
    // Invoices get the nine shared terms; every other kind also gets two terms with a free month.
    payment->SetEntries(PaymentEntries(kind_));
    connect(payment, &DbTextCombo::picked, this, [this](const QString& text) {
        if (paymentPicked_) paymentPicked_(text);
    });
    r.Add(QStringLiteral("Betalingsbetingelse:"), payment);
    if (fields.dueDate)
        r.Add(QStringLiteral("Forfallsdato:"),
              window_.DateEdit(QStringLiteral("paymentdate"), right));
    DbTextCombo* terms = TextCombo(QStringLiteral("deliverycondition"), true, right);
    terms->SetEntries(kIncoterms);
    QToolButton* incoterms = RecordWindowBase::SmallButton(
        QStringLiteral("incoterms"), QStringLiteral("?"), QStringLiteral("Incoterms"), right);
    connect(incoterms, &QToolButton::clicked, this,
            [] { ShowWindow(QStringLiteral("IncoTermsForm")); });
    r.Add(QStringLiteral("Leveringsbetingelse:"), terms, incoterms);
    // The label opens the Incoterms too.
    for (QLabel* label : right->findChildren<QLabel*>())
        if (label->buddy() == terms) {
            termsLabel_ = label;
            label->setToolTip(QStringLiteral("Incoterms"));
            label->installEventFilter(this);
        }
    DbTextCombo* currency = TextCombo(QStringLiteral("currency"), false, right);
    currency->SetEntries(kCurrencies);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(currency, 1);
    if (fields.vat) {
        DbTextCombo* vatCode = TextCombo(QStringLiteral("vatcode"), false, right);
        // Codes 0 to 4. A pick reaches vatCodePicked_ as an integer, when that handler is set.
        vatCode->SetEntries({"0", "1", "2", "3", "4"});
        connect(vatCode, &DbTextCombo::picked, this, [this](const QString& text) {
            if (vatCodePicked_) vatCodePicked_(text.toInt());
        });
        auto* codeLabel = new QLabel(QStringLiteral("Kode:"), right);
        codeLabel->setBuddy(vatCode);
        currencyRow->addWidget(codeLabel);
        currencyRow->addWidget(vatCode);
    }
    r.Add(QStringLiteral("Valuta:"), currencyRow);
    // Purchase orders get an OrdreNr: lookup on orderid that shows order numbers.
    if (fields.orderRef)
        r.Add(QStringLiteral("OrdreNr:"),
              window_.LookupCombo(QStringLiteral("orderid"), DM().LookupQuery(Lookup::Orders),
                                  QStringLiteral("ordernumber"), right));
    r.Add(QString::fromUtf8(fields.sum),
          AmountLabel(d, QString::fromUtf8(fields.sumColumn), right));
    // MVA: is shown only for kinds with VAT, orders and invoices, which also get the Kode: combo
    // beside the currency.
    if (fields.vat)
        r.Add(QStringLiteral("MVA:"), AmountLabel(d, QStringLiteral("orderVAT"), right));
    // Offers are the only kind that shows the profit in the basic panel.
    if (fields.basicProfit) r.Add(QStringLiteral("Fortjeneste:"), ProfitRow(right));
    r.EndWithStretch();
    return panel;
}

QWidget* DocumentHeaderPanels::BuildExtended() {
    auto* panel = new QWidget(&window_);
    panel->setObjectName(QStringLiteral("extendedPanel"));
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    // Three columns of equal width.
    QWidget* parts[3];
    for (QWidget*& part : parts) {
        part = new QWidget(panel);
        columns->addWidget(part, 1);
    }
    Dataset* d = &window_.dataset();
    const KindFields fields = FieldsOf(kind_);

    FieldGrid a = Rows(parts[0]);
    // Each lookup goes into the first column, with a clear button that sets its id to 0.
    auto lookupWithClear = [&](const char* caption, const char* column, Dataset& lookup,
                               const char* display) {
        DbLookupCombo* combo =
            window_.LookupCombo(QLatin1String(column), lookup, QLatin1String(display), parts[0]);
        a.Add(QString::fromUtf8(caption), combo, ClearButton(QLatin1String(column), parts[0]));
    };
    lookupWithClear("Prosjekt:", "projectid", DM().ProjectTable(), "projectname");
    lookupWithClear("System:", "systemid", DM().LookupQuery(Lookup::Subprojects), "systemname");
    // Utstyr: and Jobb: appear only for kinds with goods, which is every kind but offers.
    if (fields.goods) {
        lookupWithClear("Utstyr:", "assetid", DM().LookupQuery(Lookup::Assets), "assetname");
        lookupWithClear("Jobb:", "jobid", DM().JobQuery(), "subject");
    }
    a.Add(QStringLiteral("Avdeling:"), TextCombo(QStringLiteral("department"), true, parts[0]));
    a.EndWithStretch();

    FieldGrid b = Rows(parts[1]);
    auto* lock =
        new DbCheckBox(QStringLiteral("Fast pris"), d, QStringLiteral("pricelock"), parts[1]);
    lock->setObjectName(QStringLiteral("pricelock"));
    // The check box stores 1 in pricelock when ticked and 0 when not.
    lock->SetValues(QStringLiteral("1"), QStringLiteral("0"));
    // A row without a caption: the locked price, which takes the spare width, beside the check
    // box.
    b.Add(QString(), Row({window_.NumberEdit(QStringLiteral("lockedprice"), parts[1]), lock}));
    b.Add(QStringLiteral("Fastpris tekst:"),
          window_.TextEdit(QStringLiteral("pricelocktext"), parts[1]));
    if (fields.goods) {
        b.Add(QStringLiteral("Vekt kg:"), window_.NumberEdit(QStringLiteral("weight"), parts[1]));
        b.Add(QStringLiteral("Volum m^3:"), window_.NumberEdit(QStringLiteral("volume"), parts[1]));
    }
    if (fields.extendedProfit) b.Add(QStringLiteral("Fortjeneste:"), ProfitRow(parts[1]));
    b.EndWithStretch();

    FieldGrid c = Rows(parts[2]);
    if (fields.transport)
        c.Add(QStringLiteral("Transportmåte:"),
              TextCombo(QStringLiteral("transport"), true, parts[2]));
    if (fields.persons) {
        DbLineEdit* persons = window_.TextEdit(QStringLiteral("persons"), parts[2]);
        // The field cannot be typed in. Persons are chosen in PersonsSelectForm, through the
        // button or a double-click that eventFilter catches.
        persons->setReadOnly(true);
        persons->installEventFilter(this);
        persons_ = persons;
        QToolButton* pick =
            RecordWindowBase::SmallButton(QStringLiteral("pickPersons"), QStringLiteral("..."),
                                          QStringLiteral("Velg ansatte"), parts[2]);
        connect(pick, &QToolButton::clicked, this, [this] { PickPersons(); });
        c.Add(QStringLiteral("Personer:"), persons, pick);
    }
    c.EndWithStretch();
    return panel;
}

QHBoxLayout* DocumentHeaderPanels::ProfitRow(QWidget* parent) {
    Dataset* d = &window_.dataset();
    // profitPercent_ points at the label made here. With at most one profit flag per kind, only
    // one such label exists, and purchase orders make none.
    profitPercent_ = new QLabel(parent);
    profitPercent_->setObjectName(QStringLiteral("profitPercent"));
    profitPercent_->setMinimumWidth(60);
    profitPercent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The percent is recomputed when the profit field is shown, reading ordertotal from the
    // current record at that moment.
    auto* percentLink = new DbFieldLink(profitPercent_, [this, d](Field* field) {
        profitPercent_->setText(
            field ? ProfitPercentText(field->AsString(), d->AsString(QStringLiteral("ordertotal")))
                  : QString());
    });
    percentLink->SetDataSource(d, QStringLiteral("profit"));
    return Row({AmountLabel(d, QStringLiteral("profit"), parent), profitPercent_});
}

QStringList DocumentHeaderPanels::PaymentEntries(DocumentKind kind) {
    if (kind == DocumentKind::Invoice) return kPayments;
    return kPayments + QStringList{QStringLiteral("Fri måned og 30 dager"),
                                   QStringLiteral("Fri måned og 60 dager")};
}

void DocumentHeaderPanels::PickPersons() {
    ChooseInWindow(QStringLiteral("PersonsSelectForm"), QStringLiteral("orders"));
}

// A double-click on the persons field opens the picker, and a mouse release on the
// delivery-condition label opens the Incoterms. Both events are consumed; every other event goes
// on to QObject.
bool DocumentHeaderPanels::eventFilter(QObject* watched, QEvent* event) {
    if (watched == persons_ && event->type() == QEvent::MouseButtonDblClick) {
        PickPersons();
        return true;
    }
    if (watched == termsLabel_ && event->type() == QEvent::MouseButtonRelease) {
        ShowWindow(QStringLiteral("IncoTermsForm"));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Subject and department combos are built for every kind and used directly. Transport exists only
// for orders and invoices, so it is checked for null.
void DocumentHeaderPanels::LoadLists() {
    ConfigStore& config = Ctx().config();
    Combo(QStringLiteral("subject"))->SetEntries(ListFileLines(config.ProgramTextFile()));
    if (DbTextCombo* transport = Combo(QStringLiteral("transport")))
        transport->SetEntries(ListFileLines(config.ProgramTextListFile()));
    Combo(QStringLiteral("department"))->SetEntries(DepartmentEntries());
}

void DocumentHeaderPanels::SetStatusEntries(const QStringList& statuses) {
    // The status list comes from the caller; the status combo exists for every kind.
    Combo(QStringLiteral("status"))->SetEntries(statuses);
}

QStringList DocumentHeaderPanels::DepartmentEntries() { return DepartmentChoices(Ctx().config()); }

QString DocumentHeaderPanels::ProfitPercentText(const QString& profit, const QString& total) {
    const Decimal t = Decimal::FromText(total);
    const Decimal p = Decimal::FromText(profit);
    // Text that is not a number, or a total of zero or less, gives "0 %" and never reaches
    // ProfitPercent. Otherwise the percent is taken to one place and formatted 0.0.
    if (!t.IsValid() || !p.IsValid() || !(t > Decimal())) return QStringLiteral("0 %");
    return DatasetTableModel::FormatNumber(sales::ProfitPercent(p, t, 1), QStringLiteral("0.0")) +
           QStringLiteral(" %");
}

bool DocumentHeaderPanels::ChooseCompany(int companyId) {
    // Fails for an id of 0 or less, for a company table that cannot be opened, or for an id that
    // is not found.
    Table& companies = DM().CompanyTable();
    if (companyId <= 0) return false;
    if (!companies.IsActive() && !DM().OpenTableWithRights(companies, false, false)) return false;
    if (!companies.Locate(QStringLiteral("id"), companyId)) return false;
    // The company table is on the chosen row before ChooseCompanyForDocument runs. Every field
    // link in the window is refreshed afterwards, whether or not choosing succeeded.
    const bool chosen = ChooseCompanyForDocument(window_.dataset(), kind_);
    DbFieldLink::ShowAll(&window_);
    return chosen;
}

bool DocumentHeaderPanels::ClearId(const QString& column) {
    Dataset& d = window_.dataset();
    // Fails without a current record, when the record cannot be modified, or when the edit or the
    // write fails.
    if (!d.IsActive() || d.IsEmpty() || !d.CanModify()) return false;
    if (!d.IsEditing() && !d.Edit()) return false;
    // The id becomes 0, not null, and the record stays in edit; nothing posts it here.
    if (!d.SetInteger(column, 0)) return false;
    // The contacts are those of the order's company again.
    if (column == u"external_contact")
        RestrictContactsToCompany(static_cast<int>(d.AsInteger(QStringLiteral("companyid"))));
    // Refreshes every field link so the cleared combo shows the change.
    DbFieldLink::ShowAll(&window_);
    return true;
}

}  // namespace sales_ui
