// The pages of the program setup with the company's data, departments, working day,
// accounts and invoice terms.
#include "app/ui/ProgramSetupPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/ui/SetupFields.h"

namespace app_ui {

namespace {

QLineEdit* NewEdit(QWidget* parent, const QString& key) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(key);
    return edit;
}

// A time field hh:mm: its ":" stays when nothing is typed.
QLineEdit* NewTimeEdit(QWidget* parent, const QString& key, SetupValues& values) {
    // The "99:99" mask makes an untouched field read back as ":" rather than empty, and TimeField
    // turns that back into empty text.
    QLineEdit* edit = NewEdit(parent, key);
    edit->setInputMask(QStringLiteral("99:99"));
    edit->setMaximumWidth(60);
    values.Add(TimeField(key, edit));
    return edit;
}

// QSpinBox clamps values to 0..maximum, so a stored value above `maximum` loads as `maximum`. For
// example, 90 in a pause length with maximum 60 shows as 60.
QSpinBox* NewSpin(QWidget* parent, const QString& key, int maximum, SetupValues& values) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(key);
    spin->setRange(0, maximum);
    values.Add(SpinField(key, spin));
    return spin;
}

// A group of text rows, one per caption and key.
QGroupBox* TextGroup(QWidget* parent, const QString& title,
                     std::initializer_list<std::pair<const char*, const char*>> rows,
                     SetupValues& values) {
    // The QFormLayout is built on the group, so AddTextRow's form->parentWidget() is the group and
    // each edit is created inside it.
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    for (const auto& [caption, key] : rows)
        AddTextRow(form, QString::fromUtf8(caption), QString::fromUtf8(key), values);
    return group;
}

}  // namespace

// The edit's parent is the form's widget. When the form is not yet on a widget, as with the
// allowance form in WorkPage, parentWidget() is null and Qt reparents the edit once the form is
// added to a layout under the page. Fields are added in creation order, and SetupValues::Store
// depends on that order staying the same between Load and Store.
QLineEdit* AddTextRow(QFormLayout* form, const QString& caption, const QString& key,
                      SetupValues& values) {
    QLineEdit* edit = NewEdit(form->parentWidget(), key);
    values.Add(TextField(key, edit));
    form->addRow(caption, edit);
    return edit;
}

// `kind` only changes how Load reads the key (Boolean as a bool, OneOrZero as an integer equal to
// 1). Both kinds are written with WriteIniBool.
QCheckBox* NewSetupBox(QWidget* parent, const QString& caption, const QString& key, BoxKind kind,
                       SetupValues& values) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(key);
    values.Add(BoxField(key, box, kind));
    return box;
}

// Rows run top to bottom in the order they are added here.
QWidget* CompanyPage(SetupValues& values) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    AddTextRow(form, QStringLiteral("Firmanavn"), QStringLiteral("Firma_Navn"), values);
    AddTextRow(form, QStringLiteral("Postadresse"), QStringLiteral("Firma_PostAdresse"), values);
    AddTextRow(form, QStringLiteral("Gateadresse"), QStringLiteral("Firma_GateAdresse"), values);
    // The postal code stands before the place, in one row.
    auto* place = new QHBoxLayout;
    // These two edits are built directly rather than through AddTextRow because they share one
    // row. The code comes first, then the place.
    for (const char* key : {"Firma_PostNr", "Firma_PostSted"}) {
        QLineEdit* edit = NewEdit(page, QString::fromUtf8(key));
        values.Add(TextField(edit->objectName(), edit));
        place->addWidget(edit);
    }
    // Item 0 is the postal code edit because it was added first; only that edit is narrowed.
    place->itemAt(0)->widget()->setMaximumWidth(70);
    form->addRow(QStringLiteral("Poststed"), place);
    const std::pair<const char*, const char*> rest[] = {
        {"E-post", "Firma_Epost"},      {"Telefon", "Firma_Telefon"}, {"Telefax", "Firma_Telefax"},
        {"Mobil", "Firma_Mobil"},       {"Org.nr.", "Firma_OrgNr"},   {"Kontonr.", "Firma_KontoNr"},
        {"Internett", "HTML_HomePage"},
    };
    // Each caption/key pair becomes one labelled row after the postal row.
    for (const auto& [caption, key] : rest)
        AddTextRow(form, QString::fromUtf8(caption), QString::fromUtf8(key), values);
    return page;
}

