// The certificate window.
#include "assets/ui/CertificateDataForm.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "assets/CertificateRules.h"
#include "data/DataModule.h"
#include "frame/Folders.h"
#include "frame/Prompter.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace assets;

namespace assets_ui {

namespace {
// Must stay equal to the name CertificateListForm passes to ShowWindow to open this window.
const QString kWindowName = QStringLiteral("CertificateDataForm");
// Fixed size of the picture label. ShowPicture scales images to 8 pixels less each way (212 x 212)
// so they fit inside the label's frame.
const QSize kPictureSize(220, 220);
}  // namespace

// Example: "cert.png" becomes "cert.png" inside the images folder, and an absolute path is
// returned unchanged. An empty entry stays empty, which ShowPicture shows as "Ingen bilde".
QString CertificatePicturePath(const QString& typed) {
    if (typed.isEmpty()) return QString();
    const QFileInfo file(typed);
    if (file.isAbsolute()) return typed;
    return QDir(sevrantepath(QStringLiteral("images"))).filePath(typed);
}

CertificateDataForm::CertificateDataForm(QWidget* parent)
    : RecordWindowBase(kWindowName, QStringLiteral("Seritfikatdata"), DM().CertificateTable(),
                       parent) {
    SetOnlyPos(true);
    LeaveOutCommand(Command(QStringLiteral("Slett")));

    auto* basic = new QWidget(this);
    auto* form = new QFormLayout(basic);
    form->addRow(QStringLiteral("Nummer:"), TextEdit(QStringLiteral("certkey"), basic));
    auto* type = new DbTextCombo(&dataset(), QStringLiteral("certtype"), true, basic);
    type->setObjectName(QStringLiteral("certtype"));
    type->SetEntries(CertificateTypes());
    form->addRow(QStringLiteral("Type:"), type);
    form->addRow(QStringLiteral("Klasse:"), TextEdit(QStringLiteral("certclass"), basic));
    // The owner is picked from the users lookup showing realname; company and issuer both pick
    // from the companies lookup showing companyname.
    form->addRow(QStringLiteral("Eier:"),
                 LookupCombo(QStringLiteral("certowner"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("realname"), basic));
    form->addRow(QStringLiteral("Firma:"),
                 LookupCombo(QStringLiteral("certcompany"), DM().LookupQuery(Lookup::Companies),
                             QStringLiteral("companyname"), basic));
    form->addRow(QStringLiteral("Utsteder:"),
                 LookupCombo(QStringLiteral("certifier"), DM().LookupQuery(Lookup::Companies),
                             QStringLiteral("companyname"), basic));
    form->addRow(QStringLiteral("Første dato:"), DateEdit(QStringLiteral("date_new"), basic));
    form->addRow(QStringLiteral("Utstedelsedato:"),
                 DateEdit(QStringLiteral("date_renewed"), basic));
    form->addRow(QStringLiteral("Gyldighetsdato:"), DateEdit(QStringLiteral("date_expire"), basic));
    form->addRow(QStringLiteral("Sum:"), NumberEdit(QStringLiteral("sum"), basic));
    // The picture field and its "..." button share one form row, and the field's text drives the
    // preview beside the form.
    DbLineEdit* pictureFile = TextEdit(QStringLiteral("picture"), basic);
    QToolButton* choose = SmallButton(QStringLiteral("choosePicture"), QStringLiteral("..."),
                                      QStringLiteral("Velg bildefil"), basic);
    form->addRow(QStringLiteral("Bildefil:"), FieldWithButton(pictureFile, choose));

    picture_ = new QLabel(basic);
    picture_->setObjectName(QStringLiteral("pictureView"));
    picture_->setFixedSize(kPictureSize);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(basic, 1);
    row->addWidget(picture_, 0, Qt::AlignTop);

    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), this);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(80);
    SetPanels({top, notes});
    resize(700, sizeHint().height());

    // Each change of the field's text redraws the preview.
    connect(pictureFile, &QLineEdit::textChanged, this, &CertificateDataForm::ShowPicture);
    connect(choose, &QToolButton::clicked, this, &CertificateDataForm::ChoosePicture);
    // Starts the label on "Ingen bilde" before any text has been reported.
    ShowPicture(QString());
    // A show by name ignores its argument and only brings up the window on the current row.
    RegisterByName([this](const QString&) { ShowRecord(); });
}

QString CertificateDataForm::CaptionText() const { return QStringLiteral("Seritfikatdata"); }

void CertificateDataForm::ShowRecord() {
    Table& certificates = DM().CertificateTable();
    // The table is opened with the user's rights only when it is not open yet. If opening fails,
    // the window stays hidden.
    if (!certificates.IsActive() && !DM().OpenTableWithRights(certificates, false, false)) return;
    show();
    raise();
    activateWindow();
}

void CertificateDataForm::ChoosePicture() {
    auto* field = Field<DbLineEdit>(QStringLiteral("picture"));
    // The dialog starts in the folder of the current picture, whether or not that file exists, or
    // in the images folder when the field is empty.
    const QString current = CertificatePicturePath(field->text());
    const QString start = current.isEmpty() ? sevrantepath(QStringLiteral("images"))
                                            : QFileInfo(current).absolutePath();
    const QString path =
        ChooseOpenFile(QStringLiteral("Velg bildefil"), start,
                       QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle filer (*)"));
    // A cancelled dialog gives an empty path and leaves the field as it was.
    if (path.isEmpty()) return;
    field->SetUserText(path);
}

void CertificateDataForm::ShowPicture(const QString& typed) {
    const QString path = CertificatePicturePath(typed);
    // A file that is missing or is not a readable image gives a null pixmap, just as an empty
    // field does. The message tells the two cases apart by whether any text was typed.
    const QPixmap pixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (pixmap.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(typed.isEmpty() ? QStringLiteral("Ingen bilde")
                                          : QStringLiteral("Finner ikke bildet"));
        return;
    }
    // KeepAspectRatio fits the image in 212 x 212: a 400 x 200 image becomes 212 x 106, and a 100
    // x 50 one is enlarged to the same size.
    picture_->setPixmap(
        pixmap.scaled(kPictureSize - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace assets_ui
