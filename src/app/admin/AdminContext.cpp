#include "app/admin/AdminContext.h"

#include "frame/Prompter.h"

using namespace frame;

namespace admin {

namespace {

// Nobody sits at the admin tool: questions take their defaults, messages go to the errors.
class AdminPrompter : public Prompter {
  public:
    explicit AdminPrompter(AdminIo& io) : io_(io) {}
    void ShowMessage(const QString& caption, const QString& text) override {
        io_.err << caption << ": " << text << '\n';
    }
    bool AskYesNo(const QString&, bool defaultYes) override { return defaultYes; }
    int AskChoice(const Choice& choice) override { return choice.escapeButton; }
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
    context_.logon().CurrentUserId = userId;
}

}  // namespace admin
