// The company window, on the company and contact rules and the postal register.
#include "crm/ui/CompanyDataForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "crm/CompanyRules.h"
#include "crm/ContactRules.h"
#include "crm/CrmModule.h"
#include "crm/PostalPlace.h"
#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "mail/SendMail.h"
#include "tools/WebAddress.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace mail;
using namespace tools;

namespace crm_ui {

namespace {
// Edits the current row of the company table. The three panels and the notes are bound to that
// dataset. Every scroll or post of the table updates the INI button and, while the window is
// visible, restricts the contact query to the company shown. Showing the window does the same
// again, even for the same company. The buttons beside the fields read the typed text of their
// edit and hand it to mail, the web, the postal register, the shell or another window. The INI
// dialog is built once on first use and reused after that.
const QString kWindowName = QStringLiteral("CompanyDataForm");

}  // namespace

CompanyDataForm::CompanyDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Firmadata"), DM().CompanyTable(), parent),
      shellOpen_([](const QString& target) { return ShellOpen(target); }) {
    // This must run before the panels are built, because the folder menu looks up the folder
    // commands by their text.
    BuildCommands();

    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(110);
    // The notes memo is the third panel, after the basic and extended panels.
    SetPanels({BuildBasicPanel(), BuildExtendedPanel(), notes});
    resize(760, sizeHint().height());

    // Whatever moves the table (the navigator, the list) moves the contacts along.
    auto moved = [this](Dataset&) {
        // This runs even while the window is hidden, so the button is right when the window is
        // next shown.
        UpdateIniButton();
        // While hidden, the restriction is left to showEvent, which repeats it with always set.
        if (isVisible()) ContactsFollowCompany(false);
    };
    // The subscriptions live as long as the window. A post moves the contacts along too, so a
    // company that was just saved gets its contacts.
    subscriptions_.Keep(dataset().AfterScroll().Add(moved), dataset().AfterPost().Add(moved));

    // The argument passed by name is ignored; every call shows the current row.
    RegisterByName([this](const QString&) { ShowRecord(); });
}

CompanyDataForm::~CompanyDataForm() { QuietChildren(); }

void CompanyDataForm::BuildCommands() {
    // The base window's "Ny" command gets a longer menu text and its own text under the tool
    // button.
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Nytt firma"));

    QAction* contacts = commands().Add(
        "Kontakter", [this] { ShowCompanyRelated(RelatedList::Contacts, CurrentCompanyId()); });
    QAction* hours = commands().Add("Timeregistreringer", [this] {
        ShowCompanyRelated(RelatedList::TimeRegistrations, CurrentCompanyId());
    });
    QAction* documents = commands().Add(
        "Dokumenter", [this] { ShowCompanyRelated(RelatedList::Documents, CurrentCompanyId()); });
    QAction* ini = commands().Add("INI", [this] { ShowIni(); });
    QAction* mainMenu = commands().Add("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                                       [] { ShowWindow(QStringLiteral("MainWindow")); });

    for (QAction* a : {contacts, hours, documents}) AddToolButton(a);
    // Only the INI button is kept in a member, because UpdateIniButton hides and shows it.
    iniButton_ = AddToolButton(ini);
    iniButton_->setObjectName(QStringLiteral("ini"));
    iniButton_->setToolTip(QStringLiteral("Firmaets innstillingsfil (sevrante.ini)"));
    AddToolButton(mainMenu);
    // This sets the first visibility. The dataset subscriptions and showEvent keep it up to date
    // after that.
    UpdateIniButton();

    commands().Add("Åpne lokal mappe", [this] { OpenLocalFolder(); });
    commands().Add("Åpne mappen i nettleser", [this] { OpenFolderInBrowser(); });
    commands().Add("Sett inn mappeplasering", [this] { InsertFolderLocation(); });
}

QWidget* CompanyDataForm::BuildBasicPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Firmanavn:"), TextEdit(QStringLiteral("companyname"), panel));
    auto* phones = new QHBoxLayout;
    phones->addWidget(TextEdit(QStringLiteral("phone"), panel), 1);
    phones->addSpacing(12);
    phones->addWidget(new QLabel(QStringLiteral("Telefax:"), panel));
    phones->addWidget(TextEdit(QStringLiteral("telefax"), panel), 1);
    form->addRow(QStringLiteral("Telefon:"), phones);

    QToolButton* mail = SmallButton(QStringLiteral("mailTo"), QStringLiteral("@"),
                                    QStringLiteral("Send epost"), panel);
    connect(mail, &QToolButton::clicked, this, [this] { MailTo(); });
    form->addRow(QStringLiteral("Epost:"),
                 FieldWithButton(TextEdit(QStringLiteral("email"), panel), mail));
    QToolButton* web = SmallButton(QStringLiteral("openHomepage"), QStringLiteral("..."),
                                   QStringLiteral("Åpne hjemmesiden"), panel);
    connect(web, &QToolButton::clicked, this, [this] { OpenHomepage(); });
    form->addRow(QStringLiteral("Hjemmeside:"),
                 FieldWithButton(TextEdit(QStringLiteral("homepage"), panel), web));

    // The combo lists the contact query, which ContactsFollowCompany restricts, so it offers only
    // the current company's people.
    DbLookupCombo* contact = LookupCombo(QStringLiteral("defaultcontact"), DM().ContactQuery(),
                                         QStringLiteral("realname"), panel);
    QToolButton* person =
        SmallButton(QStringLiteral("companyContact"), QStringLiteral("..."),
                    QStringLiteral("Kontaktvinduet for firmaets kontakter"), panel);
    connect(person, &QToolButton::clicked, this, [this] { ShowCompanyContact(); });
    form->addRow(QStringLiteral("Kontakt:"), FieldWithButton(contact, person));
    return panel;
}

QWidget* CompanyDataForm::BuildExtendedPanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(18);

