#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"
#include "sales/DocumentLock.h"
#include "ui/RecordWindow.h"

class QAction;
class QKeySequence;
class QMenu;
class QVBoxLayout;

namespace sales_ui {

class DocumentHeaderPanels;
class DocumentTotalsPanel;
class ItemsButtonsFram;
class LineGrid;
class LineMenu;

// The window every sales document shares: the document's header record over its table
// (crm::DocumentTableOf(kind)) in the panels the document lays out, and below them the item
// frame, the grid of the document's lines over DM().ItemsQuery() with the shared line menu,
// and the totals. Showing the window and every move and save show the record the table
// stands on: its id becomes the open document id of its kind, its lines are shown, its
// totals updated, and the lock asked again (sales::LockOf): a locked header has its panels
// disabled and " (skrivebeskyttet)" after the caption, locked lines a read-only grid and
// " (varelinjer skrivebeskyttet)". One document window is shown at a time: showing one closes
// the other (its closing steps run), since they all show their lines in the one line query.
class DocumentWindowBase : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    DocumentWindowBase(const QString& windowName, const QString& title, crm::DocumentKind kind,
                       QWidget* parent = nullptr);
    ~DocumentWindowBase() override;

    crm::DocumentKind kind() const { return kind_; }
    LineGrid* lineGrid() const { return grid_; }
    ItemsButtonsFram* itemFrame() const { return frame_; }
    LineMenu* lineMenu() const { return menu_; }
    DocumentTotalsPanel* totalsPanel() const { return totals_; }
    // The header panels' parent.
    QWidget* headerArea() const { return header_; }
    const sales::DocumentLock& lock() const { return lock_; }

    // Shows the record the document table stands on (what a move and a save end with).
    void ShowDocument();
    // Shows the document being edited again without saving it: its lines as they now stand (a
    // status picked may have changed them), the totals they come to, its fields, caption and
    // commands. Its lock and stored totals stay until it is saved or left.
    void ShowEditedDocument();
    // The open document id of this window's kind (0 when none is shown).
    int OpenId() const;

    // Whether the document table stands on a saved document (not one being inserted).
    bool HasDocument() const;
    // Shows the window on the document its table stands on, or runs its show steps again when
    // it is shown.
    void ShowOnCurrent();
    // "Oppdater": the edited document saved, the table read again (staying on the document).
    bool RefreshDocument();
    // "Hent adresse fra firmaregisteret": the delivery address chosen in the company list.
    bool FetchAddress();
    // "Vis notat": the note window over the document's object_text.
    void ShowNote();
    // "Send på epost": the document mailed (MailDocument); nothing without the PDF.
    void SendByMail();
    // The document to the e-mail address of its contact (external_contact), with the subject
    // "Ordre ", "Tilbud ", "Faktura " or "Bestilling " + ordernumber, no text and the
    // attachments that exist, through mail::SendMail. False without a saved document or
    // when nothing could be started.
    bool MailDocument();
    // The files a mailed document carries: its PDF; the invoice adds its EHF.
    virtual QStringList MailAttachments() const;
    QString MailSubject() const;
    // The e-mail address of the document's contact ("" when it has none).
    QString ContactEmail() const;
    // The document's PDF: the setting "PDF-mappe" + the document's prefix + ordernumber +
    // ".PDF"; "" without a saved document.
    QString PdfPath() const;
    // The header's context menu: the base's commands, then the window's own.
    QMenu* windowMenu() const { return windowMenu_; }

  protected:
    // The header panels, one under the other, with the detail slider over them.
    void SetHeaderPanels(std::vector<QWidget*> panels);
    // What showing a window with header panels begins with: the header's lists loaded, the
    // projects filtered to the active ones ("projectstatus=10"), the document table opened by
    // the user's rights (staying on its document unless one is being edited).
    void PrepareToShow(DocumentHeaderPanels& header);
    // The title of the note window and the prefix of the PDF's name ("Ordrenotat", "O").
    void SetNoteAndPdf(const QString& noteTitle, const QString& pdfPrefix);
    // "Ny" and "Slett" of the header's menu named as the document's ("Ny ordre",
    // "Slett ordre").
    void BuildWindowMenu(const QString& newText, const QString& deleteText);
    // A command of the window in its context menu and, when `button`, on the tool row.
    QAction* AddWindowCommand(const QString& menuText, const QString& buttonText,
                              const QKeySequence& key, std::function<void()> run,
                              bool button = false);
    // A failure with a reason is shown; a declined question or a failure already shown is not.
    static bool Done(const frame::Status& status);

    // Hooks of a document.
    // The read-only rules of the record shown; sales::LockOf(kind) by default.
    virtual sales::DocumentLock DecideLock() const;
    // Whether the item frame shows "Hent timer fra kalender" and "Legg inn timer".
    virtual bool ShowsCalendarButtons() const { return false; }
    // After ShowDocument (the lines, totals and lock are up to date).
    virtual void AfterShowDocument() {}
    // When the window closes: the line and the header being edited saved, then (with a saved
    // document) BeforeCloseDocument and the totals written while it is still the open one, and
    // the open id back to 0.
    virtual void CloseDocument();
    // What a document does on closing before its totals are written (an order delivers).
    virtual void BeforeCloseDocument() {}

    // "Ny": the shown document's totals brought up to date, a new numbered document saved at
    // once (sales::NewDocument) and shown.
    bool InsertRecord() override;

    bool CanLeaveRecord() override;
    void AfterMove() override;
    bool SaveRecord() override;
    QString CaptionText() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void SetOpenId(int id);
    void ApplyLock();

    crm::DocumentKind kind_;
    QWidget* header_;
    QVBoxLayout* headerColumn_;
    ItemsButtonsFram* frame_;
    LineGrid* grid_;
    LineMenu* menu_;
    DocumentTotalsPanel* totals_;
    sales::DocumentLock lock_{};
    QMenu* windowMenu_;
    QString noteTitle_;
    QString pdfPrefix_;
};

}  // namespace sales_ui
