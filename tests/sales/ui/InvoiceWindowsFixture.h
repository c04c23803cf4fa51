#pragma once
// The invoice windows' tests: the order windows' fixture with the accounts' rules, the posting
// settings, an entry window stand-in and invoices written straight to the server.
#include <QAction>
#include <QApplication>
#include <QString>
#include <QStringList>

#include "OrderWindowsFixture.h"
#include "accounts/AccountsModule.h"
#include "frame/WindowRegistry.h"

class InvoiceWindowsFixture : public OrderWindowsFixture {
  protected:
    InvoiceWindowsFixture() {
        for (const auto& [key, account] : {std::pair{"PosteringKontoFaktura", "3000"},
                                           {"PosteringKontoFordring", "1500"},
                                           {"PosteringKontoBank", "1920"}})
            ctx_.config().WriteKey("STANDARD", key, account);
        // The entry window comes with the accounts' windows: what it is asked to show.
        frame::RegisterWindow(QStringLiteral("EntriesDataForm"), this,
                              [this](const QString& id) { entriesShown_ << id; });
    }
    ~InvoiceWindowsFixture() override {
        frame::UnregisterWindow(QStringLiteral("EntriesDataForm"), this);
    }

    Table& Invoices() { return dm_.InvoiceTable(); }

    // An invoice with its number, status and further columns (", col" and ", value" texts);
    // its id.
    int AddInvoiceWith(const QString& number, const QString& status, const QString& columns = {},
                       const QString& values = {}) {
        Exec("INSERT INTO invoice (ordernumber, status, orderdate" + columns + ") VALUES (" +
             dm_.connection().Quote(number) + ", " + dm_.connection().Quote(status) +
             ", '2026-01-10'" + values + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM invoice"));
    }
    std::string InvoiceColumn(int id, const std::string& column) const {
        return db_.Scalar("SELECT " + column + " FROM invoice WHERE id=" + std::to_string(id));
    }
    // The entries, in number order: "from/to/sum/vatsum/vatcode" each.
    std::string Entries(const std::string& condition = "1") const {
        return db_.Scalar(
            "SELECT GROUP_CONCAT(CONCAT_WS('/', from_account, to_account, sum, vatsum, vatcode) "
            "ORDER BY entryno SEPARATOR ' | ') FROM entries WHERE " +
            condition);
    }

    // Runs a window's command by its menu or button text.
    template <class Window>
    static void Trigger(Window& window, const char* command) {
        QAction* action = window.Command(QString::fromUtf8(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    template <class Window>
    static Window* Shown(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<Window*>(w);
        return nullptr;
    }

    accounts::AccountsModule accounts_{dm_};
    QStringList entriesShown_;
};