    auto* left = new QFormLayout;
    DbLineEdit* custno = TextEdit(QStringLiteral("custno"), panel);
    // The edit takes at most eight characters, so a longer customer number cannot be typed here.
    custno->setMaxLength(8);
    left->addRow(QStringLiteral("Kundenr.:"), custno);
    left->addRow(QStringLiteral("Org. nr.:"), TextEdit(QStringLiteral("orgnumber"), panel));
    left->addRow(QStringLiteral("Bransje:"), TextEdit(QStringLiteral("branch"), panel));
    left->addRow(QStringLiteral("Bankkonto:"), TextEdit(QStringLiteral("bankaccount"), panel));
    left->addRow(QStringLiteral("Vår kontakt:"),
                 LookupCombo(QStringLiteral("mycontact"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("initials"), panel));

    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Gateadresse:"), TextEdit(QStringLiteral("streetaddress"), panel));
    right->addRow(QStringLiteral("Postadresse:"), TextEdit(QStringLiteral("postaladdress"), panel));
    auto* place = new QHBoxLayout;
    DbLineEdit* code = TextEdit(QStringLiteral("postalcode"), panel);
    code->setMaxLength(6);
    code->setFixedWidth(64);
    // editingFinished fires on Enter and when focus leaves the field, so leaving the code by
    // either way fills in the place.
    connect(code, &QLineEdit::editingFinished, this, [this] { PostalCodeLeft(); });
    place->addWidget(code);
    QToolButton* lookup = SmallButton(QStringLiteral("postalLookup"), QStringLiteral("?"),
                                      QStringLiteral("Slå opp postnummeret"), panel);
    connect(lookup, &QToolButton::clicked, this, [this] { ShowPostalCode(); });
    place->addWidget(lookup);
    place->addWidget(TextEdit(QStringLiteral("city"), panel), 1);
    right->addRow(QStringLiteral("Poststed:"), place);
    QToolButton* folder = SmallButton(QStringLiteral("folderMenu"), QStringLiteral("..."),
                                      QStringLiteral("Firmaets mappe"), panel);
    // The menu opens on the first click, and the style sheet hides the arrow so the button looks
    // like the other "..." buttons.
    folder->setPopupMode(QToolButton::InstantPopup);
    folder->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto* folderMenu = new QMenu(folder);
    for (const char* text :
         {"Åpne lokal mappe", "Åpne mappen i nettleser", "Sett inn mappeplasering"})
        folderMenu->addAction(Command(QString::fromUtf8(text)));
    folder->setMenu(folderMenu);
    right->addRow(QStringLiteral("Mappe:"),
                  FieldWithButton(TextEdit(QStringLiteral("companyfolder"), panel), folder));

    auto* kinds = new QGridLayout;
    const struct {
        const char* text;
        const char* column;
    } boxes[] = {
        {"Kunde", "customer"},
        {"Leverandør", "vendor"},
        {"UtstyrLeverandør", "equipvendor"},
        {"Svartelistet", "blacklisted"},
        {"Avtale eller partner", "partner"},
        {"Momspliktig", "tax"},
    };
    int i = 0;
    for (const auto& b : boxes) {
        auto* box = new DbCheckBox(QString::fromUtf8(b.text), &dataset(),
                                   QString::fromLatin1(b.column), panel);
        box->setObjectName(QString::fromLatin1(b.column));
        // Six boxes fill two rows of three. For example, "Avtale eller partner" (i = 4) lands at
        // row 1, column 1.
        kinds->addWidget(box, i / 3, i % 3);
        ++i;
    }

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(kinds, 1, 0, 1, 2);
    // The address column gets 3 parts of the width for every 2 parts the numbers column gets.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return panel;
}

void CompanyDataForm::ShowRecord() {
    Table& companies = DM().CompanyTable();
    // The table is opened only if it is not already open.
    if (!companies.IsActive()) DM().OpenTableWithRights(companies, false, false);
    // A window that is already visible gets no showEvent, so the contacts are moved here.
    // Otherwise show() triggers showEvent, which restricts them.
    if (isVisible())
        ContactsFollowCompany(false);
    else
        show();
    raise();
    activateWindow();
}

void CompanyDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // A spontaneous show, such as restoring from minimised, changes nothing, so nothing is
    // reloaded.
    if (event->spontaneous()) return;
    Query& users = DM().LookupQuery(Lookup::Users);
    // The users lookup feeds the "Vår kontakt:" combo. It is opened once, and a failure is
    // reported.
    if (!users.IsActive()) OkOrReport(users.Open());
    // With always set, the restriction runs again even when contactsOf_ already matches the
    // current company.
    ContactsFollowCompany(true);
    UpdateIniButton();
}

