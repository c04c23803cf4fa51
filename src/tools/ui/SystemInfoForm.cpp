/*
 * Builds the modal system-information dialog: a side column whose picture and title act on a
 * double-click, and seven tabs of installation facts. Every link label comes from Clickable, which
 * wires the link to its command and also stores the name with the command in commands_. Click can
 * therefore run the same command by name, and Item finds the label by its object name. The ini
 * editor is set up from the configuration before any page is built, and each window activation
 * asks it to reread changed files. Printing and previewing the test page both set the same layout
 * and title on the print engine before each run.
 */
#include "tools/ui/SystemInfoForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "platform/Environment.h"
#include "platform/MachineFacts.h"
#include "platform/ShellOpen.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"
#include "print/TestPage.h"
#include "tools/SystemFacts.h"
#include "tools/TextEditor.h"
#include "tools/WebAddress.h"

using namespace platform;
using namespace frame;
using namespace print;
using namespace tools;

namespace tools_ui {

namespace {
// A label that runs a command on a double click.
class DoubleClickLabel : public QLabel {
  public:
    DoubleClickLabel(const QString& text, std::function<void()> command, QWidget* parent)
        : QLabel(text, parent), command_(std::move(command)) {}

  protected:
    // The event is not passed on to QLabel, and command_ runs on a double-click with any button.
    void mouseDoubleClickEvent(QMouseEvent*) override { command_(); }

  private:
    std::function<void()> command_;
};

// The picture is drawn in code: a 64×64 transparent pixmap holding a rounded square inset 2 pixels
// on each side, with one centred bold letter.
QPixmap ProgramPicture() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 84, 147));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 10, 10);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(2, 2, 60, 60), Qt::AlignCenter, QStringLiteral("V"));
    return picture;
}

// The folder the APPDATA variable names on Windows: the parent of the program's folder tree.
QString ProgramDataFolder() {
    // cdUp moves one folder up. If it fails, for example at the root, the base folder itself is
    // returned as an absolute path.
    QDir base(BaseFolder());
    base.cdUp();
    return base.absolutePath();
}

QString SystemFolder() {
    // When EnvValue returns an empty string, as off Windows, "/usr" is used instead.
    const QString windir = EnvValue("WINDIR");
    return windir.isEmpty() ? QStringLiteral("/usr") : windir;
}

// FilesPage makes this a link only when the folder exists as a directory.
QString NotesDataFolder() { return HomeFolder() + QStringLiteral("/lotus/notes/data"); }

// SwitchesPage makes one check box per text, in this order.
const char* const kSwitchTexts[] = {"Ikke tillat systemtaster", "Skjul oppgavelinje",
                                    "Sperr oppgavelinje",       "Sperr startknappen",
                                    "Skjul skrivebord",         "Skjul systemstatusfelt"};
// The same text serves as the tooltip of each switch and as the panel's hint label.
const QString kNotHere = QStringLiteral("Ikke tilgjengelig på dette systemet");
}  // namespace

SystemInfoForm::SystemInfoForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("SystemInfoForm"), parent),
      iniEditing_(Ctx().config()),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("Systeminformasjon"));
    setModal(true);
    SetOnlyPos(true);
    // Callers create the dialog on the stack (see ToolsSubsystem), so Qt must not delete it when
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // A double-click on the picture makes a desktop shortcut from the configuration.
    picture_ = new DoubleClickLabel(
        QString(), [] { CreateDesktopShortcut(Ctx().config()); }, this);
    picture_->setPixmap(ProgramPicture());
    picture_->setToolTip(QStringLiteral("Dobbeltklikk: snarvei på skrivebordet"));
    // In this file, a double-click on the title is the only call to EnableSwitches.
    title_ = new DoubleClickLabel(
        kProductTitle, [this] { EnableSwitches(); }, this);
    QFont big = title_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title_->setFont(big);
    auto* maker = new QLabel(QStringLiteral("Utviklet av Varlokken"), this);

    auto* side = new QVBoxLayout;
    side->addWidget(picture_, 0, Qt::AlignHCenter);
    side->addWidget(title_, 0, Qt::AlignHCenter);
    side->addWidget(maker, 0, Qt::AlignHCenter);
    side->addStretch();

    // Each page builder registers its links through Clickable, so commands_ fills in tab order.
    tabs_->addTab(ProgramPage(), QStringLiteral("Program"));
    tabs_->addTab(FilesPage(), QStringLiteral("Filer og mapper"));
    tabs_->addTab(SystemPage(), QStringLiteral("Windows"));
    tabs_->addTab(CompanionPage(), QStringLiteral("Tavlepunkt"));
    tabs_->addTab(ProductPage(), QStringLiteral("Varlokken"));
    tabs_->addTab(SwitchesPage(), QStringLiteral("Spesial"));
    tabs_->addTab(ReportPage(), QStringLiteral("Rapport"));

    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    // "Lukk" accepts the dialog, which ends the caller's exec().
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addLayout(side);
    top->addWidget(tabs_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 420);
}

