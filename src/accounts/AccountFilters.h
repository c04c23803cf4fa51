#pragma once

#include <QString>
#include <array>
#include <optional>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace accounts {

// The VAT treatments of an account ("Konto-kode:"), in the order the window offers them.
struct AccountVatType {
    const char* caption;
    int vattype;
};
inline constexpr std::array<AccountVatType, 4> AccountVatTypes = {{
    {"Ingen behandling", 0},
    {"Fradrag inngående avgift", 1},
    {"Utgående avgift", 4},
    {"Særbehandling inngående avgift", 3},
}};

// "Filtrer etter ..." of the account list: the account's name or note containing the text
// ("%" and "_" stay wildcards); nothing for an empty text.
std::optional<QString> AccountSearchFilter(const QString& text, const db::Connection& connection);

// Sets the condition on DM().AccountTable() ("" shows every account), saving an account being
// edited first and opening the table with the user's rights when it is closed. A statement the
// server refuses is shown, so that the list is never silently empty.
bool SetAccountListFilter(const QString& condition);
// "Filtrer etter ...": asks "Søk etter:" and filters with a non-empty answer.
bool SearchAccountsCommand();

// "Overfør summer til forrige år": every account the list shows takes its sum as last year's
// sum; the list is read again.
frame::Status TransferSumsToLastYear();

}  // namespace accounts
