#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace db {
class Dataset;
}

namespace sales {

// The order copy file "orders.txt" in the "tmp" folder: one line of twenty fields separated by
// ";" (companyid, external_contact, subject, deliveryaddress, payment, object_text,
// deliverycondition, department, projectid, systemid, assetid, jobid, transport, weight,
// volume, pricelock, lockedprice, pricelocktext, vatcode, currency). A line break in a text is
// written "<br>" and read back as CR LF. A field holding ";" (or beginning with a double quote)
// is written in double quotes with its quotes doubled, so that it reads back whole; the plain
// fields of older files read as before. Numbers are written with a decimal point and read with
// a point or a comma; files in UTF-8 or Windows-1252 read alike; fields missing at the end of
// the line leave their columns as they are.

QString OrderCopyPath();
const QStringList& OrderCopyColumns();

// One line of fields joined, and split again (at most `count` fields: the last one is the
// rest of the line).
QString JoinCopyFields(const QStringList& fields);
QStringList SplitCopyFields(const QString& line, int count);

// The order's line of the file.
QString OrderCopyLine(const db::Dataset& order);
// Writes the order's line to `path`, replacing the file only when the new one is complete.
frame::Status WriteOrderCopy(const db::Dataset& order, const QString& path = OrderCopyPath());
// Sets the order's columns from a line of the file; the order goes into editing and is not
// saved.
frame::Status SetOrderFromCopyLine(db::Dataset& order, const QString& line);
// The same from the first line of `path`.
frame::Status ReadOrderCopy(db::Dataset& order, const QString& path = OrderCopyPath());

// "Dupliser": the current order's lines go to the line clipboard "Items.csv" and its header to
// "orders.txt"; then, in one transaction, a new order is inserted as "Ny ordre" does (with its
// own number, date, status, contact person and persons), takes the twenty columns of the copy
// file and is saved, and the lines of the file are added to it with its totals.
// DM().OrderTable() then stands on the new order, which is the open order. A failure is shown
// and leaves nothing of the copy (no order, no line, no number drawn): the order stays the
// open one.
frame::Status DuplicateOrder();

}  // namespace sales
