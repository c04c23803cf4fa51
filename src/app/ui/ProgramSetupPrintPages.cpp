// The pages of the program setup with the print settings and the standard-text lists.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/ProgramSetupPages.h"
#include "frame/AppContext.h"
#include "frame/Prompter.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"

using namespace frame;

namespace app_ui {

namespace {

// Runs `action` on a double click of the watched widget, instead of what it would do.
class DoubleClickAction : public QObject {
  public:
    // Parented to the watched object, so the filter is deleted along with it.
    DoubleClickAction(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

  protected:
    // Returning true consumes the double click, so the watched widget never sees it. Every other
    // event goes to QObject's default, which does not filter it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        action_();
        return true;
    }

  private:
    std::function<void()> action_;
};

// "Skriver:" with the printer list, and "Bruk standardskriver" below it.
void AddPrinterRows(QFormLayout* form, QWidget* page, SetupValues& values) {
    // Index -1 means "use the standard printer"; PrinterField stores the index under this key.
    const QString key = QStringLiteral("Skriver_Index");
    auto* printers = new QComboBox(page);
    printers->setObjectName(key);
    printers->addItems(print::PrinterNames());
    auto* standard = new QCheckBox(QStringLiteral("Bruk standardskriver"), page);
    standard->setObjectName(key + QStringLiteral("-standard"));
    // Checking the box clears the choice; choosing a printer unchecks it.
    QObject::connect(standard, &QCheckBox::toggled, printers, [printers](bool on) {
        if (on) printers->setCurrentIndex(-1);
    });
    QObject::connect(printers, &QComboBox::currentIndexChanged, standard, [standard](int index) {
        // Choosing a printer unchecks the box, which emits toggled(false). The handler above only
        // acts on true, so the choice stays.
        if (index >= 0) standard->setChecked(false);
    });
    values.Add(PrinterField(key, printers, standard));
    form->addRow(QStringLiteral("Skriver:"), printers);
    form->addRow(QString(), standard);
}

// "Headerfont:": the usual fonts, any other typed; a double click opens the font dialog.
QComboBox* HeaderFontList(QWidget* page, SetupValues& values) {
    auto* fonts = new QComboBox(page);
    fonts->setObjectName(QStringLiteral("Skriver_HeaderFont"));
    fonts->setEditable(true);
    fonts->addItems({QStringLiteral("Arial"), QStringLiteral("Arial Black"),
                     QStringLiteral("Comic Sans MS"), QStringLiteral("Courier"),
                     QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                     QStringLiteral("Verdana")});
    // ChooseFont starts from the current text; an empty result, such as a cancelled dialog, leaves
    // the text unchanged.
    auto* chooser = new DoubleClickAction(fonts, [fonts] {
        const QString chosen = ChooseFont(fonts->currentText());
        if (!chosen.isEmpty()) fonts->setCurrentText(chosen);
    });
    // The filter is installed on the combo and on its line edit, because clicks in an editable
    // combo's text area reach the line edit, not the combo.
    fonts->installEventFilter(chooser);
    fonts->lineEdit()->installEventFilter(chooser);
    values.Add(ComboTextField(fonts->objectName(), fonts));
    return fonts;
}

}  // namespace

// Left and right columns share the width 3:2. Fields register in the order they are built here.
QWidget* PrintPage(SetupValues& values, std::function<void(const QString& file)> openFile) {
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* left = new QFormLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    AddPrinterRows(left, page, values);
    // Loaded as a bool.
    QCheckBox* rotated = NewSetupBox(page, QStringLiteral("Liggende ark"),
                                     QStringLiteral("RotatedView"), BoxKind::Boolean, values);
    // Ticking the box turns the preview's page at once.
    QObject::connect(rotated, &QCheckBox::clicked, page,
                     [](bool on) { print::Engine().SetRotated(on); });
    left->addRow(rotated);
    // Stored as one-or-zero under "Skriver_VisDialog".
    QCheckBox* direct =
        NewSetupBox(page, QStringLiteral("Direkte utskrift"), QStringLiteral("Skriver_VisDialog"),
                    BoxKind::OneOrZero, values);
    direct->setToolTip(QStringLiteral("Bruker ikke skriver-dialogboks"));
    left->addRow(direct);
    const std::pair<const char*, const char*> boxes[] = {
        {"Bruk fortrykte brevark", "Skriver_FortryktHeader"},
        {"Sidenummer på ark", "Skriver_BrevSidenummer"},
        {"Mat inn konvolutt på langs", "Skriver_Konvolutt"},
        {"Høyrejuster header", "PrnLHJH"},
    };
    // Each of these boxes loads as checked only when its key reads as the integer 1.
    for (const auto& [caption, key] : boxes)
        left->addRow(NewSetupBox(page, QString::fromUtf8(caption), QString::fromUtf8(key),
                                 BoxKind::OneOrZero, values));
    left->addRow(QStringLiteral("Headerfont:"), HeaderFontList(page, values));
    left->addRow(NewSetupBox(page, QStringLiteral("Bruk oversetting"),
                             QStringLiteral("UseTranselate"), BoxKind::Boolean, values));
    auto* language = new QLineEdit(page);
    language->setObjectName(QStringLiteral("TranselateLang"));
    // An empty stored language shows as "no". Because the state taken at Load is then "no",
    // leaving it untouched does not write the key.
    values.Add(TextField(language->objectName(), language, QStringLiteral("no")));
    auto* edit = new QToolButton(page);
    edit->setText(QStringLiteral("..."));
    edit->setObjectName(QStringLiteral("TranselateLang-file"));
    // The path is built when the button is clicked, from the text as it stands then, saved or not.
    // The text "no" gives IniFolder() + "language.no".
    QObject::connect(edit, &QToolButton::clicked, page, [language, openFile] {
        openFile(Ctx().config().IniFolder() + QStringLiteral("language.") + language->text());
    });
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(language);
    languageRow->addWidget(edit);
    left->addRow(QStringLiteral("Språk:"), languageRow);

    auto* margins = new QGroupBox(QStringLiteral("Marger i millimeter:"), page);
    auto* marginForm = new QFormLayout(margins);
    // The third value is what is stored when the text is not an integer. For example, "abc" in
    // "topp:" is stored as 25 and in "giro:" as -4.
    const std::tuple<const char*, const char*, int> numbers[] = {
        {"topp:", "Skriver_ToppMarg", 25},       {"bunn:", "Skriver_BunnMarg", 25},
        {"venstre:", "Skriver_VenstreMarg", 25}, {"høyre:", "Skriver_HoyreMarg", 25},
        {"giro:", "Girojustering", -4},
    };
    for (const auto& [caption, key, fallback] : numbers) {
        auto* number = new QLineEdit(margins);
        number->setObjectName(QString::fromUtf8(key));
        number->setMaximumWidth(60);
        values.Add(IntegerTextField(number->objectName(), number, fallback));
        marginForm->addRow(QString::fromUtf8(caption), number);
    }
    // Unlike the margins, this one is a plain text field, so its text is stored as typed.
    AddTextRow(marginForm, QStringLiteral("logojustering:"),
               QStringLiteral("Skriver_Logojustering"), values)
        ->setMaximumWidth(60);
    right->addWidget(margins);
    right->addStretch();
    return page;
}

// Five tabs, one plain-text editor per file, with each editor named after its caption.
QWidget* TextsPage(SetupTextLists& lists) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("Standardtekster som  brukes i dette programmet"), page));
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("texts"));
    // Without scroll buttons, the tab bar has to show all five tabs at once.
    tabs->setUsesScrollButtons(false);
    layout->addWidget(tabs, 1);
    const ConfigStore& config = Ctx().config();
    const QString folder = config.IniFolder();
    // The paths are fixed when the page is built.
    const std::pair<QString, QString> files[] = {
        {QStringLiteral("Standardtekster"), config.ProgramTextFile()},
        {QStringLiteral("Tekst for henting av vare"), folder + QStringLiteral("VARLOKKEN.TXV")},
        {QStringLiteral("Salgstekster"), folder + QStringLiteral("VARLOKKEN.TXP")},
        {QStringLiteral("Bransjer"), folder + QStringLiteral("VARLOKKEN.TXB")},
        {QStringLiteral("Leveringsmåte"), config.ProgramTextListFile()},
    };
    for (const auto& [caption, path] : files) {
        auto* edit = new QPlainTextEdit(tabs);
        edit->setObjectName(caption);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        tabs->addTab(edit, caption);
        // Only the standard texts say so when their file cannot be read.
        lists.Add(path, edit,
                  lists.Lists().empty()
                      ? QStringLiteral("Feil under åpning av filen med standardtekster.")
                      : QString());
    }
    return page;
}

}  // namespace app_ui