QLabel* SystemInfoForm::Clickable(const QString& name, const QString& text,
                                  std::function<void()> command) {
    // Blanks kept as they stand ("6.12  08.10.2012").
    QString html = text.toHtmlEscaped();
    // Escaping runs first so that the &nbsp; entities added here are not escaped in turn. Without
    // the replacement, HTML would collapse doubled blanks into one.
    html.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    // The href is only a placeholder. The connection below ignores the link and runs the command.
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(html));
    // Item looks the label up by this object name.
    label->setObjectName(name);
    // TextSelectableByMouse lets the path be selected and copied as well as clicked.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    // The command is captured by copy before the next line moves it into commands_. After that
    // move the parameter is empty, so these two lines must stay in this order.
    connect(label, &QLabel::linkActivated, this, [command] { command(); });
    // A repeated name adds a second entry, but Click only ever runs the first one that matches.
    commands_.emplace_back(name, std::move(command));
    return label;
}

// The labels are parentless when made and become children of the dialog through their pages'
// layouts and addTab. After the constructor, findChild therefore reaches them, giving nullptr for
// an unknown name.
QLabel* SystemInfoForm::Item(const QString& name) const { return findChild<QLabel*>(name); }

// An unknown name does nothing. Names that only got a plain label, such as the missing notes
// folder, are not in commands_.
void SystemInfoForm::Click(const QString& name) {
    for (const auto& [itemName, command] : commands_) {
        if (itemName == name) {
            command();
            return;
        }
    }
}

QWidget* SystemInfoForm::ProgramPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Programnavn"),
                 new QLabel(QCoreApplication::applicationFilePath()));
    form->addRow(QStringLiteral("Kompilert med"), new QLabel(CompilerText()));
    form->addRow(QStringLiteral("Build ID"), new QLabel(BuildId()));
    form->addRow(QStringLiteral("Build nr."), new QLabel(kBuildNumber));
    form->addRow(QStringLiteral("Build dato"), new QLabel(kBuildDate));
    form->addRow(QStringLiteral("Init versjon"), new QLabel(kInitVersion));
    form->addRow(QStringLiteral("XML versjon"), new QLabel(kXmlVersion));
    // If the program was started without arguments, a label is shown instead of the list.
    const QStringList arguments = Ctx().commandLine().arguments;
    // Both branches name the widget "Parametere", so it can be found whichever widget is used.
    if (arguments.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Ingen parametere til programmet"));
        none->setObjectName(QStringLiteral("Parametere"));
        form->addRow(QStringLiteral("Parameter:"), none);
    } else {
        auto* list = new QListWidget;
        list->setObjectName(QStringLiteral("Parametere"));
        list->addItems(arguments);
        form->addRow(QStringLiteral("Parameter:"), list);
    }
    return page;
}

