/*
 * Fills, reads and approves the payment dialog. Prepare loads the proposal from
 * sales::ProposePayment and the due data from the invoice table. The user then edits the fields,
 * and Approve reads them back through Values and hands them to sales::PayInvoice. proposed_ keeps
 * the proposal, so Values starts from it and overrides only what the fields hold. due_ lets a
 * changed sum take its VAT share. Prepare must run before each exec, because it also refills both
 * account lists from the accounts table.
 */
#include "sales/ui/InvoicePaymentForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace accounts;
using namespace sales;

namespace sales_ui {

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

QString Amount(const Decimal& value) {
    return DatasetTableModel::FormatNumber(value, QStringLiteral("### ##0.00"));
}

// The account number a combo's text begins with; 0 when none.
int AccountOf(const QComboBox* combo) {
    const QString text = combo->currentText().trimmed();
    // Counts the leading digits: "3000 Sales" gives 4, so left(4) reads 3000. Text that is empty
    // or starts with a non-digit gives left(0), which toInt reads as 0.
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit()) ++digits;
    return text.left(digits).toInt();
}
}  // namespace

InvoicePaymentForm::InvoicePaymentForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("InvoicePaymentForm"), parent) {
    SetOnlyPos(true);
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto lineEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("entryno"));
    date_ = lineEdit("entrydate");
    company_ = new QLabel(this);
    company_->setObjectName(QStringLiteral("companyname"));
    to_ = AccountCombo("to_account");
    from_ = AccountCombo("from_account");
    sum_ = lineEdit("sum");
    vat_ = lineEdit("vatsum");
    inclVat_ = new QLabel(this);
    inclVat_->setObjectName(QStringLiteral("inclvat"));
    vatCode_ = new QComboBox(this);
    vatCode_->setObjectName(QStringLiteral("vatcode"));
    // Each item's index equals its code (item i holds "i"), so Values reads currentIndex as the
    // VAT code.
    vatCode_->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                        QStringLiteral("3"), QStringLiteral("4")});
    text_ = lineEdit("entrytext");
    form->addRow(QStringLiteral("Nr.:"), number_);
    form->addRow(QStringLiteral("Dato:"), date_);
    form->addRow(QStringLiteral("Firma:"), company_);
    form->addRow(QStringLiteral("INN:"), to_);
    form->addRow(QStringLiteral("UT:"), from_);
    form->addRow(QStringLiteral("Sum:"), sum_);
    form->addRow(QStringLiteral("MVA:"), vat_);
    form->addRow(QStringLiteral("Inkl. MVA:"), inclVat_);
    form->addRow(QStringLiteral("MVA-kode:"), vatCode_);
    form->addRow(QStringLiteral("Tekst:"), text_);
    // textEdited fires only on typing, not on the setText calls in Prepare, so the prefilled VAT
    // is not recalculated when the dialog is filled.
    connect(sum_, &QLineEdit::textEdited, this, [this] { SumEdited(); });
    connect(vat_, &QLineEdit::textEdited, this, [this] { ShowInclVat(); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* approve =
        buttons->addButton(QStringLiteral("Godkjenn betaling"), QDialogButtonBox::AcceptRole);
    approve->setObjectName(QStringLiteral("approve"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(approve, &QPushButton::clicked, this, [this] { Approve(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(buttons);
}

QComboBox* InvoicePaymentForm::AccountCombo(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    // The combo is editable with NoInsert, so a typed account number stays as text and is not
    // added to the list; AccountOf reads it from that text.
    combo->setEditable(true);
    combo->setMaxVisibleItems(20);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void InvoicePaymentForm::SetAccount(QComboBox* combo, int account) {
    // Items carry the account number as their data. An account that is not in the list is shown as
    // bare text, so AccountOf can still read it.
    const int at = combo->findData(account);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else
        combo->setEditText(QString::number(account));
}

bool InvoicePaymentForm::Prepare() {
    const Result<EntryValues> proposed = ProposePayment();
    if (!proposed) {
        ReportError(proposed.error().In(QStringLiteral("Kan ikke registrere betalingen:")));
        return false;
    }
    proposed_ = *proposed;
    const Table& invoice = DM().InvoiceTable();
    due_ = DueOf(invoice);
    setWindowTitle(QStringLiteral("Innbetaling faktura nr.: ") + proposed_.invoiceNo);
    // The chart of accounts, by number and name.
    const QueryResult accounts = DM().connection().Query(
        QStringLiteral("SELECT account, accountname FROM accounts ORDER BY account"));
    // Both combos are cleared and refilled on every Prepare. A failed query leaves them empty, and
    // SetAccount then shows the proposed numbers as text.
    for (QComboBox* combo : {to_, from_}) {
        combo->clear();
        for (int row = 0; accounts && row < accounts.RowCount(); ++row)
            combo->addItem(accounts.Text(row, 0) + QLatin1Char(' ') + accounts.Text(row, 1),
                           accounts.Text(row, 0).toInt());
    }
    SetAccount(to_, proposed_.toAccount);
    SetAccount(from_, proposed_.fromAccount);
    number_->clear();
    date_->setText(proposed_.date.toString(kDateFormat));
    company_->setText(invoice.AsString(QStringLiteral("companyname")));
    sum_->setText(Amount(proposed_.sum));
    vat_->setText(Amount(proposed_.vatsum));
    // The code is clamped to the five items in the combo: a proposed code of 7 selects 4.
    vatCode_->setCurrentIndex(qBound(0, proposed_.vatCode, 4));
    text_->setText(proposed_.text);
    ShowInclVat();
    date_->setFocus();
    return true;
}

EntryValues InvoicePaymentForm::Values() const {
    EntryValues v = proposed_;
    // The two formats are tried in turn, so a day or month written without its leading zero also
    // parses. Anything else leaves the date invalid, and Approve refuses it.
    v.date = QDate::fromString(date_->text().trimmed(), kDateFormat);
    if (!v.date.isValid())
        v.date = QDate::fromString(date_->text().trimmed(), QStringLiteral("d.M.yyyy"));
    v.toAccount = AccountOf(to_);
    v.fromAccount = AccountOf(from_);
    v.sum = Decimal::FromText(sum_->text(), 2);
    v.vatsum = Decimal::FromText(vat_->text(), 2);
    v.vatCode = vatCode_->currentIndex();
    v.text = text_->text();
    return v;
}

bool InvoicePaymentForm::Approve() {
    const EntryValues v = Values();
    // This check means PayInvoice never receives an invalid date; the focus goes back to the date
    // field for correction.
    if (!v.date.isValid()) {
        ReportError(QStringLiteral("Datoen er ikke gyldig: ") + date_->text());
        date_->setFocus();
        return false;
    }
    // A refusal or failure has been shown; a declined question keeps the dialog open as well.
    if (!PayInvoice(v)) return false;
    accept();
    return true;
}

void InvoicePaymentForm::SumEdited() {
    const Decimal sum = Decimal::FromText(sum_->text(), 2);
    // A sum that cannot be read leaves the VAT field unchanged. Otherwise due_.VatOf gives the
    // invoice's VAT share for the typed sum.
    if (sum.IsValid()) vat_->setText(Amount(due_.VatOf(sum)));
    ShowInclVat();
}

void InvoicePaymentForm::ShowInclVat() {
    // The label shows sum plus VAT, and is emptied when that total is not valid.
    const Decimal total = Decimal::FromText(sum_->text(), 2) + Decimal::FromText(vat_->text(), 2);
    inclVat_->setText(total.IsValid() ? Amount(total) : QString());
}

}  // namespace sales_ui
