// "Send på epost" of every document window: the contact's address, the subject of its kind
// and the document's PDF handed to SendMail; and the road of an invoice's PDF through the
// send window to a loopback SMTP server over STARTTLS with log-on.
#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <memory>

#include "InvoiceWindowsFixture.h"
#include "SmtpTestServer.h"
#include "mail/MailSettings.h"
#include "mail/SendMail.h"
#include "mail/ui/SendSMTPForm.h"
#include "sales/Ehf.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/OfferDataForm.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/PODataForm.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace mail;
using namespace sales_ui;

namespace {

// Adds a company, a contact with an email and one document numbered 77 in each document table,
// then captures every outgoing mail instead of sending it.
class DocumentMailTest : public InvoiceWindowsFixture {
  protected:
    void SetUp() override {
        const int company = AddCompany("Nordlys Elektro AS");
        // The address is stored with spaces around it; the tests expect it trimmed in the mail.
        Exec("INSERT INTO contact (realname, companyid, email) VALUES ('Per Hansen', " +
             QString::number(company) + ", ' per@nordlys.no ')");
        contact_ = Scalar("SELECT MAX(id) FROM contact");
        // Each table gets its own starting status, the same company and contact, and VAT code and
        // price lock 0.
        for (const auto& [table, status] : {std::pair{"orders", "Ikke startet"},
                                            {"offer", "Ikke utsendt"},
                                            {"invoice", "Ikke fakturert"},
                                            {"po", "Ikke bestilt"}})
            Exec(QString("INSERT INTO ") + table +
                 " (ordernumber, status, companyid, external_contact, vatcode, pricelock) VALUES "
                 "('77', '" +
                 status + "', " + QString::number(company) + ", " +
                 QString::fromStdString(contact_) + ", 0, 0)");
        ASSERT_TRUE(dm_.OpenLookups());
        // Every mail the windows hand to SendMail lands in sent_ until TearDown removes the hook.
        SetSendWindow(this, [this](const OutgoingMail& m) { sent_.push_back(m); });
    }
    void TearDown() override { RemoveSendWindow(this); }

    // Document PDFs are looked for in the home's pdf folder; the trailing slash lets a file name
    // be appended directly.
    QString PdfFolder() const { return home_.Path(QStringLiteral("pdf")) + QLatin1Char('/'); }
    void WritePdf(const QString& name, const QByteArray& content) {
        TempHome::Write(PdfFolder() + name, content);
    }

