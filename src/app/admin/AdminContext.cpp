/*
 * Lets the program's rules run without a user: AdminPrompter answers every Prompter question on
 * its own and sends messages to the error stream. AdminContext builds the application context
 * around that prompter with the given user id logged on. OpenWorkstationCompany then opens the
 * company ini, connects the data module, and only after a successful connection marks the logon as
 * admin mode and connected.
 */
#include "app/admin/AdminContext.h"

#include "app/admin/AdminDatabase.h"
#include "app/admin/DemoSettings.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;

namespace admin {

namespace {

// Nobody sits at the admin tool: questions take their defaults, messages go to the errors.
class AdminPrompter : public Prompter {
  public:
    explicit AdminPrompter(AdminIo& io) : io_(io) {}
    void ShowMessage(const QString& caption, const QString& text) override {
        // Written as one "caption: text" line on err, so messages do not mix with a command's
        // results on out.
        io_.err << caption << ": " << text << '\n';
    }
    // Yes/no takes its default, and a choice takes its escape button, the answer a cancel would
    // give.
    bool AskYesNo(const QString&, bool defaultYes) override { return defaultYes; }
    int AskChoice(const Choice& choice) override { return choice.escapeButton; }
    // Input and the file and folder choosers all answer as if cancelled: no value, or an empty
    // path.
    std::optional<QString> AskInput(const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    QString ChooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }

  private:
    AdminIo& io_;
};

}  // namespace

AdminContext::AdminContext(AdminIo& io, int userId)
    : context_(std::make_unique<AdminPrompter>(io)) {
    // The id the rules see as the logged-on user.
    context_.logon().CurrentUserId = userId;
}

Status AdminContext::OpenWorkstationCompany(const AdminOptions& options, AdminIo& io) {
    // Opened before connecting, so the ini is open even when the connection fails.
    context_.config().OpenCompanyIni(DemoCompanyIniPath());
    // false: the database must already exist; a missing one yields the message
    // ConnectAdminDatabase gives.
    if (Status connected = ConnectAdminDatabase(options, false, dataModule_.connection(), io);
        !connected)
        return connected;
    context_.logon().AdminMode = true;
    context_.logon().ConnectState = 1;
    return {};
}

}  // namespace admin
