#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace crm {

// The contact exchange files as text: vCard 3.0 cards and Opera hotlist entries written from
// contacts, and the contacts read from vCard files as other programs write them.

// One contact as the files carry it.
struct ExchangeContact {
    qint64 id = 0;
    QString realname;
    QString initials;
    QString title;
    QString department;
    QString email;
    QString homeEmail;
    QString internalPhone;
    QString mobilePhone;
    QString homePhone;
    QString homepage;
    QString postalAddress;
    QString streetAddress;
    QString postalCode;
    QString city;
    QString note;
    // The contact's company, when it has one that was found.
    bool hasCompany = false;
    QString companyName;
    QString companyTelefax;
    QString companyHomepage;
};

// The lines of one card, each ended by CR LF: BEGIN, VERSION, FN, N, NICKNAME, TITLE, the
// work and home EMAIL, TEL of the kinds WORK, CELL and HOME, URL, ADR (always), NOTE (folded),
// UID "VL6-<id>", ORG (the company, and after a ";" the department when there is one), the
// company's fax and homepage, END. Lines for empty values are left out.
QString VCardText(const ExchangeContact& contact);

// The NOTE line of a note folded as the card writes it: at most 75 characters in the first
// physical line (74 when the 75th is a backslash), then lines of one blank and 74 characters
// (73 when the 74th is a backslash), then one blank and the rest. A line is never cut inside
// a character. The lines are joined by CR LF without one at the end.
QString FoldedNoteLine(const QString& note);

// The entry of one contact in a hotlist file, header lines included (they come before every
// contact), each line ended by CR LF.
QString HotlistText(const ExchangeContact& contact);

// A contact read from a card. A property the card did not hold stays null.
struct ImportedCard {
    int line = 0;           // the line of its BEGIN:VCARD
    bool finished = false;  // its END:VCARD was read
    QString realname;       // FN
    QString title;
    QString email;          // EMAIL without the type HOME
    QString homeEmail;      // EMAIL;TYPE=HOME
    QString internalPhone;  // TEL of the type WORK (not FAX)
    QString homePhone;      // TEL of the type HOME (not FAX)
    QString mobilePhone;    // TEL of the type CELL
    QString homepage;       // URL; a URL of the type WORK only when the card has no plain one
    QString note;
    bool hasOrg = false;
    QString companyName;  // ORG up to its first ";"
    QString department;   // ORG after its first ";", without empty units at its end (null
                          // when there is no ";")
};

// What a vCard file held.
struct VCardFile {
    std::vector<ImportedCard> cards;
    int strayLines = 0;  // property lines outside BEGIN:VCARD ... END:VCARD, skipped
};

// Reads every card of a vCard text as phones and mail programs write it: property names and
// types in any case, types as lists (TYPE=work,voice), repeated or bare (vCard 2.1's
// TEL;CELL:), group prefixes (item1.EMAIL), folding on any line (a line beginning with a blank
// or tab continues the one before), quoted-printable values. Each BEGIN:VCARD starts a new
// card; a card without END:VCARD ends at the next BEGIN:VCARD or the end of the text. A TEL
// without any type sets nothing.
VCardFile ReadVCards(const QString& text);

}  // namespace crm