    std::string contact_;
    std::vector<OutgoingMail> sent_;
};

TEST_F(DocumentMailTest, EachDocumentSendsItsPdfToItsContact) {
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<DocumentWindowBase>()> make;
        Table* table;
        QString pdf;
        QString subject;
        bool enabledWithoutPdf;
    };
    // The PDF name is the kind's letter plus the document number. Only the offer's send command is
    // enabled before its PDF exists.
    const std::vector<Case> cases = {
        {"order", [] { return std::make_unique<OrderDataForm>(); }, &dm_.OrderTable(), "O77.PDF",
         "Ordre 77", false},
        {"offer", [] { return std::make_unique<OfferDataForm>(); }, &dm_.OfferTable(), "T77.PDF",
         "Tilbud 77", true},
        {"invoice", [] { return std::make_unique<InvoiceDataForm>(); }, &dm_.InvoiceTable(),
         "F77.PDF", "Faktura 77", false},
        {"purchase order", [] { return std::make_unique<PODataForm>(); }, &dm_.POTable(), "B77.PDF",
         "Bestilling 77", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sent_.clear();
        ASSERT_TRUE(dm_.OpenTableWithRights(*c.table, true, false));
        auto window = c.make();
        window->show();
        QAction* send = window->Command(QStringLiteral("Send på epost"));
        ASSERT_NE(send, nullptr);
        // The enabled state is checked before any PDF is written.
        EXPECT_EQ(send->isEnabled(), c.enabledWithoutPdf);
        send->trigger();
        if (c.enabledWithoutPdf) {
            // Without its PDF the message goes without an attachment.
            ASSERT_EQ(sent_.size(), 1u);
            EXPECT_TRUE(sent_[0].attachments.isEmpty());
            sent_.clear();
        }
        // For the other kinds the command is disabled, so trigger sends nothing.
        EXPECT_TRUE(sent_.empty());

        WritePdf(c.pdf, "%PDF");
        // Refreshing makes the window see the new PDF and enable the command.
        window->Command(QStringLiteral("Oppdater"))->trigger();
        EXPECT_TRUE(send->isEnabled());
        send->trigger();
        ASSERT_EQ(sent_.size(), 1u);
        EXPECT_EQ(sent_[0].to, "per@nordlys.no");
        EXPECT_EQ(sent_[0].subject, c.subject);
        // The body is empty and the only attachment is the PDF's full path.
        EXPECT_TRUE(sent_[0].body.isEmpty());
        EXPECT_EQ(sent_[0].attachments, QStringList{PdfFolder() + c.pdf});
        window->hide();
    }
    // No message was shown to the user along the way.
    EXPECT_EQ(Messages(), QStringList{});
}

// The invoice carries its PDF and its saved EHF.
TEST_F(DocumentMailTest, TheInvoicePdfAndEhfArriveOverStartTlsWithLogOn) {
    // The server demands STARTTLS before anything else, and a log-on with this user and password.
    SmtpTestServer peer({"--tls", "starttls", "--require-tls", "--auth", "kari:fakturapassord"});
    // The client trusts the server's own certificate through this CA file.
    home_.Set("VARLOKKEN_SMTP_CA_FILE", peer.CaFile());
    MailSettings s;
    s.personalEmail = QStringLiteral("faktura@firma.no");
    s.emailName = QStringLiteral("Firma AS – faktura");
    s.serverName = peer.Address();
    s.logon = SmtpLogon::Simple;
    s.serverUser = QStringLiteral("kari");
    s.serverPassword = QStringLiteral("fakturapassord");
    WriteMailSettings(ctx_.config(), s);
    // A 300 KiB body of varying bytes that starts with a zero byte, so the byte-for-byte check
    // below catches any change in encoding or length.
    QByteArray pdf(300 * 1024, '\0');
    for (int i = 0; i < pdf.size(); ++i)
        pdf[i] = static_cast<char>((static_cast<qint64>(i) * 7919) % 251);
    WritePdf(QStringLiteral("F77.PDF"), pdf);
    // The EHF as the EHF window's "Lagre" leaves it.
    ctx_.config().SetFolderPath(QStringLiteral("export\\xml"),
                                home_.Path(QStringLiteral("xml")) + '/');
    const QByteArray ehf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Invoice>æøå</Invoice>\n";
    // The EHF is written where EhfFilePath puts it once the export folder is set. Its non-ASCII
    // letters check that the bytes arrive as written.
    TempHome::Write(sales::EhfFilePath(QStringLiteral("77")), ehf);

    // The send window as the program shows it, sending at once.
    mail_ui::SendSMTPForm form;
    // The capturing hook is replaced with one that fills, shows and sends through the real send
    // window.
    RemoveSendWindow(this);
    SetSendWindow(this, [&form](const OutgoingMail& m) {
        form.Fill(m);
        form.show();
        form.Send();
    });
    ASSERT_TRUE(dm_.OpenTableWithRights(Invoices(), true, false));
    InvoiceDataForm window;
    window.show();
    window.Command(QStringLiteral("Send på epost"))->trigger();

    // The send window is hidden again after a successful send.
    EXPECT_FALSE(form.isVisible());
    // The server's report of the first message, as JSON. If it is empty, nothing arrived, and the
    // messages shown to the user are printed to explain why.
    const QJsonObject got = peer.Received(1);
    ASSERT_FALSE(got.isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["login"].toString(), "kari");
    EXPECT_EQ(got["rcpt_tos"].toArray(), QJsonArray{"per@nordlys.no"});
    // The sender is the configured name followed by the address in angle brackets.
    EXPECT_EQ(got["from"].toString(), "Firma AS – faktura <faktura@firma.no>");
    EXPECT_EQ(got["subject"].toString(), "Faktura 77");
    const QJsonArray files = got["attachments"].toArray();
    // The PDF comes first with its PDF type, then the EHF named after the invoice number with an
    // xml extension.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]["filename"].toString(), "F77.PDF");
    EXPECT_EQ(files[0]["content_type"].toString(), "application/pdf");
    EXPECT_EQ(SmtpTestServer::ReadFile(files[0]["file"].toString()), pdf);
    EXPECT_EQ(files[1]["filename"].toString(), "F77.xml");
    EXPECT_EQ(SmtpTestServer::ReadFile(files[1]["file"].toString()), ehf);
    // The recipient is remembered as the last address used.
    EXPECT_EQ(ReadLastEmailAddress(ctx_.config()), "per@nordlys.no");
    window.hide();
}

}  // namespace
