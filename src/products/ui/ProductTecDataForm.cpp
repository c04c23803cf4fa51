/*
 * The technical-data window edits the product table's current row without adding or deleting rows,
 * and its "Dokumenter" command opens the document list filtered by the row's id. Three chooser
 * buttons fill the picture, drawing and folder columns through the field's own edit, so the change
 * goes through the same path as typing. A hidden preview label under the fields is refreshed by
 * UpdatePicture on scroll, cancel, edits of the picture text and each program-caused show. Saving
 * runs the product's save rules with the field captions.
 */
#include "products/ui/ProductTecDataForm.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/WindowRegistry.h"
#include "products/ProductRules.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/FieldGrid.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

const QString kWindowName = QStringLiteral("ProductTecDataForm");

// Read at each call, so a changed DOC_LOCAL setting applies at the next chooser.
QString DocumentFolder() { return Ctx().config().ReadIniString(QStringLiteral("DOC_LOCAL")); }

}  // namespace

ProductTecDataForm::ProductTecDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Teknisk produktinformasjon"),
                       DM().ProductTable(), parent) {
    // This window edits the row; new rows and deleting belong to the product window.
    LeaveOutCommand(Command(QStringLiteral("Ny")));
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    QAction* documents = commands().Add(QStringLiteral("Dokumenter"), [this] {
        // An inactive or empty table opens nothing; for id 42 the list gets the condition
        // "document.productid=42".
        if (dataset().IsActive() && !dataset().IsEmpty())
            ShowWindow(
                QStringLiteral("DocumentListForm"),
                QStringLiteral("document.productid=") + dataset().AsString(QStringLiteral("id")));
    });
    AddToolButton(documents);

    auto* panel = new QWidget(this);
    FieldGrid fields(panel);
    // Each chooser is a small "..." button with the given object name and tip, wired to `run`; the
    // reference capture is only used while the constructor runs.
    auto chooser = [&](const char* name, const QString& tip, auto run) {
        QToolButton* b = SmallButton(QLatin1String(name), QStringLiteral("..."), tip, panel);
        connect(b, &QToolButton::clicked, this, run);
        return b;
    };
    fields.Add(
        QStringLiteral("Bildefil:"), TextEdit(QStringLiteral("picture"), panel),
        chooser("pictureButton", QStringLiteral("Velg bildefil"), [this] { ChoosePicture(); }));
    fields.Add(
        QStringLiteral("Tegningsfil:"), TextEdit(QStringLiteral("drawing"), panel),
        chooser("drawingButton", QStringLiteral("Velg tegningsfil"), [this] { ChooseDrawing(); }));
    fields.Add(
        QStringLiteral("Mappe:"), TextEdit(QStringLiteral("folder"), panel),
        chooser("folderButton", QStringLiteral("Valg mappe"), [this] { ChooseProductFolder(); }));
    fields.Add(QStringLiteral("Høyde:"), NumberEdit(QStringLiteral("height"), panel, false));
    fields.Add(QStringLiteral("Bredde:"), NumberEdit(QStringLiteral("width"), panel, false));
    fields.Add(QStringLiteral("Dybde:"), NumberEdit(QStringLiteral("deepth"), panel, false));
    fields.Add(QStringLiteral("Volum:"), NumberEdit(QStringLiteral("volume"), panel));
    fields.Add(QStringLiteral("Vekt:"), NumberEdit(QStringLiteral("weight"), panel));
    fields.Add(QStringLiteral("Standard:"), TextEdit(QStringLiteral("standard"), panel));
    fields.Add(QStringLiteral("Systemkrav:"), TextEdit(QStringLiteral("requirement"), panel));
    // The label stays hidden until UpdatePicture loads an image, so a row without a picture takes
    // no space.
    picture_ = new QLabel(panel);
    picture_->setObjectName(QStringLiteral("pictureView"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->hide();
    fields.AddWide(picture_);
    fields.EndWithStretch();
    column()->addWidget(panel, 1);
    resize(520, 380);

    SetContextMenu(
        {Command(QStringLiteral("Lagre")), Command(QStringLiteral("Avbryt")), documents});

    // Scrolling to another row or cancelling an edit brings back a different stored picture path,
    // so the preview is rebuilt; the two subscriptions are held in subscriptions_ with the window.
    auto changed = [this](Dataset&) { UpdatePicture(); };
    subscriptions_.Keep(dataset().AfterScroll().Add(changed), dataset().AfterCancel().Add(changed));
    // Typing or choosing a new path triggers a refresh before the row is saved.
    connect(Field<DbLineEdit>(QStringLiteral("picture")), &QLineEdit::textChanged, this,
            [this] { UpdatePicture(); });

    RegisterByName();
}

ProductTecDataForm::~ProductTecDataForm() = default;

bool ProductTecDataForm::SaveRecord() {
    return SaveProduct(DM().ProductTable(), CaptionsOfFields());
}

void ProductTecDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Events from the window system skip the table check and the refresh; only shows the program
    // causes do them.
    if (event->spontaneous()) return;
    Table& t = DM().ProductTable();
    if (!t.IsActive()) DM().OpenTableWithRights(t, false, false);
    // UpdatePicture loads nothing while the window is hidden, so the first real preview comes from
    // here.
    UpdatePicture();
}

// The chosen file is stored as the chooser gives it; the web-mapped form of the documents
// archive replaces it when the archive's folder mapping exists.
bool ProductTecDataForm::ChooseFile(const QString& column, const QString& title,
                                    const QString& filter) {
    auto* edit = Field<DbLineEdit>(column);
    // A missing field or one whose link cannot change returns false before any dialog opens.
    if (!edit || !edit->link().CanChange()) return false;
    const QString file = ChooseOpenFile(title, DocumentFolder(), filter);
    // An empty result, such as a cancelled dialog, leaves the column as it was.
    if (file.isEmpty()) return false;
    // The result is whatever the edit reports for accepting the text.
    return edit->SetUserText(file);
}

bool ProductTecDataForm::ChoosePicture() {
    return ChooseFile(QStringLiteral("picture"), QStringLiteral("Bildefil"),
                      QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle filer (*)"));
}

bool ProductTecDataForm::ChooseDrawing() {
    return ChooseFile(QStringLiteral("drawing"), QStringLiteral("Tegningsfil"),
                      QStringLiteral("Alle filer (*)"));
}

bool ProductTecDataForm::ChooseProductFolder() {
    auto* edit = Field<DbLineEdit>(QStringLiteral("folder"));
    if (!edit || !edit->link().CanChange()) return false;
    const QString current = dataset().AsString(QStringLiteral("folder"));
    // The dialog starts in the row's own folder, or in DOC_LOCAL when the row has none.
    const QString start = current.isEmpty() ? DocumentFolder() : current;
    // The Prompter itself, which tells a cancel from a choice.
    QString folder = Ctx().prompter().ChooseFolder(QStringLiteral("Valg mappe"), start);
    if (folder.isEmpty()) return false;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\')) folder.chop(1);
    // Trailing separators are stripped and exactly one backslash is added: "C:/docs/p1/" and
    // "C:/docs/p1\\" both become "C:/docs/p1\".
    return edit->SetUserText(folder + QLatin1Char('\\'));
}

void ProductTecDataForm::UpdatePicture() {
    const Dataset& d = dataset();
    const QString file = d.IsActive() ? d.AsString(QStringLiteral("picture")).trimmed() : QString();
    QPixmap pixmap;
    // Loading needs all four: the window shown, a non-blank path, DOC_URL_USEIMAGES on and an
    // existing regular file.
    if (isVisible() && !file.isEmpty() &&
        Ctx().config().ReadIniBool(QStringLiteral("DOC_URL_USEIMAGES")) && QFileInfo(file).isFile())
        pixmap.load(file);
    // A skipped or failed load both leave a null pixmap, which clears and hides the label.
    if (pixmap.isNull()) {
        picture_->clear();
        picture_->hide();
        return;
    }
    // Fits within 320×200 keeping proportions: an 800×400 image becomes 320×160.
    picture_->setPixmap(
        pixmap.scaled(QSize(320, 200), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture_->show();
}

}  // namespace products_ui
