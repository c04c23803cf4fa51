/*
 * Keeps the delivery terms as a fixed table of name and explanation pairs. From that table it
 * builds both a static list of the names and a dialog with one radio button per term and its
 * explanation beside it. Both walk kTerms in the same order, so list index and grid row match. The
 * dialog has only a Close button, and no handler is connected to the radio buttons.
 */
#include "sales/ui/IncoTermsForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

using namespace ui;

namespace sales_ui {

namespace {

struct Term {
    // Shown as the radio button text and returned by Terms(); converted with fromUtf8 because it
    // holds non-ASCII characters such as the dash.
    const char* name;
    const char* meaning;
};

const Term kTerms[] = {
    {"EXW – Ex Works (angitt sted)",
     "Selgeren stiller varene til rådighet hos seg selv; kjøperen bærer all kostnad og risiko "
     "fra henting."},
    {"FCA – Free Carrier (angitt sted)",
     "Selgeren leverer varene, fortollet for eksport, til kjøperens transportør på angitt sted."},
    {"FAS – Free Alongside Ship (angitt lastehavn)",
     "Selgeren leverer varene langs skipssiden i angitt lastehavn; risikoen går over der."},
    {"FOB – Free On Board (angitt lastehavn)",
     "Selgeren leverer varene om bord i skipet i angitt lastehavn; risikoen går over om bord."},
    {"CFR – Cost and Freight (angitt lossehavn)",
     "Selgeren betaler frakten til lossehavnen; risikoen går over når varene er om bord."},
    {"CIF – Cost, Insurance and Freight (angitt lossehavn)",
     "Som CFR, og selgeren tegner i tillegg transportforsikring for kjøperen."},
    {"CPT – Carriage Paid To (angitt destinasjon)",
     "Selgeren betaler transporten til destinasjonen; risikoen går over ved overlevering til "
     "første transportør."},
    {"CIP – Carriage and Insurance Paid to (angitt destinasjon)",
     "Som CPT, og selgeren tegner i tillegg transportforsikring for kjøperen."},
    {"DAT - Delivered At Terminal",
     "Selgeren leverer varene losset på angitt terminal; kjøperen fortoller for import."},
    {"DAP - Delivered At Place",
     "Selgeren leverer varene klare til lossing på angitt sted; kjøperen fortoller for import."},
    {"DDP – Delivered Duty Paid (angitt destinasjon)",
     "Selgeren leverer varene fortollet for import på destinasjonen og bærer all kostnad og "
     "risiko dit."},
};

}  // namespace

const QStringList& IncoTermsForm::Terms() {
    // The lambda runs once, on the first call; the static list then lives for the whole program,
    // so the returned reference stays valid.
    static const QStringList terms = [] {
        QStringList t;
        for (const Term& term : kTerms) t << QString::fromUtf8(term.name);
        return t;
    }();
    return terms;
}

IncoTermsForm::IncoTermsForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("IncoTermsForm"), parent) {
    setWindowTitle(QStringLiteral("Incoterms"));
    SetOnlyPos(true);
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Incoterms 2011"), this);
    group->setObjectName(QStringLiteral("terms"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < static_cast<int>(std::size(kTerms)); ++i) {
        // Row i holds the button in column 0 and its meaning in column 1. Word wrap with a
        // 360-pixel minimum width lets long explanations wrap without becoming too narrow.
        auto* button = new QRadioButton(QString::fromUtf8(kTerms[i].name), group);
        auto* meaning = new QLabel(QString::fromUtf8(kTerms[i].meaning), group);
        meaning->setWordWrap(true);
        meaning->setMinimumWidth(360);
        grid->addWidget(button, i, 0);
        grid->addWidget(meaning, i, 1);
    }
    column->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so pressing it closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Registered only after the layout is complete.
    RegisterByName();
}

}  // namespace sales_ui
