#pragma once

#include <QString>

#include "ui/RecordWindow.h"

class QLabel;

namespace assets_ui {

// The certificate window ("Seritfikatdata") on the current row of the data module's
// CertificateTable: number, type (with the suggestions), class, holder, company, issuer, the
// three dates, the sum, the note and the picture file, shown beside its field and chosen with
// "...". Shown by name: "CertificateDataForm".
class CertificateDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit CertificateDataForm(QWidget* parent = nullptr);

    void ShowRecord();
    // "..." beside "Bildefil:": a picture file chosen with the file dialog.
    void ChoosePicture();
    QLabel* picture() const { return picture_; }

  protected:
    QString CaptionText() const override;

  private:
    void ShowPicture(const QString& path);

    QLabel* picture_;
};

// A picture file's full path: a path without folder is looked for in the "images" folder.
QString CertificatePicturePath(const QString& typed);

}  // namespace assets_ui
