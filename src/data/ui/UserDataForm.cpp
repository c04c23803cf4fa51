/*
 * Builds the user record window over the data module's users table. A basic panel, an address
 * panel and a notes memo are given to SetPanels as its three panels. Most fields come from
 * TextEdit bound by column name. The widgets made directly here are bound through the table
 * pointer t. The "@" and "..." buttons act on the current text of their edit. "Brukertilgang" runs
 * the opener installed through SetAccessOpener. A "users" record-window notifier refreshes command
 * states, and each change of detail level resizes the window to fit.
 */
#include "data/ui/UserDataForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "mail/SendMail.h"
#include "tools/WebAddress.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLabel.h"
#include "ui/DbLineEdit.h"
#include "ui/DbMemo.h"
#include "ui/DbRadioGroup.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace mail;
using namespace tools;

namespace data_ui {

UserDataForm::UserDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("UserDataForm"), QStringLiteral("Brukerdata"),
                       DM().UsersTable(), parent) {
    // The dataset the label, check box, radio group and memo below bind to directly.
    Dataset* t = &dataset();

    // Basic panel.
    auto* basic = new QWidget(this);
    auto* basicForm = new QFormLayout(basic);
    basicForm->addRow(QStringLiteral("Initialer:"), TextEdit(QStringLiteral("initials"), basic));
    basicForm->addRow(QStringLiteral("Navn:"), TextEdit(QStringLiteral("realname"), basic));
    DbLineEdit* email = TextEdit(QStringLiteral("email"), basic);
    QToolButton* mail = SmallButton(QStringLiteral("mailTo"), QStringLiteral("@"),
                                    QStringLiteral("Ny epost"), basic);
    // The lambda captures the edit and reads its text at click time. A blank address does nothing;
    // only the address is filled in, the other arguments are left empty.
    connect(mail, &QToolButton::clicked, this, [email] {
        const QString address = email->text().trimmed();
        if (!address.isEmpty()) SendMail(address, QString(), QString(), {});
    });
    basicForm->addRow(QStringLiteral("Epost:"), FieldWithButton(email, mail));
    basicForm->addRow(QStringLiteral("Mobiltelefon:"),
                      TextEdit(QStringLiteral("mobilephone"), basic));
    basicForm->addRow(QStringLiteral("Hjemmetelefon:"),
                      TextEdit(QStringLiteral("homephone"), basic));
    basicForm->addRow(QStringLiteral("Jobbtelefon:"),
                      TextEdit(QStringLiteral("internalphone"), basic));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new DbLabel(t, QStringLiteral("id"), basic), 1);
    numberRow->addWidget(new QLabel(QStringLiteral("Tag:"), basic));
    numberRow->addWidget(TextEdit(QStringLiteral("usertag"), basic), 1);
    auto* published =
        new DbCheckBox(QStringLiteral("Publisert"), t, QStringLiteral("rwx_all"), basic);
    // The box writes one of "5" and "0" into rwx_all.
    published->SetValues(QStringLiteral("5"), QStringLiteral("0"));
    numberRow->addWidget(published);
    basicForm->addRow(QStringLiteral("Nr.:"), numberRow);

    // Address panel.
    auto* address = new QWidget(this);
    auto* addressForm = new QFormLayout(address);
    addressForm->addRow(QStringLiteral("Gateadresse:"),
                        TextEdit(QStringLiteral("streetaddress"), address));
    addressForm->addRow(QStringLiteral("Postadresse:"),
                        TextEdit(QStringLiteral("postaladdress"), address));
    auto* placeRow = new QHBoxLayout;
    DbLineEdit* postalCode = TextEdit(QStringLiteral("postalcode"), address);
    postalCode->setMaximumWidth(70);
    placeRow->addWidget(postalCode);
    placeRow->addWidget(TextEdit(QStringLiteral("city"), address), 1);
    addressForm->addRow(QStringLiteral("Poststed:"), placeRow);
    addressForm->addRow(QStringLiteral("Avdeling:"),
                        TextEdit(QStringLiteral("department"), address));
    addressForm->addRow(QStringLiteral("Stilling:"), TextEdit(QStringLiteral("title"), address));
    DbLineEdit* homepage = TextEdit(QStringLiteral("homepage"), address);
    QToolButton* web = SmallButton(QStringLiteral("openHomepage"), QStringLiteral("..."),
                                   QStringLiteral("Åpne hjemmesiden"), address);
    // As with the mail button, a blank homepage does nothing.
    connect(web, &QToolButton::clicked, this, [homepage] {
        const QString page = homepage->text().trimmed();
        if (!page.isEmpty()) OpenHomePage(page);
    });
    addressForm->addRow(QStringLiteral("Hjemmeside:"), FieldWithButton(homepage, web));
    auto* gender =
        new DbRadioGroup(QString(), {{"Ukjent", "0"}, {"Mann", "1"}, {"Kvinne", "2"}}, address);
    gender->setObjectName(QStringLiteral("gender"));
    gender->SetDataSource(t, QStringLiteral("gender"));
    gender->setFlat(true);
    addressForm->addRow(QStringLiteral("Kjønn:"), gender);
    addressForm->addRow(QStringLiteral("Fødselsdato:"), TextEdit(QStringLiteral("birth"), address));
    addressForm->addRow(QStringLiteral("Personnummer:"), TextEdit(QStringLiteral("ssid"), address));

    // Notes.
    auto* notes = new DbMemo(t, QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));

    // Reuses the base class's "Ny" command and only changes its texts.
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny ansatt"));
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    // The opener is tested before the call because it stays empty unless a list window has
    // installed one.
    AddToolButton(commands().Add("Brukertilgang", [this] {
        if (openAccess_) openAccess_();
    }));
    AddToolButton(commands().Add("Dokumenter", [] { ShowLaterVersion(); }));
    // The panel order matters: it is the order SetPanels receives, basic first and the notes last.
    SetPanels({basic, address, notes});

    // Held for the window's life, so the command states are refreshed whenever the users notifier
    // fires.
    notifier_ = DM().AddRecordWindowNotifier(QStringLiteral("users"), [this] { UpdateCommands(); });
}

UserDataForm::~UserDataForm() = default;

DbLineEdit* UserDataForm::Edit(const QString& column) const { return Field<DbLineEdit>(column); }

void UserDataForm::ShowDetailLevel(int level) {
    // The base class switches the panels first, so adjustSize then measures the panels that are
    // now visible.
    RecordWindowBase::ShowDetailLevel(level);
    adjustSize();
}

}  // namespace data_ui
