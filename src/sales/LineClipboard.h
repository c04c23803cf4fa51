#pragma once

#include <QString>
#include <vector>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace sales {

// The line clipboard "Items.csv" in the program's "tmp" folder: one text line per item
// line, ten fields separated by ";": productcode;producttext;price;itemcount;piece;
// discount;mark;cost;VATcode;serial.
//
// Written in UTF-8 with decimal commas, no thousands separator. A field holding ";", a
// double quote or a line break is written between double quotes with its quotes doubled,
// so it reads back as it was; other fields are written bare, as older workstations wrote
// them. Read: UTF-8, or Windows-1252 from an older workstation; numbers with a decimal comma
// or point; missing fields are empty (numbers 0). A file is replaced only when the new one
// is complete.

struct ClipboardLine {
    QString productCode;
    QString productText;
    db::Decimal price;
    db::Decimal itemCount;
    QString piece;
    db::Decimal discount;
    QString mark;
    db::Decimal cost;
    int vatCode = 0;
    QString serial;
};

QString ItemsClipboardPath();

// The lines of a clipboard file (the package window reads the same file through it); fails
// when the file cannot be read.
frame::Result<std::vector<ClipboardLine>> ReadItemsClipboard(const QString& path);
// The text of the lines, and the writing of a whole file (replaced only when complete).
QString ClipboardText(const std::vector<ClipboardLine>& lines);
frame::Status WriteItemsClipboard(const QString& path, const std::vector<ClipboardLine>& lines,
                                  bool append);

// "Kopier": all lines shown, replacing the file.
frame::Status CopyLines();
// "Klipp ut": as "Kopier", then, only when the file was written completely, every line of
// the open document is deleted without asking. A document with a locked line
// (LockedLineCondition) is refused with a message: nothing is written or deleted.
frame::Status CutLines();
// "Legg til alle" / "Legg til denne": appended, the file created when missing.
frame::Status AppendAllLines();
frame::Status AppendCurrentLine();
// "Lim inn": a new line per file line, with the new-line defaults (so it joins the open
// document), saved with the document's totals in one transaction. Without a file:
// "Det er ingenting å lime inn" ("Feil"). The file stays.
frame::Status PasteLines();
// The lines as new lines of ItemsQuery, each with the new-line defaults and posted; in the
// transaction and with the totals of the caller.
frame::Status AppendLines(const std::vector<ClipboardLine>& lines);
// "Tøm utklippsfilen" and "Åpne utklippsfilen".
frame::Status EmptyClipboard();
frame::Status OpenClipboard();

}  // namespace sales