QWidget* SystemInfoForm::FilesPage() {
    // The paths are read once while the page is built, and each lambda captures its own copy, so
    // later changes to the configuration are not shown.
    ConfigStore& config = Ctx().config();
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const QString company = config.CompanyIniPath();
    const QString user = config.UserIniPath();
    auto* inis = new QVBoxLayout;
    inis->addWidget(Clickable(QStringLiteral("Inifil"), company,
                              [this, company] { iniEditing_.Edit(company); }));
    inis->addWidget(
        Clickable(QStringLiteral("Brukerinifil"), user, [this, user] { iniEditing_.Edit(user); }));
    form->addRow(QStringLiteral("Inifil"), inis);
    const QString logFile = Ctx().log().FilePath();
    form->addRow(QStringLiteral("Loggfil:"),
                 Clickable(QStringLiteral("Loggfil"), logFile, [logFile] {
                     // The log is otherwise written at the end of the program.
                     Ctx().log().WriteFile();
                     // After the write, the file is opened with the platform's handler for it.
                     frame::ShellOpen(logFile);
                 }));
    // The data folder comes from the configuration's "data" entry.
    const QString data = config.sevrantepath(QStringLiteral("data"));
    form->addRow(QStringLiteral("Datamappe:"),
                 Clickable(QStringLiteral("Datamappe"), data, [data] { frame::OpenFolder(data); }));
    auto* others = new QVBoxLayout;
    const QString notes = NotesDataFolder();
    // Only an existing directory becomes a link. Otherwise a plain label is shown and no command
    // is registered for that name.
    if (QFileInfo(notes).isDir()) {
        others->addWidget(
            Clickable(QStringLiteral("Lotus Notes"), notes, [notes] { frame::OpenFolder(notes); }));
    } else {
        others->addWidget(new QLabel(QStringLiteral("Lotus Notes: ikke installert")));
    }
    const QString programData = ProgramDataFolder();
    auto* dataRow = new QHBoxLayout;
    dataRow->addWidget(new QLabel(QStringLiteral("Programdata")));
    // A stretch factor of 1 gives the path label the spare width of the row.
    dataRow->addWidget(Clickable(QStringLiteral("Programdata"), programData,
                                 [programData] { frame::OpenFolder(programData); }),
                       1);
    others->addLayout(dataRow);
    const QString temp = TempFolder();
    auto* tempRow = new QHBoxLayout;
    tempRow->addWidget(new QLabel(QStringLiteral("Midlertidige filer:")));
    tempRow->addWidget(
        Clickable(QStringLiteral("Midlertidige filer"), temp, [temp] { frame::OpenFolder(temp); }),
        1);
    others->addLayout(tempRow);
    form->addRow(QStringLiteral("Andre:"), others);
    return page;
}

QWidget* SystemInfoForm::SystemPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Memory is read once. When memory.known is false, both memory rows show "Ukjent".
    const MemoryStatus memory = ReadMemoryStatus();
    auto* total =
        new QLabel(memory.known ? KilobytesText(memory.totalKb) : QStringLiteral("Ukjent"));
    total->setObjectName(QStringLiteral("Minne"));
    form->addRow(QStringLiteral("Minne tilgjengelig for Windows"), total);
    // A loadPercent of 63, for example, shows as "63 %".
    auto* load = new QLabel(memory.known ? QStringLiteral("%1 %").arg(memory.loadPercent)
                                         : QStringLiteral("Ukjent"));
    load->setObjectName(QStringLiteral("Minne i bruk"));
    form->addRow(QStringLiteral("Minne i bruk"), load);
    form->addRow(QStringLiteral("System"), new QLabel(SystemVersionText()));
    const QString system = SystemFolder();
    form->addRow(
        QStringLiteral("Systemområde"),
        Clickable(QStringLiteral("Systemområde"), system, [system] { frame::OpenFolder(system); }));
    const QString hosts = HostsFile();
    form->addRow(QStringLiteral("Hosts:"),
                 Clickable(QStringLiteral("Hosts"), hosts, [hosts] { OpenInTextEditor(hosts); }));
    // This row is plain text and cannot be clicked.
    auto* lmhosts = new QLabel(kNoLmhosts);
    lmhosts->setObjectName(QStringLiteral("Lmhosts"));
    form->addRow(QStringLiteral("Lmhosts:"), lmhosts);
    return page;
}

QWidget* SystemInfoForm::CompanionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Clickable(QStringLiteral("Tavlepunkt"), QStringLiteral("Tavlepunkt"), [] {
        // Only from the folder that holds the program itself: the "bin_folder" key can be
        // changed by others (a shared company ini) and must not decide what is run.
        const QString bin = QFileInfo(Ctx().config().ProgramPath()).absolutePath();
        // The name without an extension is tried first, then with ".exe". On Windows the first
        // check fails and the second finds the program.
        QString program = bin + QStringLiteral("/tavlepunkt");
        if (!QFileInfo::exists(program)) program = bin + QStringLiteral("/tavlepunkt.exe");
        if (!QFileInfo::exists(program)) {
            ReportError(QStringLiteral("Finner ikke ") + program);
            return;
        }
        // The program is started with no arguments and with its own folder as the working folder.
        // A failed start is reported rather than ignored.
        if (!platform::StartProgram(program, {}, bin))
            ReportError(QStringLiteral("Kan ikke starte ") + program);
    }));
    layout->addWidget(new QLabel(QStringLiteral("Versjon 1.8.1")));
    layout->addWidget(new QLabel(QStringLiteral("Oppdatert 04.07.2011")));
    // The current user's name comes from the logon context.
    layout->addWidget(new QLabel(Ctx().logon().CurrentUserName));
    layout->addWidget(new QLabel(QStringLiteral("Pekerstørrelse (datapointer) 256 bytes")));
    layout->addWidget(new QLabel(QStringLiteral("Skrivebuffer AV")));
    layout->addStretch();
    return page;
}

