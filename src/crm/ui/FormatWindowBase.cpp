// The formatting windows' check boxes, enabling rules and run.
#include "crm/ui/FormatWindowBase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "crm/ui/RunProgressBar.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace ui;
using namespace crm;

namespace crm_ui {

FormatWindowBase::FormatWindowBase(const QString& windowName, const QString& title, bool company,
                                   QWidget* parent)
    : WindowBase<QDialog>(windowName, parent), company_(company) {
    SetOnlyPos(true);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // Each box gets its component name as object name, which Box() searches by, and the boxes
    // stack in the vertical layout in the order they are created.
    const auto box = [this, layout](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    formatRealName_ = box("FormatRealName", QStringLiteral("Formater navn"));
    updatePostalcode_ = box("UpdatePostalcode", QStringLiteral("Oppdater poststed"));
    formatCity_ = box("FormatCity", QStringLiteral("Store bokstaver på poststed"));
    rmHyp_ = box("RmHyp", QStringLiteral("Fjern bindestrek i telefonnummer"));
    rmBlank_ = box("RmBlank", QStringLiteral("Fjern blanke i telefonnummer"));
    fmtPhone_ = box("FmtPhone", QStringLiteral("Formatér telefonnummer"));
    add47_ = box("Add47", QStringLiteral("Legg til +47 på norske nummer"));
    rm47_ = box("Rm47", QStringLiteral("Fjern +47 på norske nummer"));
    // Only company windows get this box; in contact windows rmDouble_ stays nullptr, and Options()
    // and Box("RMdouble") must cope with that.
    if (company_) rmDouble_ = box("RMdouble", QStringLiteral("Fjern doble blanke"));
    // Only the five phone boxes re-run the enabling rules, because UpdateEnabling only changes
    // those five.
    for (QCheckBox* b : {rmBlank_, fmtPhone_, add47_, rmHyp_, rm47_})
        connect(b, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });

    format_ = new QPushButton(QStringLiteral("Formatér"), this);
    format_->setObjectName(QStringLiteral("FormatButton"));
    // Without this the focused button can become the dialog's default, and Enter in the dialog
    // would start a run.
    format_->setAutoDefault(false);
    connect(format_, &QPushButton::clicked, this, [this] { Format(); });
    layout->addSpacing(6);
    layout->addWidget(format_, 0, Qt::AlignRight);
    progress_ = new RunProgressBar(this);
    layout->addWidget(progress_);
    // With a fixed size the dialog follows its layout, so it shrinks and grows as the button and
    // the progress bar are hidden and shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Finds the boxes by the object names given in the constructor; gives null for "RMdouble" in a
// contact window or for any unknown name.
QCheckBox* FormatWindowBase::Box(const QString& component) const {
    return findChild<QCheckBox*>(component);
}

FormatOptions FormatWindowBase::Options() const {
    FormatOptions o;
    o.formatRealName = formatRealName_->isChecked();
    o.updatePostalcode = updatePostalcode_->isChecked();
    o.formatCity = formatCity_->isChecked();
    o.removeHyphens = rmHyp_->isChecked();
    o.removeBlanks = rmBlank_->isChecked();
    o.formatPhone = fmtPhone_->isChecked();
    o.add47 = add47_->isChecked();
    o.remove47 = rm47_->isChecked();
    // Short-circuits to false when the window has no RMdouble box.
    o.removeDoubleBlanks = rmDouble_ && rmDouble_->isChecked();
    return o;
}

// The other boxes are never disabled; EnablingOf decides from the whole current option set which
// phone steps may be chosen.
void FormatWindowBase::UpdateEnabling() {
    const FormatEnabling e = EnablingOf(Options());
    rmHyp_->setEnabled(e.removeHyphens);
    rmBlank_->setEnabled(e.removeBlanks);
    fmtPhone_->setEnabled(e.formatPhone);
    add47_->setEnabled(e.add47);
    rm47_->setEnabled(e.remove47);
}

bool FormatWindowBase::Format() {
    // Report processes events during a run, so Format can be reached again while a run is going;
    // it refuses instead of nesting a second run.
    if (progress_->Running()) return false;
    format_->hide();
    // Start shows the bar and gives the callback through which RunFormat reports and learns of
    // "Avbryt".
    const Result<RunSummary> summary = RunFormat(Options(), progress_->Start());
    // The bar is hidden and the button shown again before any message, whether the run failed or
    // not.
    progress_->Finish();
    format_->show();
    if (!summary) {
        ReportError(summary.error());
        return false;
    }
    ShowMessage(QStringLiteral("Informasjon"), summary->Text());
    return true;
}

}  // namespace crm_ui
