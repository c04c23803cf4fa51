#include "sales/OfferStatus.h"

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/DocumentConversion.h"
#include "sales/DocumentLock.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

const QString kStatus = QStringLiteral("status");
const QString kId = QStringLiteral("id");

// What a purchase order takes from the offer: the vendor, its contact and the delivery are
// the purchase's own.
const char* const kCopiedToPurchase[] = {
    "userid", "subject", "department", "projectid", "systemid", "assetid",
    "jobid",  "volume",  "weight",     "vatcode",   "currency",
};

// A document made of an offer: its table, the line column that points at it, and the words
// of the question asked before lines are moved away from an earlier one.
struct Target {
    Table& documents;
    const char* lineColumn;  // "orderid", "poid"
    const char* noun;        // "ordre", "innkjøp"
    const char* newOne;      // "en ny ordre", "et nytt innkjøp"
    const char* what;        // the context of a failure
};

Error NoOffer() { return Error{QStringLiteral("Intet tilbud er valgt"), 0, QString()}; }
// A question the user declined: nothing to show.
Error Declined() { return Error{}; }

// The numbers of the documents the offer's lines already belong to ("12, 14"), "" for none.
Result<QString> EarlierDocuments(const Target& target, qint64 offerId) {
    const QString column = QLatin1String(target.lineColumn);
    const QueryResult r = target.documents.connection().Query(
        QStringLiteral("SELECT GROUP_CONCAT(DISTINCT d.ordernumber ORDER BY d.id SEPARATOR ', ') "
                       "FROM items i JOIN ") +
        target.documents.TableName() + QStringLiteral(" d ON d.id=i.") + column +
        QStringLiteral(" WHERE i.offerid=") + QString::number(offerId));
    if (!r) return r.error();
    return r.IsEmpty() ? QString() : r.Text(0, 0);
}

// Lines already on another document move only when the user says so (default no).
Status MayMoveLines(const Target& target, qint64 offerId) {
    const Result<QString> earlier = EarlierDocuments(target, offerId);
    if (!earlier) {
        const Error e = earlier.error().In(QString::fromUtf8(target.what));
        ReportError(e);
        return e;
    }
    if (earlier->isEmpty()) return {};
    const QString question = QStringLiteral("Varelinjene hører allerede til ") +
                             QString::fromUtf8(target.noun) + QLatin1Char(' ') + *earlier +
                             QStringLiteral(". Flytte dem til ") +
                             QString::fromUtf8(target.newOne) + QLatin1Char('?');
    return AskYesNo(question, false) ? Status{} : Status{Declined()};
}

// Inserts the new document (its rules give the number and defaults), copies `columns` of the
// offer into it, gives every line of the offer its id and, when `offerStatus` is given, sets
// the offer's status; in the transaction the connection holds. `madeId` receives the new id.
Status WriteDocument(Table& offers, const Target& target, std::span<const char* const> columns,
                     const QString& offerStatus, qint64& madeId) {
    Table& documents = target.documents;
    const qint64 offerId = offers.AsInteger(kId);
    if (Status appended = documents.Append(); !appended) return appended;
    CopyColumns(offers, documents, columns);
    if (Status posted = documents.Post(); !posted) return posted;
    const Result<qint64> id = LastInsertId(documents);
    if (!id) return id.error();
    madeId = *id;
    if (!offerStatus.isEmpty() && offers.AsString(kStatus) != offerStatus) {
        if (Status edited = offers.Edit(); !edited) return edited;
        offers.SetString(kStatus, offerStatus);
        if (Status posted = offers.Post(); !posted) return posted;
    }
    // A locked line stays with the invoiced document it belongs to.
    return offers.connection().Exec(
        QStringLiteral("UPDATE items SET ") + QLatin1String(target.lineColumn) + QLatin1Char('=') +
        QString::number(madeId) + QStringLiteral(" WHERE offerid=") + QString::number(offerId) +
        QStringLiteral(" AND NOT ") + LockedLineCondition(crm::DocumentKind::Offer));
}

// The steps both conversions share: the offer saved, the question about lines already moved,
// the one transaction, and the tables put on the offer and the new document.
Status MakeFromOffer(const Target& target, std::span<const char* const> columns,
                     const QString& offerStatus) {
    DataModule& dm = DM();
    Table& offers = dm.OfferTable();
    Table& documents = target.documents;
    const QString what = QString::fromUtf8(target.what);
    if (!HasCurrentRow(offers) && !offers.IsEditing()) {
        ReportError(NoOffer().In(what));
        return NoOffer();
    }
    if (Status saved = SaveTypedChanges({&offers, &documents}, what); !saved) return saved;
    const qint64 offerId = offers.AsInteger(kId);
    if (Status may = MayMoveLines(target, offerId); !may) return may;
    if (!documents.IsActive() && !dm.OpenTableWithRights(documents, false, false))
        return Error{
            QStringLiteral("Tabellen ") + documents.TableName() + QStringLiteral(" er ikke åpen"),
            0, QString()};
    qint64 madeId = 0;
    if (Status written = ConvertInTransaction(
            offers, {&offers, &documents, &dm.ItemsQuery()}, what,
            [&] { return WriteDocument(offers, target, columns, offerStatus, madeId); });
        !written)
        return written;
    KeepShowing(offers, offerId);
    KeepShowing(documents, madeId);
    if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
    return {};
}

}  // namespace

const QStringList& OfferStatuses() {
    static const QStringList statuses = {
        QStringLiteral("Ikke utsendt"),
        kOfferSent,
        kOfferAccepted,
        kOfferDeclined,
    };
    return statuses;
}

Status ChangeOfferStatus(const QString& newStatus) {
    Table& offers = DM().OfferTable();
    if (!offers.IsActive() || offers.IsEmpty()) return NoOffer();
    return ChangeOfferStatus(newStatus, StatusBeforePick(offers, newStatus));
}

Status ChangeOfferStatus(const QString& newStatus, const QString& previousStatus) {
    Table& offers = DM().OfferTable();
    if (!offers.IsActive() || offers.IsEmpty()) return NoOffer();
    if (newStatus != kOfferAccepted) return SetStatusInEdit(offers, newStatus);
    auto keepPrevious = [&](Status outcome) {
        const Status back = SetStatusInEdit(offers, previousStatus);
        return outcome ? back : outcome;
    };
    if (!AskYesNo(QStringLiteral("Opprette ordre?"), false)) return keepPrevious(Declined());
    // The offer's typed changes are saved without the new status: the order's transaction
    // writes it.
    if (offers.IsEditing()) offers.SetString(kStatus, previousStatus);
    const Status created = CreateOrderFromOffer();
    return created ? created : keepPrevious(created);
}

Status CreateOrderFromOffer() {
    const Target orders{DM().OrderTable(), "orderid", "ordre", "en ny ordre",
                        "Kan ikke opprette ordre:"};
    return MakeFromOffer(orders, kCopiedHeader, kOfferAccepted);
}

Status CreatePurchaseOrderFromOffer() {
    const Target purchases{DM().POTable(), "poid", "innkjøp", "et nytt innkjøp",
                           "Kan ikke lage innkjøp:"};
    return MakeFromOffer(purchases, kCopiedToPurchase, QString());
}

}  // namespace sales
