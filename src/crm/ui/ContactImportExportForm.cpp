// The contact import and export window, on the contact exchange rules.
#include "crm/ui/ContactImportExportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "crm/ContactExchange.h"
#include "crm/ui/RunProgressBar.h"
#include "frame/ErrorReport.h"
#include "frame/Folders.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace ui;
using namespace crm;

namespace crm_ui {

namespace {
const QString kWindowName = QStringLiteral("ContactImportExportForm");
// This is a Qt file dialog filter: two filters separated by ";;", with the vCard filter first, so
// it is the default.
const QString kFilter = QStringLiteral("VCARD (*.vcf);;Alle filer (*)");
}  // namespace

ContactImportExportForm::ContactImportExportForm(QWidget* parent)
    : WindowBase<QDialog>(kWindowName, parent) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("Eksporter og Importer Kontakter"));

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("FileFormat"));
    // Export and Import go by index (0 is vCard, anything else is the hotlist), so the order of
    // these items matters.
    format_->addItems({QStringLiteral("VCARD 3.0"), QStringLiteral("Opera Hotlist version 2.0")});
    format_->setCurrentIndex(0);
    createCompany_ = new QCheckBox(QStringLiteral("Opprett firmaer"), this);
    createCompany_->setObjectName(QStringLiteral("CreateCompany"));
    import_ = new QPushButton(QStringLiteral("Importer"), this);
    import_->setObjectName(QStringLiteral("ImportButton"));
    // Push buttons in a QDialog are auto-default, so Enter would press one; turning this off keeps
    // Enter from starting an import or an export.
    import_->setAutoDefault(false);
    export_ = new QPushButton(QStringLiteral("Eksporter"), this);
    export_->setObjectName(QStringLiteral("ExportButton"));
    export_->setAutoDefault(false);
    progress_ = new RunProgressBar(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Filformat:"), this), 0, 0);
    grid->addWidget(format_, 0, 1, 1, 2);
    grid->addWidget(createCompany_, 1, 1, 1, 2);
    grid->addWidget(import_, 2, 1);
    grid->addWidget(export_, 2, 2);
    grid->addWidget(progress_, 3, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(2, 120);
    // The dialog takes the size the layout needs and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(export_, &QPushButton::clicked, this, [this] { Export(); });
    connect(import_, &QPushButton::clicked, this, [this] { Import(); });
    RegisterByName();
}

// While running, all four inputs are disabled so no second run can start; the progress bar is
// finished only when running is set to false.
void ContactImportExportForm::SetRunning(bool running) {
    for (QWidget* w : std::initializer_list<QWidget*>{format_, createCompany_, import_, export_})
        w->setEnabled(!running);
    if (!running) progress_->Finish();
}

bool ContactImportExportForm::Export() {
    // A run already in progress makes this return false without opening the dialog.
    if (progress_->Running()) return false;
    const ContactFileFormat format =
        format_->currentIndex() == 0 ? ContactFileFormat::VCard : ContactFileFormat::Hotlist;
    const QString path = ChooseSaveFile(QStringLiteral("Eksporter kontakter"),
                                        DefaultContactExportPath(format), kFilter);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) return false;
    SetRunning(true);
    // progress_->Start() hands ExportContacts what it reports its progress through.
    // SetRunning(false) comes before the result check, so the controls are enabled again after a
    // failure too.
    const Result<qint64> written = ExportContacts(format, path, progress_->Start());
    SetRunning(false);
    if (!written) {
        ReportError(written.error());
        return false;
    }
    ShowMessage(QStringLiteral("Informasjon"),
                QStringLiteral("Eksporterte %1 kontakter til %2").arg(*written).arg(path));
    return true;
}

bool ContactImportExportForm::Import() {
    // With the hotlist format chosen, Import does nothing and returns false, because only vCard
    // files are read.
    if (progress_->Running() || format_->currentIndex() != 0) return false;
    const QString path = ChooseOpenFile(QStringLiteral("Importer kontakter"),
                                        sevrantepath(QStringLiteral("import")), kFilter);
    if (path.isEmpty()) return false;
    SetRunning(true);
    const Result<RunSummary> summary =
        ImportContacts(path, createCompany_->isChecked(), progress_->Start());
    SetRunning(false);
    if (!summary) {
        ReportError(summary.error());
        return false;
    }
    // A file with no cards gives a total of 0: the message says so, and nothing counts as
    // imported.
    if (summary->total == 0) {
        ShowMessage(QStringLiteral("Informasjon"),
                    QStringLiteral("Fant ingen kontakter (BEGIN:VCARD) i ") + path);
        return false;
    }
    ShowMessage(QStringLiteral("Informasjon"), QStringLiteral("Kontakter importert fra ") + path +
                                                   QLatin1Char('\n') + summary->Text());
    // True only when at least one contact was stored. For example, 5 cards read and all 5 rejected
    // shows the summary but returns false.
    return summary->stored > 0;
}

}  // namespace crm_ui
