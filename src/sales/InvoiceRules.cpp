#include "sales/InvoiceRules.h"

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/DocumentWork.h"
#include "sales/InvoiceStatus.h"
#include "sales/ItemsView.h"
#include "sales/LineNegation.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// The rules that act: the newest (a test may hold two modules on one data module).
InvoiceRules* g_current = nullptr;

QString IdList(const QList<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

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
    subscriptions_.Keep(
        t.BeforeDelete().Add([this](Dataset& d, Veto& veto) {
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
        }),
        t.AfterCancel().Add([this](Dataset&) {
            if (g_current != this || !CreditNotePending()) return;
            if (Status undone = UndoCreditNote(); !undone)
                ReportError(undone.error().In(QStringLiteral("Kan ikke angre kreditnota:")));
        }),
        t.AfterPost().Add([this](Dataset&) {
            if (g_current == this) negated_.clear();
        }));
}

InvoiceRules::~InvoiceRules() {
    subscriptions_.Clear();
    if (g_current == this) g_current = previous_;
}

Status InvoiceRules::Negate(const QString& condition) {
    const Status done =
        InTransaction([&]() -> Status { return NegateLines(module_.connection(), condition); });
    // The lines show what they now hold; the invoice's totals follow when its edit is saved.
    const Table& invoices = module_.InvoiceTable();
    if (invoices.IsActive() && !invoices.IsEmpty())
        ShowDocumentLines(crm::DocumentKind::Invoice,
                          static_cast<int>(invoices.AsInteger(QStringLiteral("id"))));
    return done;
}

Status InvoiceRules::MakeCreditNote() {
    Table& invoices = module_.InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty() || invoices.State() == DatasetState::Insert)
        return Error{QStringLiteral("Ingen faktura er valgt"), 0, QString()};
    if (!invoices.IsEditing())
        if (Status edited = invoices.Edit(); !edited) return edited;
    const QueryResult lines = module_.connection().Query(
        QStringLiteral("SELECT id FROM items WHERE itemcount>0 AND invoiceid=") +
        QString::number(invoices.AsInteger(QStringLiteral("id"))));
    if (!lines) return lines.error();
    QList<qint64> ids;
    for (int row = 0; row < lines.RowCount(); ++row) ids << lines.Text(row, 0).toLongLong();
    if (ids.isEmpty()) return {};
    if (Status negated =
            Negate(QStringLiteral("itemcount>0 AND id IN (") + IdList(ids) + QLatin1Char(')'));
        !negated)
        return negated;
    negated_ += ids;
    return {};
}

Status InvoiceRules::UndoCreditNote() {
    // Taken first: a failure puts them back, so that the next end of the edit tries again.
    const QList<qint64> ids = std::exchange(negated_, {});
    if (ids.isEmpty()) return {};
    const Status undone =
        Negate(QStringLiteral("itemcount<0 AND id IN (") + IdList(ids) + QLatin1Char(')'));
    if (!undone) negated_ = ids;
    return undone;
}

}  // namespace sales