void CompanyDataForm::AfterMove() { ContactsFollowCompany(false); }

void CompanyDataForm::ContactsFollowCompany(bool always) {
    // A row being inserted has no id yet, so the contacts keep their last restriction.
    if (dataset().State() == DatasetState::Insert) return;
    const int id = CurrentCompanyId();
    // Id 0 means there is no company. For example, with contactsOf_ = 5, moving back to company 5
    // does nothing, while moving to 7 restricts the contacts and stores 7.
    if (id == 0 || (!always && id == contactsOf_)) return;
    // Running the contact query again would drop a contact being typed in the contact
    // window; the contacts catch up at the next move once it is saved or cancelled.
    if (DM().ContactQuery().IsEditing()) return;
    // The id is stored before restricting, so a second move to the same company is skipped.
    contactsOf_ = id;
    RestrictContactsToCompany(id);
}

void CompanyDataForm::UpdateIniButton() {
    if (iniButton_) iniButton_->setVisible(ShowsCompanyIniButton(dataset()));
}

int CompanyDataForm::CurrentCompanyId() const {
    const Dataset& d = dataset();
    // Callers treat 0 as "no company": the table is closed, it is empty, or a new row is being
    // inserted.
    if (!d.IsActive() || d.IsEmpty() || d.State() == DatasetState::Insert) return 0;
    return static_cast<int>(d.AsInteger(QStringLiteral("id")));
}

QString CompanyDataForm::FieldText(const QString& column) const {
    // This reads the edit's text, not the dataset, so text typed but not yet posted is used. A
    // missing edit gives an empty string.
    const auto* edit = Field<DbLineEdit>(column);
    return edit ? edit->text().trimmed() : QString();
}

