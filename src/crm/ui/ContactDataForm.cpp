// The contact window, on the contact rules and the postal register.
#include "crm/ui/ContactDataForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

#include "crm/ContactRules.h"
#include "crm/PostalPlace.h"
#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "mail/SendMail.h"
#include "tools/WebAddress.h"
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
const QString kWindowName = QStringLiteral("ContactDataForm");

}  // namespace

// Builds the window's commands, then its three panels from widgets bound to columns of dataset(),
// and registers by name last, so a call by name always finds the window complete.
ContactDataForm::ContactDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Kontakt"), DM().ContactQuery(), parent) {
    // Reuses the base window's "Ny" command instead of adding another: its menu text becomes "Ny
    // post" and its tool button text "Ny kontakt".
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny kontakt"));
    // CurrentContactId() gives 0 while the dataset is closed, empty or inserting, and that 0 is
    // passed on to ShowContactRelated as it stands.
    QAction* documents = commands().Add(
        "Dokumenter", [this] { ShowContactRelated(RelatedList::Documents, CurrentContactId()); });
    QAction* mainMenu = commands().Add("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                                       [] { ShowWindow(QStringLiteral("MainWindow")); });
    AddToolButton(documents);
    AddToolButton(mainMenu);

    // Name and telephones.
    auto* basic = new QWidget(this);
    auto* basicForm = new QFormLayout(basic);
    // The string given to TextEdit names the dataset column; Field<DbLineEdit>() later finds the
    // edit by the same string, as ShowPostalCode, MailTo and OpenHomepage do.
    basicForm->addRow(QStringLiteral("Navn:"), TextEdit(QStringLiteral("realname"), basic));
    basicForm->addRow(QStringLiteral("Jobbtelefon:"),
                      TextEdit(QStringLiteral("internalphone"), basic));
    basicForm->addRow(QStringLiteral("Hjemmetelefon:"),
                      TextEdit(QStringLiteral("homephone"), basic));
    basicForm->addRow(QStringLiteral("Mobiltelefon:"),
                      TextEdit(QStringLiteral("mobilephone"), basic));

    // Address, company and the ways to reach the person.
    auto* extended = new QWidget(this);
    auto* form = new QFormLayout(extended);
    // The "..." button reads the homepage edit's current text through OpenHomepage, so an address
    // that is typed but not yet stored can still be opened.
    QToolButton* web =
        SmallButton(QString(), QStringLiteral("..."), QStringLiteral("Åpne hjemmesiden"), extended);
    connect(web, &QToolButton::clicked, this, [this] { OpenHomepage(); });
    form->addRow(QStringLiteral("Hjemmeside:"),
                 FieldWithButton(TextEdit(QStringLiteral("homepage"), extended), web));
    QToolButton* workMail =
        SmallButton(QString(), QStringLiteral("@"), QStringLiteral("Send epost"), extended);
    // Both mail buttons share the text "@" and the same tooltip; only their object names tell them
    // apart.
    workMail->setObjectName(QStringLiteral("mailWork"));
    connect(workMail, &QToolButton::clicked, this, [this] { MailTo(QStringLiteral("email")); });
    form->addRow(QStringLiteral("Epost jobb:"),
                 FieldWithButton(TextEdit(QStringLiteral("email"), extended), workMail));
    QToolButton* homeMail =
        SmallButton(QString(), QStringLiteral("@"), QStringLiteral("Send epost"), extended);
    homeMail->setObjectName(QStringLiteral("mailHome"));
    connect(homeMail, &QToolButton::clicked, this,
            [this] { MailTo(QStringLiteral("home_email")); });
    form->addRow(QStringLiteral("Epost privat:"),
                 FieldWithButton(TextEdit(QStringLiteral("home_email"), extended), homeMail));
    // The combo stores companyid in the contact row and shows companyname from the Companies
    // lookup query; showEvent opens that query when it is closed, so the names can be shown.
    company_ = new DbLookupCombo(extended);
    company_->setObjectName(QStringLiteral("companyid"));
    company_->SetDataSource(&dataset(), QStringLiteral("companyid"));
    company_->SetLookup(&DM().LookupQuery(Lookup::Companies), QStringLiteral("id"),
                        QStringLiteral("companyname"));
    // "X" drops the company tie through the contact rules; the field widgets are redrawn only when
    // RemoveContactCompany reports a change.
    QToolButton* remove = SmallButton(QString(), QStringLiteral("X"),
                                      QStringLiteral("Fjern tilknytning til firma"), extended);
    remove->setObjectName(QStringLiteral("removeCompany"));
    connect(remove, &QToolButton::clicked, this, [this] { RemoveCompany(); });
    form->addRow(QStringLiteral("Firma:"), FieldWithButton(company_, remove));
    form->addRow(QStringLiteral("Stilling:"), TextEdit(QStringLiteral("title"), extended));
    form->addRow(QStringLiteral("Avdeling:"), TextEdit(QStringLiteral("department"), extended));
    form->addRow(QStringLiteral("Gateadresse:"),
                 TextEdit(QStringLiteral("streetaddress"), extended));
    form->addRow(QStringLiteral("Postadresse:"),
                 TextEdit(QStringLiteral("postaladdress"), extended));
    auto* place = new QHBoxLayout;
    DbLineEdit* code = TextEdit(QStringLiteral("postalcode"), extended);
    // The postal code field takes at most 6 characters.
    code->setMaxLength(6);
    code->setFixedWidth(70);
    // editingFinished fires on Enter or when focus leaves the field, and only then is the place
    // looked up.
    connect(code, &QLineEdit::editingFinished, this, [this] { PostalCodeLeft(); });
    place->addWidget(code);
    QToolButton* lookup = SmallButton(QString(), QStringLiteral("?"),
                                      QStringLiteral("Slå opp postnummeret"), extended);
    lookup->setObjectName(QStringLiteral("postalLookup"));
    connect(lookup, &QToolButton::clicked, this, [this] { ShowPostalCode(); });
    place->addWidget(lookup);
    // The stretch factor 1 gives the city field the width left over by the code field and the "?"
    // button.
    place->addWidget(TextEdit(QStringLiteral("city"), extended), 1);
    form->addRow(QStringLiteral("Poststed:"), place);

    // Notes.
    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(90);
    notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // The labels of both panels take one width, so the fields stand in one column.
    int labelWidth = 0;
    for (QFormLayout* f : {basicForm, form})
        for (int row = 0; row < f->rowCount(); ++row)
            if (QLayoutItem* label = f->itemAt(row, QFormLayout::LabelRole))
                labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QFormLayout* f : {basicForm, form})
        for (int row = 0; row < f->rowCount(); ++row)
            if (QLayoutItem* label = f->itemAt(row, QFormLayout::LabelRole))
                if (label->widget()) label->widget()->setMinimumWidth(labelWidth);

    // The panels are given in the order the slider opens them: basic, then extended, then the
    // notes.
    SetPanels({basic, extended, notes});
    // The width is fixed at 520, and the height is what the panels ask for.
    resize(520, sizeHint().height());

    // A call by name ignores its argument and always shows the contact list's current row.
    RegisterByName([this](const QString&) { ShowRecord(); });
}

