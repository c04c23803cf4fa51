/*
 * Edits the three browser settings in a modal dialog. The dialog refills its fields from the
 * config on each show and writes them back in done. Every way of closing a QDialog (OK, Escape,
 * the close button) passes through done, so a rejected close also saves whatever the fields hold.
 */
#include "tools/ui/BrowserSettingsForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "tools/BrowserSettings.h"

using namespace frame;
using namespace tools;

namespace tools_ui {

BrowserSettingsForm::BrowserSettingsForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("BrowserSettingsForm"), parent),
      homePage_(new QLineEdit(this)),
      webPortal_(new QLineEdit(this)),
      standard_(new QCheckBox(QStringLiteral("Bruk som standardleser"), this)) {
    setWindowTitle(QStringLiteral("Nettleserinstillinger"));
    setModal(true);
    SetOnlyPos(true);
    homePage_->setMinimumWidth(320);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Hjemmeside:"), homePage_);
    form->addRow(QStringLiteral("Varlokken WEB:"), webPortal_);
    form->addRow(QString(), standard_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void BrowserSettingsForm::showEvent(QShowEvent* event) {
    // The fields are read before the base's showEvent, so they are already filled when the window
    // appears.
    const BrowserSettings s = ReadBrowserSettings(Ctx().config());
    homePage_->setText(s.homePage);
    webPortal_->setText(s.webPortal);
    standard_->setChecked(s.ownWindow);
    WindowBase<QDialog>::showEvent(event);
}

void BrowserSettingsForm::done(int result) {
    // However the window closes, what it shows is kept.
    WriteBrowserSettings(Ctx().config(), {homePage_->text().trimmed(), webPortal_->text().trimmed(),
                                          standard_->isChecked()});
    WindowBase<QDialog>::done(result);
}

}  // namespace tools_ui
