#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <vector>

#include "app/admin/DemoData.h"
#include "app/admin/DemoOrderLoader.h"
#include "crm/DocumentCompany.h"
#include "frame/Result.h"
#include "sales/DocumentTotals.h"

namespace db {
class Connection;
}

namespace admin {

// A demo document as written.
struct WrittenDocument {
    int id = 0;
    bool inserted = false;  // false: a document of the company with this text was there
    QString number;
    QDate date;
    int companyId = 0;
    sales::DocumentTotals totals;
};

// What every demo document is: a header of one of the four document tables for a demo company
// (by name) and its lines from the demo products, written as the program would have written
// them, on a connection whose transaction the caller holds. A document is known by its company
// and text: one already there is left alone. Each new one is numbered as the program numbers
// its kind; its lines take the product's text, price and real cost; its totals, VAT and profit
// are those of its lines.
class DemoDocumentWriter {
  public:
    DemoDocumentWriter(db::Connection& db, const EnsureRow& ensure) : db_(db), ensure_(ensure) {}

    // `extra` holds the kind's own header columns (a due date, a status's dates). The lines'
    // "delivered" quantities are stored as delivered; what they do to the stock is the
    // caller's.
    frame::Result<WrittenDocument> Write(crm::DocumentKind kind, const char* company,
                                         const char* subject, const char* status, int daysAgo,
                                         int paymentDays, const std::vector<DemoOrderLine>& lines,
                                         const QMap<QString, QString>& extra = {});

  private:
    db::Connection& db_;
    const EnsureRow& ensure_;
};

}  // namespace admin