// Row 0 holds the headings, rows 1 to 8 the department and account pairs, row 9 the sick-pay
// account, and the stretch on row 10 keeps the rows packed at the top.
QWidget* DepartmentPage(SetupValues& values) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* departments = new QLabel(QStringLiteral("&Avdeling"), page);
    auto* accounts = new QLabel(QStringLiteral("Time&konto"), page);
    grid->addWidget(departments, 0, 0);
    grid->addWidget(accounts, 0, 1);
    // For n = 3 the keys are "Avdeling3" and "Arbeid_Timekonto3", both placed in grid row 3.
    for (int n = 1; n <= 8; ++n) {
        QLineEdit* department = NewEdit(page, QStringLiteral("Avdeling%1").arg(n));
        QLineEdit* account = NewEdit(page, QStringLiteral("Arbeid_Timekonto%1").arg(n));
        values.Add(TextField(department->objectName(), department));
        values.Add(TextField(account->objectName(), account));
        grid->addWidget(department, n, 0);
        grid->addWidget(account, n, 1);
        // The buddies are set only on row 1, so the headings' mnemonics move focus to the first
        // department and the first account.
        if (n == 1) {
            departments->setBuddy(department);
            accounts->setBuddy(account);
        }
    }
    QLineEdit* sickPay = NewEdit(page, QStringLiteral("Arbeid_Sykelønnskonto"));
    values.Add(TextField(sickPay->objectName(), sickPay));
    auto* sickPayLabel = new QLabel(QStringLiteral("Sykelønn"), page);
    sickPayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(sickPayLabel, 9, 0);
    grid->addWidget(sickPay, 9, 1);
    // With stretch 2:1, the department column takes two thirds of the spare width.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(10, 1);
    return page;
}

// The left column holds the working day, the breaks and the away allowance. The right column holds
// prices and allowances, and each column ends in a stretch so its groups stay at the top.
QWidget* WorkPage(SetupValues& values) {
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* day = new QFormLayout;
    day->addRow(QStringLiteral("Normalarbeidstid  start"),
                NewTimeEdit(page, QStringLiteral("Arbeid_ArbeidstidStart"), values));
    day->addRow(QStringLiteral("Normalarbeidstid slutt"),
                NewTimeEdit(page, QStringLiteral("Arbeid_ArbeidstidSlutt"), values));
    left->addLayout(day);

    auto* pauses = new QGroupBox(QStringLiteral("&Pauser"), page);
    auto* pauseGrid = new QGridLayout(pauses);
    // Four break rows. For n = 2 the keys are "Arbeid_PauseTid2" (time) and "Arbeid_PauseLengd2"
    // (0 to 60 minutes).
    for (int n = 1; n <= 4; ++n) {
        pauseGrid->addWidget(new QLabel(QStringLiteral("kl."), pauses), n, 0);
        pauseGrid->addWidget(
            NewTimeEdit(pauses, QStringLiteral("Arbeid_PauseTid%1").arg(n), values), n, 1);
        pauseGrid->addWidget(
            NewSpin(pauses, QStringLiteral("Arbeid_PauseLengd%1").arg(n), 60, values), n, 2);
        pauseGrid->addWidget(new QLabel(QStringLiteral("minutt"), pauses), n, 3);
    }
    left->addWidget(pauses);

    auto* away = new QGroupBox(QStringLiteral("Bortetillegg"), page);
    auto* awayRow = new QHBoxLayout(away);
    // Both radio buttons share the group box, so Qt's auto-exclusivity keeps exactly one of them
    // checked.
    auto* crowns = new QRadioButton(QStringLiteral("Kroner"), away);
    auto* percent = new QRadioButton(QStringLiteral("Prosent"), away);
    crowns->setObjectName(QStringLiteral("Arbeid_BorteProsent-Kroner"));
    percent->setObjectName(QStringLiteral("Arbeid_BorteProsent-Prosent"));
    // Percent is the "yes" button, so a checked "Prosent" stores "JA" and a checked "Kroner"
    // stores "NEI".
    values.Add(YesNoField(QStringLiteral("Arbeid_BorteProsent"), percent, crowns));
    awayRow->addWidget(crowns);
    awayRow->addWidget(percent);
    // The allowance amount is limited to 0 to 100, whichever unit is chosen.
    awayRow->addWidget(NewSpin(away, QStringLiteral("Arbeid_Bortetillegg"), 100, values));
    left->addWidget(away);
    left->addStretch();

    // Each TextGroup makes one titled box with one text row per pair.
    right->addWidget(TextGroup(page, QStringLiteral("Timepriser ut:"),
                               {{"Kostpris", "Arbeid_Kostpris"},
                                {"Ordinær", "Arbeid_Timepris"},
                                {"50%", "Arbeid_Timepris_50"},
                                {"100%", "Arbeid_Timepris_100"},
                                {"Reise", "Arbeid_Reise"}},
                               values));
    right->addWidget(TextGroup(page, QStringLiteral("Biltakster ut:"),
                               {{"Kmpris ut", "Arbeid_KmUtpris"}}, values));
    right->addWidget(TextGroup(page, QStringLiteral("Godtgjersle:"),
                               {{"personbil", "Arbeid_KmSumBil"},
                                {"passasjer", "Arbeid_KmSumPassasjer"},
                                {"henger", "Arbeid_KmSumHenger"},
                                {"utstyr", "Arbeid_KmSumUtstyr"}},
                               values));
    // This form has no parent yet; its edit is reparented when the form is added to `right` below.
    auto* allowance = new QFormLayout;
    AddTextRow(allowance, QStringLiteral("Diettpenger"), QStringLiteral("Arbeid_Diettpenger"),
               values);
    right->addLayout(allowance);
    right->addStretch();
    return page;
}

