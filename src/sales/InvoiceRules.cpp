#include "sales/InvoiceRules.h"

#include "data/DataModule.h"
#include "frame/Prompter.h"
#include "sales/InvoiceStatus.h"
#include "sales/LineNegation.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// The rules that act: the newest (a test may hold two modules on one data module).
InvoiceRules* g_current = nullptr;

// The invoice's status and paid flag as stored, or as the row holds them when it is gone.
bool StoredAsPosted(Dataset& invoice) {
    const QueryResult stored =
        invoice.connection().Query(QStringLiteral("SELECT status, payd FROM invoice WHERE id=") +
                                   QString::number(invoice.AsInteger(QStringLiteral("id"))));
    if (!stored || stored.IsEmpty())
        return IsInvoicePosted(invoice.AsString(QStringLiteral("status")),
                               invoice.AsInteger(QStringLiteral("payd")));
    return IsInvoicePosted(stored.Text(0, 0), stored.Text(0, 1).toLongLong());
}

}  // namespace

InvoiceRules::InvoiceRules(DataModule& module) : module_(module), previous_(g_current) {
    g_current = this;
    Table& t = module_.InvoiceTable();
    subscriptions_.Keep(t.BeforeDelete().Add([this](Dataset& d, Veto& veto) {
        if (g_current != this) return;
        if (StoredAsPosted(d)) {
            veto.Refuse(QStringLiteral(
                "Fakturaen er godkjent og bokført og kan ikke slettes. Lag en kreditnota "
                "for å oppheve den."));
            return;
        }
        // A "no" cancels without a message.
        if (module_.ConfirmDelete() && !d.DeleteQuestionAnswered() &&
            !AskYesNo(QStringLiteral("Slette denne fakturaen?"), false))
            veto.Refuse();
    }));
    credit_ = std::make_unique<CreditLines>(module_, crm::DocumentKind::Invoice,
                                            QStringLiteral("Kan ikke angre kreditnota:"));
}

InvoiceRules::~InvoiceRules() {
    subscriptions_.Clear();
    if (g_current == this) g_current = previous_;
}

Status InvoiceRules::MakeCreditNote() { return credit_->Negate(); }

Status InvoiceRules::UndoCreditNote() { return credit_->Undo(); }

bool InvoiceRules::CreditNotePending() const { return credit_->Pending(); }

}  // namespace sales
