/*
 * Lists the tool's subcommands: each one pairs a name with a one-line summary and a pointer to its
 * run function, which is defined in a file of its own and only declared here. The summaries carry
 * each subcommand's options, such as "--file <fil>". The list is built once, on the first call,
 * and every caller gets the same list by reference.
 */
#include "app/admin/AdminCommand.h"

using namespace frame;
using namespace db;

namespace admin {

// Each declaration must match AdminCommand::run, taking the parsed options and the output streams
// and returning an AdminExit value.
int RunInit(const AdminOptions& options, AdminIo& io);
int RunUpgrade(const AdminOptions& options, AdminIo& io);
int RunLocalServer(const AdminOptions& options, AdminIo& io);
int RunBackup(const AdminOptions& options, AdminIo& io);
int RunRestore(const AdminOptions& options, AdminIo& io);
int RunVerifyBackup(const AdminOptions& options, AdminIo& io);
int RunDemo(const AdminOptions& options, AdminIo& io);
int RunGrants(const AdminOptions& options, AdminIo& io);
int RunPdf(const AdminOptions& options, AdminIo& io);
int RunEhf(const AdminOptions& options, AdminIo& io);
int RunImportPrices(const AdminOptions& options, AdminIo& io);
int RunImportDiscounts(const AdminOptions& options, AdminIo& io);
int RunExportContacts(const AdminOptions& options, AdminIo& io);
int RunImportContacts(const AdminOptions& options, AdminIo& io);

const QList<AdminCommand>& AdminCommands() {
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe.
    static const QList<AdminCommand> commands{
        {"init", "oppretter databasen og tabellene som mangler", RunInit},
        {"upgrade", "bringer en eldre database til dagens tabeller uten å miste rader", RunUpgrade},
        {"backup", "--file <fil> [--table <tabell>]: sikkerhetskopi som SQL-skript", RunBackup},
        {"restore", "--file <fil>: gjenoppretter en sikkerhetskopi, alt eller ingenting",
         RunRestore},
        {"verify-backup", "--file <fil> [--restore-test]: kontrollerer en sikkerhetskopi",
         RunVerifyBackup},
        {"grants",
         "--sync | --check: gir de ansattes brukerkontoer tabellrettighetene deres, "
         "eller viser avvikene",
         RunGrants},
        {"demo",
         "legger inn noen firmaer, kontakter og varer til demonstrasjon (de som finnes står); "
         "oppretter databasen og tabellene når de mangler",
         RunDemo},
        {"pdf",
         "--order | --offer | --invoice | --po <nummer> --file <fil> [--layout <overskrift>]: "
         "dokumentets PDF, som utskrift til skriveren PDF",
         RunPdf},
        {"ehf",
         "--invoice <nummer> --file <fil>: en godkjent fakturas EHF (Peppol BIS Billing 3.0)",
         RunEhf},
        {"import-prices",
         "--file <fil> --vendor <firma-id> [--mode update|add|replace] [--update-text] "
         "[--convert]: leverandørens prisliste inn i vareregisteret",
         RunImportPrices},
        {"import-discounts", "--file <fil>: leverandørens rabattliste inn i vareregisteret",
         RunImportDiscounts},
        {"export-contacts", "--file <fil>: alle kontaktene som vCard 3.0", RunExportContacts},
        {"import-contacts",
         "--file <fil> [--create-companies]: kontaktene i en vCard-fil legges til, "
         "firmaene de nevner opprettes på ønske",
         RunImportContacts},
        {"local-server", "start, stop eller status for arbeidsstasjonens egen databaseserver",
         RunLocalServer},
    };
    return commands;
}

}  // namespace admin