void CompanyDataForm::Open(const QString& target) {
    // An empty target is never passed on. The opener's result is ignored, and a cleared opener
    // makes this do nothing.
    if (!target.isEmpty() && shellOpen_) shellOpen_(target);
}

void CompanyDataForm::PostalCodeLeft() {
    // The fields are redrawn only when the postal register actually wrote the place into the
    // record.
    if (ApplyPostalPlace(dataset()) == PostalPlaceResult::Written) DbFieldLink::ShowAll(this);
}

void CompanyDataForm::ShowPostalCode() {
    // The typed code is passed on as the argument of the postal code window.
    ShowWindow(QStringLiteral("PostnummerForm"), FieldText(QStringLiteral("postalcode")));
}

void CompanyDataForm::MailTo() {
    const QString address = FieldText(QStringLiteral("email"));
    // An empty address sends nothing.
    if (!address.isEmpty()) SendMail(address, QString(), QString(), {});
}

void CompanyDataForm::OpenHomepage() {
    const QString address = FieldText(QStringLiteral("homepage"));
    if (!address.isEmpty()) OpenHomePage(address);
}

void CompanyDataForm::ShowCompanyContact() {
    // New contacts made in the contact window are tied to the current company, or to 0 when there
    // is none.
    Crm().SetNewContactCompanyId(CurrentCompanyId());
    ShowWindow(QStringLiteral("ContactDataForm"));
}

// The translation of a folder between its web form and the local folder belongs to the
// document folders, which come with a later version; until then the folder is used as it
// is stored.
// Only an existing folder is opened: the field is written by every company writer, and a
// program file named there must never start.
void CompanyDataForm::OpenLocalFolder() {
    const QString folder = FieldText(QStringLiteral("companyfolder"));
    // MayOpenAsFolder is checked before any shell call, so a non-empty value that fails the check
    // opens nothing.
    if (!folder.isEmpty() && MayOpenAsFolder(folder)) Open(folder);
}

// Both folder commands take the same path.
void CompanyDataForm::OpenFolderInBrowser() { OpenLocalFolder(); }

void CompanyDataForm::InsertFolderLocation() {
    auto* edit = Field<DbLineEdit>(QStringLiteral("companyfolder"));
    // Nothing happens when the field is missing or its link refuses a change.
    if (!edit || !edit->link().CanChange()) return;
    const QString start = edit->text().trimmed();
    const QString chosen = ChooseFolder(start);  // "Valg mappe"; cancelling gives the start
    // Choosing the same folder, with or without a trailing slash, leaves the record untouched. For
    // example, start "C:/a" and chosen "C:/a/" count as no change.
    if (chosen.isEmpty() || chosen == start || chosen == start + QLatin1Char('/')) return;
    edit->SetUserText(chosen);
}

void CompanyDataForm::ShowIni() {
    if (!iniWindow_) {
        // The dialog is parented to the form, so it is destroyed with the form. Later calls only
        // show it again.
        iniWindow_ = new QDialog(this);
        iniWindow_->setObjectName(QStringLiteral("iniWindow"));
        iniWindow_->setWindowTitle(QStringLiteral("sevrante.ini"));
        // The memo is bound to the same dataset, so it shows the inifile column of whichever
        // company is current.
        auto* memo = new DbMemo(&dataset(), QStringLiteral("inifile"), iniWindow_);
        memo->setObjectName(QStringLiteral("inifile"));
        memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, iniWindow_);
        buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Lukk"));
        // "Lukk" only closes the dialog. The memo's text stays in the dataset, like any other
        // field.
        connect(buttons, &QDialogButtonBox::rejected, iniWindow_, &QDialog::close);
        auto* layout = new QVBoxLayout(iniWindow_);
        layout->addWidget(memo, 1);
        layout->addWidget(buttons);
        iniWindow_->resize(560, 460);
    }
    iniWindow_->show();
    iniWindow_->raise();
    iniWindow_->activateWindow();
}

}  // namespace crm_ui
