/*
 * Builds the EHF window as two buttons over a fixed-width, non-wrapping text box, and keeps the
 * invoice id that both commands use. The id comes from ShowFor or from the by-name argument. "Lag
 * EHF-faktura" asks sales::MakeEhf for the XML and shows it as UTF-8 text; "Lagre" asks
 * WriteEhfFile to write the file and reports the returned path. When its call fails, either
 * command shows the error and returns false.
 */
#include "sales/ui/InvoiceEHFform.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/Ehf.h"

using namespace frame;
using namespace sales;

namespace sales_ui {

InvoiceEHFform::InvoiceEHFform(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("InvoiceEHFform"), parent) {
    setWindowTitle(QStringLiteral("Elektronisk HandelsFormat, EHF"));
    resize(760, 620);
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* make = new QPushButton(QStringLiteral("Lag EHF-faktura"), this);
    make->setObjectName(QStringLiteral("make"));
    auto* save = new QPushButton(QStringLiteral("Lagre"), this);
    save->setObjectName(QStringLiteral("save"));
    buttons->addWidget(make);
    buttons->addWidget(save);
    buttons->addStretch();
    column->addLayout(buttons);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    column->addWidget(text_);
    connect(make, &QPushButton::clicked, this, [this] { MakeDocument(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveDocument(); });
    // The argument is read with toInt, so an argument that is not a number gives invoice id 0.
    RegisterByName([this](const QString& id) { ShowFor(id.toInt()); });
}

void InvoiceEHFform::ShowFor(int invoiceId) {
    invoiceId_ = invoiceId;
    show();
    raise();
    activateWindow();
}

bool InvoiceEHFform::MakeDocument() {
    // The box is emptied before the call, so a failed make leaves no XML from an earlier invoice
    // behind.
    text_->clear();
    BusyCursor busy;
    const Result<QByteArray> xml = MakeEhf(invoiceId_);
    // The failure is in the log already.
    if (!xml) {
        ShowError(xml.error());
        return false;
    }
    text_->setPlainText(QString::fromUtf8(*xml));
    return true;
}

bool InvoiceEHFform::SaveDocument() {
    BusyCursor busy;
    const Result<QString> path = WriteEhfFile(invoiceId_);
    if (!path) {
        ShowError(path.error());
        return false;
    }
    ShowMessage(QStringLiteral("EHF"), QStringLiteral("EHF-fakturaen er lagret i ") + *path);
    return true;
}

}  // namespace sales_ui