QWidget* AccountingPage(SetupValues& values) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // All eleven rows are plain text fields, rates included, so no number check is done here.
    const std::pair<const char*, const char*> rows[] = {
        {"Faktura ut:", "PosteringKontoFaktura"},
        {"Kundefordringer:", "PosteringKontoFordring"},
        {"Bankkonto:", "PosteringKontoBank"},
        {"Oppgjørskonto MVA:", "PosteringKontoMVA"},
        {"Leverandørgjeld:", "PosteringKontoInnkjøp"},
        {"Kassekonto:", "PosteringKontoKasse"},
        {"Merverdi avgift 1 %", "Satser_MVA"},
        {"Merverdi avgift 2 %", "Satser_MVA12"},
        {"Merverdi avgift 3 %", "Satser_MVA3"},
        {"Merverdi avgift 4 %", "Satser_MVA4"},
        {"Arbeidgiveravgift %", "Satser_ARBAVG"},
    };
    for (const auto& [caption, key] : rows)
        AddTextRow(form, QString::fromUtf8(caption), QString::fromUtf8(key), values);
    return page;
}

QWidget* InvoicePage(SetupValues& values) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The combo is editable, so terms not in the list can be typed. ComboTextField stores the
    // text, not the index.
    auto* terms = new QComboBox(page);
    terms->setObjectName(QStringLiteral("FakturaDager"));
    terms->setEditable(true);
    terms->addItems({QStringLiteral("Omgående"), QStringLiteral("7 dager"),
                     QStringLiteral("10 dager"), QStringLiteral("14 dager"),
                     QStringLiteral("30 dager"), QStringLiteral("60 dager"),
                     QStringLiteral("90 dager")});
    values.Add(ComboTextField(terms->objectName(), terms));
    form->addRow(QStringLiteral("Antall dager til forfall"), terms);
    const std::pair<const char*, const char*> fees[] = {
        {"Fakturagebyr", "FakturaGebyr"},
        {"Fakturagebyr under...", "FakturaGebyrUnder"},
        {"Purregebyr", "PurreGebyr"},
        {"Rentenota prosent", "RentenotaProsent"},
    };
    for (const auto& [caption, key] : fees)
        AddTextRow(form, QString::fromUtf8(caption), QString::fromUtf8(key), values);
    // Each text has two lines, the second in a row of its own.
    for (const char* text : {"Faktura", "Purre"}) {
        const QString prefix = QString::fromUtf8(text);
        AddTextRow(form,
                   prefix == u"Faktura" ? QStringLiteral("Tekst på faktura")
                                        : QStringLiteral("Tekst på purring"),
                   prefix + QStringLiteral("Tekst1"), values);
        AddTextRow(form, QString(), prefix + QStringLiteral("Tekst2"), values);
    }
    // This box loads as checked only when the key reads as the integer 1. The two rounding boxes
    // below load as bools.
    form->addRow(NewSetupBox(page, QStringLiteral("Spør etter gebyr"),
                             QStringLiteral("SpørEtterGebyr"), BoxKind::OneOrZero, values));
    form->addRow(NewSetupBox(page, QStringLiteral("Krone avrunding (opp)"),
                             QStringLiteral("KroneAvrunding"), BoxKind::Boolean, values));
    form->addRow(NewSetupBox(page, QStringLiteral("Avrund 4 kroner"),
                             QStringLiteral("Krone4Avrunding"), BoxKind::Boolean, values));
    return page;
}

}  // namespace app_ui