ContactDataForm::~ContactDataForm() { QuietChildren(); }

// The contact query runs only when it is closed, so the window has a row to show. raise and
// activateWindow bring forward a window that is already open.
void ContactDataForm::ShowRecord() {
    if (!dataset().IsActive()) RunContactQuery();
    show();
    raise();
    activateWindow();
}

void ContactDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // A spontaneous show comes from the window system, for example when the window is restored, so
    // the lookup is checked only on a show the program asks for.
    if (event->spontaneous()) return;
    Query& companies = DM().LookupQuery(Lookup::Companies);
    // A failure to open the lookup is shown through OkOrReport and does not stop the window from
    // showing.
    if (!companies.IsActive()) OkOrReport(companies.Open());
}

int ContactDataForm::CurrentContactId() const {
    const Dataset& d = dataset();
    // A row being inserted gives 0 as well as a closed or empty dataset, so its id column is never
    // read in those states.
    if (!d.IsActive() || d.IsEmpty() || d.State() == DatasetState::Insert) return 0;
    return static_cast<int>(d.AsInteger(QStringLiteral("id")));
}

void ContactDataForm::PostalCodeLeft() {
    // Only the Written result redraws the field widgets from the dataset, so that the new city
    // shows; any other result leaves what the user typed on screen.
    if (ApplyPostalPlace(dataset()) == PostalPlaceResult::Written) DbFieldLink::ShowAll(this);
}

void ContactDataForm::RemoveCompany() {
    if (RemoveContactCompany(dataset())) DbFieldLink::ShowAll(this);
}

void ContactDataForm::ShowPostalCode() {
    const auto* code = Field<DbLineEdit>(QStringLiteral("postalcode"));
    // The typed code, trimmed, goes to PostnummerForm as its argument; if no postal code edit is
    // found, an empty argument is sent.
    ShowWindow(QStringLiteral("PostnummerForm"), code ? code->text().trimmed() : QString());
}

void ContactDataForm::MailTo(const QString& column) {
    const auto* edit = Field<DbLineEdit>(column);
    // The address is read from the edit, not the stored field, and trimmed; a blank address sends
    // nothing, and the other SendMail arguments are passed empty.
    const QString address = edit ? edit->text().trimmed() : QString();
    if (!address.isEmpty()) SendMail(address, QString(), QString(), {});
}

void ContactDataForm::OpenHomepage() {
    const auto* edit = Field<DbLineEdit>(QStringLiteral("homepage"));
    const QString address = edit ? edit->text().trimmed() : QString();
    // As in MailTo, a blank or whitespace-only address does nothing.
    if (!address.isEmpty()) OpenHomePage(address);
}

}  // namespace crm_ui
