#pragma once

#include <QDialog>
#include <QString>

#include "crm/AddressFormatting.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QPushButton;

namespace crm_ui {

class RunProgressBar;

// The formatting windows' common part: the check boxes of the steps (named by their
// components: FormatRealName, UpdatePostalcode, FormatCity, RmHyp, RmBlank, FmtPhone, Add47,
// Rm47 and, for companies, RMdouble) with their enabling rules, "Formatér" (FormatButton)
// and the progress bar that takes its place during a run, which ends with its summary.
class FormatWindowBase : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    // "Formatér": runs the checked steps over the listed rows; false when nothing ran.
    bool Format();

    crm::FormatOptions Options() const;
    QCheckBox* Box(const QString& component) const;
    QPushButton* FormatButton() const { return format_; }
    RunProgressBar* Progress() const { return progress_; }

  protected:
    FormatWindowBase(const QString& windowName, const QString& title, bool company,
                     QWidget* parent);
    // The run itself, over the contacts or the companies.
    virtual frame::Result<crm::RunSummary> RunFormat(const crm::FormatOptions& options,
                                                     const crm::RunProgress& progress) = 0;

  private:
    void UpdateEnabling();

    bool company_;
    QCheckBox* formatRealName_;
    QCheckBox* updatePostalcode_;
    QCheckBox* formatCity_;
    QCheckBox* rmHyp_;
    QCheckBox* rmBlank_;
    QCheckBox* fmtPhone_;
    QCheckBox* add47_;
    QCheckBox* rm47_;
    QCheckBox* rmDouble_ = nullptr;
    QPushButton* format_;
    RunProgressBar* progress_;
};

}  // namespace crm_ui
