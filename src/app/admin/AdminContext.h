#pragma once

#include <memory>

#include "app/admin/AdminCommand.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

namespace admin {

// What the program's rules expect around them when the admin tool runs them on its own
// connection: an application context whose questions nobody answers (each gets its default and
// every message goes to the error stream) with the given user logged on, and a data module
// (not connected) for the rules that ask it for a table's name.
class AdminContext {
  public:
    AdminContext(AdminIo& io, int userId);

    frame::AppContext& context() { return context_; }
    // As a document command needs it: this workstation's company ini open (for the
    // letterhead and the company's own data), the data module connected to the database the
    // options name, in administrator mode. A failure is returned.
    frame::Status OpenWorkstationCompany(const AdminOptions& options, AdminIo& io);
    data::DataModule& dataModule() { return dataModule_; }

  private:
    frame::AppContext context_;
    data::DataModule dataModule_;
};

}  // namespace admin