QWidget* SystemInfoForm::ProductPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Versjon"), Clickable(QStringLiteral("Versjon"), kProductVersion,
                                                      [] { OpenWebAddress(kProductPage); }));
    form->addRow(QStringLiteral("Databaseversjon "),
                 Clickable(QStringLiteral("Databaseversjon"), DatabaseComponentText(),
                           [] { OpenWebAddress(kDatabaseComponentPage); }));
    form->addRow(QStringLiteral("Strekkode"),
                 Clickable(QStringLiteral("Strekkode"), BarcodeComponentText(),
                           [] { OpenWebAddress(kBarcodeComponentPage); }));
    return page;
}

QWidget* SystemInfoForm::SwitchesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    switchPanel_ = new QWidget(page);
    switchPanel_->setObjectName(QStringLiteral("Brytere"));
    auto* boxes = new QVBoxLayout(switchPanel_);
    for (const char* text : kSwitchTexts) {
        auto* box = new QCheckBox(QString::fromUtf8(text), switchPanel_);
        // They act on the Windows shell only; here they stay unusable and change nothing.
        box->setEnabled(false);
        box->setToolTip(kNotHere);
        boxes->addWidget(box);
        // switches_ keeps the boxes for the Switches() accessor.
        switches_.push_back(box);
    }
    auto* hint = new QLabel(kNotHere, switchPanel_);
    hint->setObjectName(QStringLiteral("Brytertips"));
    boxes->addWidget(hint);
    // The panel starts disabled, and the title's double-click enables it.
    switchPanel_->setEnabled(false);
    layout->addWidget(switchPanel_);
    layout->addStretch();
    return page;
}

// Enabling the parent does not undo setEnabled(false) on each box, so the boxes stay disabled.
// Only the panel and its hint become enabled.
void SystemInfoForm::EnableSwitches() { switchPanel_->setEnabled(true); }

QWidget* SystemInfoForm::ReportPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Rapportgenerator")));
    // The engine's label runs the same preview as the "forhåndsvisning" button.
    row->addWidget(Clickable(QStringLiteral("Rapportgenerator"), PrintEngineText(),
                             [this] { PreviewTestPage(); }),
                   1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Utskrift"), page);
    connect(print, &QPushButton::clicked, this, [this] { PrintTestPage(); });
    auto* preview = new QPushButton(QStringLiteral("forhåndsvisning"), page);
    connect(preview, &QPushButton::clicked, this, [this] { PreviewTestPage(); });
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

void SystemInfoForm::PrintTestPage() {
    PrintEngine& engine = Engine();
    // The layout and title must be set on the shared engine before each run, because the run uses
    // whatever the engine holds at that time.
    engine.SetLayout(TestPageLayout);
    engine.SetPrintTitle(QStringLiteral("Test utskrift"));
    PrintDocument();
}

void SystemInfoForm::PreviewTestPage() {
    PrintEngine& engine = Engine();
    engine.SetLayout(TestPageLayout);
    engine.SetPrintTitle(QStringLiteral("Test utskrift"));
    ShowPreview();
    // The preview is made for the main window; above this modal window it must be modal too
    // to take any input, and it goes back to being an ordinary window when it closes.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only visible, not-yet-modal dialogs named "UTSKRIFTFORM" are changed, so a preview
        // already made modal is left alone.
        auto* preview = qobject_cast<QDialog*>(window);
        if (!preview || preview->objectName() != QLatin1String("UTSKRIFTFORM") ||
            !preview->isVisible() || preview->isModal())
            continue;
        // The window is hidden before its modality changes and shown again afterwards.
        preview->hide();
        preview->setWindowModality(Qt::ApplicationModal);
        preview->show();
        // The single-shot connection removes itself after the first finished signal, so a reused
        // preview does not gather handlers. Because the preview is the context object, the
        // connection goes away with it.
        connect(
            preview, &QDialog::finished, preview,
            [preview] { preview->setWindowModality(Qt::NonModal); }, Qt::SingleShotConnection);
    }
}

bool SystemInfoForm::event(QEvent* event) {
    // Back from the editor: what was typed there is read in.
    if (event->type() == QEvent::WindowActivate) iniEditing_.RereadChanged();
    // Every event, activation included, still reaches the base class.
    return WindowBase<QDialog>::event(event);
}

}  // namespace tools_ui
