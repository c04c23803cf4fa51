// The vCard and hotlist text of contacts, and cards read as phones and mail programs write
// them.
#include <gtest/gtest.h>

#include <QStringList>

#include "QStringPrint.h"
#include "crm/ContactCards.h"

using namespace crm;

namespace {

// Splits only on CRLF and drops the empty piece after the final CRLF, so "A\r\nB\r\n" gives
// {"A","B"}, while a text without a final CRLF keeps its last line.
QStringList Lines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Renders the contact with VCardText first, so each test compares the card line by line instead of
// as one long string.
QStringList Lines(const ExchangeContact& c) { return Lines(VCardText(c)); }

// With every field filled, the expected list fixes the order in which the writer emits lines, so
// moving a line in the writer breaks this test.
TEST(ContactCardsTest, ACardWithEveryFieldInItsOrder) {
    ExchangeContact c;
    c.id = 17;
    c.realname = QString::fromUtf8("Kari Ødegård");
    c.initials = "KØ";
    c.title = "Salg, service; drift";
    c.department = "Anlegg";
    c.email = "kari@firma.no";
    c.homeEmail = "kari@privat.no";
    c.internalPhone = "75 50 12 34";
    c.mobilePhone = "900 11 222";
    c.homePhone = "75 52 00 11";
    c.homepage = "www.kari.no";
    c.postalAddress = "Postboks 45";
    c.streetAddress = QString::fromUtf8("Sjøgata 12");
    c.postalCode = "8006";
    c.city = QString::fromUtf8("BODØ");
    c.note = "Ring\r\nfør kl. 9";
    c.hasCompany = true;
    c.companyName = "Bygg & Betong AS";
    c.companyTelefax = "75 50 12 00";
    c.companyHomepage = "www.bygg.no";
    // N is built from realname by taking the last word as family name and the rest as given name.
    // Comma and semicolon in TITLE are escaped as "\," and "\;", while "&" in ORG is left as it
    // is. The CRLF in the note becomes a literal "\n". UID is "VL6-" followed by the id, and ORG
    // joins company and department with ";".
    EXPECT_EQ(
        Lines(c),
        (QStringList{
            "BEGIN:VCARD", "VERSION:3.0", QString::fromUtf8("FN:Kari Ødegård"),
            QString::fromUtf8("N:Ødegård;Kari;;;"), QString::fromUtf8("NICKNAME:KØ"),
            "TITLE:Salg\\, service\\; drift", "EMAIL;TYPE=INTERNET;TYPE=WORK:kari@firma.no",
            "EMAIL;TYPE=INTERNET;TYPE=HOME:kari@privat.no", "TEL;TYPE=WORK:75 50 12 34",
            "TEL;TYPE=CELL:900 11 222", "TEL;TYPE=HOME:75 52 00 11", "URL:www.kari.no",
            QString::fromUtf8("ADR;TYPE=HOME:Postboks 45;;Sjøgata 12;BODØ;;8006;"),
            QString::fromUtf8("NOTE:Ring\\nfør kl. 9"), "UID:VL6-17", "ORG:Bygg & Betong AS;Anlegg",
            "TEL;TYPE=WORK;TYPE=FAX:75 50 12 00", "URL;TYPE=WORK:www.bygg.no", "END:VCARD"}));
}

TEST(ContactCardsTest, NamesAddressesAndTheCompanyLines) {
    // Each case pairs a realname with the FN and N lines it must produce. The single word "Ola"
    // lands in the family field, and an empty name still writes both lines with empty fields.
    const struct {
        const char* realname;
        const char* fn;
        const char* n;
    } names[] = {
        {"Ola Nordmann", "FN:Ola Nordmann", "N:Nordmann;Ola;;;"},
        {"Ola", "FN:Ola", "N:Ola;;;;"},
        {"", "FN:", "N:;;;;"},
        {"Per Olav Hansen", "FN:Per Olav Hansen", "N:Hansen;Per Olav;;;"},
    };
    // Index 2 and 3 are FN and N because BEGIN and VERSION always come first in the lines checked
    // above.
    for (const auto& c : names) {
        ExchangeContact contact;
        contact.realname = c.realname;
        const QStringList lines = Lines(contact);
        EXPECT_EQ(lines.at(2), c.fn);
        EXPECT_EQ(lines.at(3), c.n);
        // No address still writes the line; no company writes no company lines.
        EXPECT_TRUE(lines.contains("ADR;TYPE=HOME:;;;;;;"));
        // QStringList::contains needs an exact line, so the lines are joined to search for "ORG:"
        // as a prefix anywhere.
        EXPECT_FALSE(lines.join('|').contains("ORG:"));
    }
    // A department alone still writes an ORG line, with an empty company part before the ";".
    ExchangeContact departmentOnly;
    departmentOnly.department = "Lager";
    EXPECT_TRUE(Lines(departmentOnly).contains("ORG:;Lager"));
}

TEST(ContactCardsTest, ALongNoteIsFoldedAndReadsBack) {
    // The first case gives 5 + 70 = 75 characters on the first line, then continuation lines of a
    // space plus 74 characters: 70 + 74 + 56 = 200. In the second case ";" is escaped to "\;", and
    // the backslash would be the 75th character. The fold therefore comes before it, giving a
    // 74-character first line. The third case fits exactly in 75 characters and is not folded.
    const struct {
        QString note;
        QStringList firstLines;  // the first physical lines
    } cases[] = {
        {QString(200, 'a'),
         {"NOTE:" + QString(70, 'a'), " " + QString(74, 'a'), " " + QString(56, 'a')}},
        {QString(69, 'a') + ";" + QString(100, 'b'),  // the 75th character is a backslash
         {"NOTE:" + QString(69, 'a'), " \\;" + QString(72, 'b')}},
        {QString(70, 'a'), {"NOTE:" + QString(70, 'a')}},
    };
    for (const auto& c : cases) {
        // Only the listed first lines are compared, but every physical line, including later ones,
        // must stay within 75 characters.
        const QStringList lines = Lines(FoldedNoteLine(c.note));
        for (int i = 0; i < c.firstLines.size(); ++i) EXPECT_EQ(lines.value(i), c.firstLines[i]);
        for (const QString& line : lines) EXPECT_LE(line.size(), 75);
        ExchangeContact contact;
        contact.note = c.note;
        // Writing the whole card and reading it back must undo both the folding and the escaping,
        // returning the note unchanged.
        const VCardFile read = ReadVCards(VCardText(contact));
        ASSERT_EQ(read.cards.size(), 1u);
        EXPECT_EQ(read.cards[0].note, c.note);
    }
    // A letter is never cut in two, not even one outside the basic plane.
    const QString wide = QString(69, 'a') + QString::fromUtf8("😀") + QString(20, 'b');
    for (const QString& line : Lines(FoldedNoteLine(wide)))
        EXPECT_FALSE(line.back().isHighSurrogate()) << line.toStdString();
}

// The hotlist entry uses the two-character string `two` in place of line breaks inside a value.
// The note's CRLF becomes it, the work and home mail are joined by it, and it separates the postal
// address from "code city". FAX comes from the company telefax, and the unfilled fields are still
// written, empty.
TEST(ContactCardsTest, TheHotlistEntryForEachContact) {
    ExchangeContact c;
    c.id = 5;
    c.realname = QString::fromUtf8("Åse Lie");
    c.homepage = "www.lie.no";
    c.note = "a\r\nb";
    c.initials = "AL";
    c.email = "ase@firma.no";
    c.homeEmail = "ase@privat.no";
    c.mobilePhone = "977 00 111";
    c.hasCompany = true;
    c.companyTelefax = "22 00 00 01";
    c.postalAddress = "Pb 1";
    c.postalCode = "0150";
    c.city = "OSLO";
    const QString two(2, QChar(2));
    EXPECT_EQ(
        Lines(HotlistText(c)),
        (QStringList{"Opera Hotlist version 2.0", "Options: encoding = utf8, version=3", "",
                     "#CONTACT", "\tID=5", QString::fromUtf8("\tNAME=Åse Lie"), "\tURL=www.lie.no",
                     "\tCREATED=", "\tDESCRIPTION=a" + two + "b", "\tSHORTNAME=AL", "\tACTIVE=YES",
                     "\tMAIL=ase@firma.no" + two + "ase@privat.no", "\tPHONE=977 00 111",
                     "\tFAX=22 00 00 01", "\tPOSTALADDRESS=Pb 1" + two + "0150 OSLO",
                     "\tPICTUREURL=", "\tICON=", "\tM2INDEXID="}));
}

// Cards as phones and mail programs write them.
TEST(ContactCardsTest, CardsOfOtherProgramsLoseNothing) {
    // The first card uses CRLF line ends, lower-case and mixed-case names, a grouped "item1."
    // property, comma-listed and repeated TYPE parameters, and continuations folded with a space
    // and with a tab. The second card uses bare LF, version 2.1 parameters without "TYPE=", and
    // quoted-printable text with a soft line break ("=" at the end of a line).
    const QString text = QString::fromUtf8(
        "BEGIN:VCARD\r\n"
        "VERSION:3.0\r\n"
        "PRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
        "N:Nordmann;Kari;;;\r\n"
        "fn:Kari Nordmann\r\n"
        "ORG:Bygg & Betong AS;Anlegg;\r\n"
        "title:Prosjekt\r\n"
        " leder\r\n"
        "item1.EMAIL;type=INTERNET;type=pref:kari@bygg.no\r\n"
        "item1.X-ABLabel:_$!<Other>!$_\r\n"
        "EMAIL;TYPE=home,internet:kari@privat.no\r\n"
        "TEL;type=CELL;type=VOICE;type=pref:+47 900 11 222\r\n"
        "TEL;TYPE=work,voice:75 50 12 34\r\n"
        "Tel;Type=Home:75 52 00 11\r\n"
        "TEL;TYPE=WORK;TYPE=FAX:75 50 12 00\r\n"
        "TEL:99 99 99 99\r\n"
        "URL;TYPE=WORK:www.bygg.no\r\n"
        "URL:www.kari.no\r\n"
        "NOTE;CHARSET=UTF-8:Første linje\\nandre\r\n"
        "\tlinje\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\n"
        "VERSION:2.1\n"
        "FN;CHARSET=UTF-8:Per Ås\n"
        "TEL;CELL:41234567\n"
        "TEL;HOME;VOICE:22334455\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=B8te i =\n"
        "morgen\n"
        "END:VCARD\n");
    const VCardFile file = ReadVCards(text);
    ASSERT_EQ(file.cards.size(), 2u);
    const ImportedCard& kari = file.cards[0];
    EXPECT_TRUE(kari.finished);
    EXPECT_EQ(kari.realname, "Kari Nordmann");
    EXPECT_EQ(kari.companyName, "Bygg & Betong AS");
    EXPECT_EQ(kari.department, "Anlegg");
    // Unfolding removes the line break and the one leading whitespace character, so "Prosjekt" and
    // "leder" join without a space.
    EXPECT_EQ(kari.title, "Prosjektleder");
    // The grouped EMAIL with INTERNET and pref but no HOME is taken as the work address; the group
    // prefix is ignored.
    EXPECT_EQ(kari.email, "kari@bygg.no");
    EXPECT_EQ(kari.homeEmail, "kari@privat.no");
    EXPECT_EQ(kari.mobilePhone, "+47 900 11 222");
    EXPECT_EQ(kari.internalPhone, "75 50 12 34");  // not overwritten by the fax
    EXPECT_EQ(kari.homePhone, "75 52 00 11");
    // The typed URL;TYPE=WORK is not taken as the homepage; the untyped URL is.
    EXPECT_EQ(kari.homepage, "www.kari.no");
    // The escaped "\n" becomes CRLF, and the tab-folded continuation "linje" is appended directly
    // after "andre".
    EXPECT_EQ(kari.note, QString::fromUtf8("Første linje\r\nandrelinje"));
    const ImportedCard& per = file.cards[1];
    EXPECT_EQ(per.realname, QString::fromUtf8("Per Ås"));
    // In version 2.1 the bare CELL and HOME parameters choose the field just as TYPE=CELL does.
    EXPECT_EQ(per.mobilePhone, "41234567");
    EXPECT_EQ(per.homePhone, "22334455");
    EXPECT_TRUE(per.internalPhone.isNull());
    // The quoted-printable bytes are decoded, the soft break is joined, and the bytes are read as
    // UTF-8, giving "ø".
    EXPECT_EQ(per.note, QString::fromUtf8("Møte i morgen"));
    // A card without ORG leaves hasOrg false and department null rather than an empty string.
    EXPECT_FALSE(per.hasOrg);
    EXPECT_TRUE(per.department.isNull());
}

TEST(ContactCardsTest, BadInput) {
    // `cards` counts the cards read, `finished` those closed by END:VCARD, and `stray` the lines
    // outside any card.
    const struct {
        const char* name;
        const char* text;
        int cards;
        int finished;
        int stray;
    } cases[] = {
        {"empty", "", 0, 0, 0},
        {"no card", "Hei\r\nFN:Ola\r\n", 0, 0, 2},
        {"missing END", "BEGIN:VCARD\r\nFN:A\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n", 2, 1, 0},
        {"missing END at the end", "BEGIN:VCARD\r\nFN:A\r\n", 1, 0, 0},
        {"outside a card",
         "FN:ute\r\nBEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nTEL;TYPE=CELL:1\r\nEND:VCARD\r\n", 1, 1, 3},
        {"blank lines and case", "\r\n  \r\nbegin:vcard\r\n\r\nfn:A\r\nend:VCard\r\n", 1, 1, 0},
    };
    // In "missing END" a BEGIN inside an open card starts a new card, and the first one counts as
    // unfinished. In "outside a card" the FN before the card, the TEL after it and the extra END
    // make 3 stray lines. Blank lines are skipped, and BEGIN and END match without regard to case.
    for (const auto& c : cases) {
        const VCardFile file = ReadVCards(QString::fromUtf8(c.text));
        EXPECT_EQ(static_cast<int>(file.cards.size()), c.cards) << c.name;
        int finished = 0;
        for (const ImportedCard& card : file.cards) finished += card.finished ? 1 : 0;
        EXPECT_EQ(finished, c.finished) << c.name;
        EXPECT_EQ(file.strayLines, c.stray) << c.name;
    }
    // A card with a TEL without any type sets no telephone.
    const VCardFile untyped = ReadVCards("BEGIN:VCARD\r\nTEL:12345678\r\nEND:VCARD\r\n");
    ASSERT_EQ(untyped.cards.size(), 1u);
    EXPECT_TRUE(untyped.cards[0].internalPhone.isNull());
    EXPECT_TRUE(untyped.cards[0].homePhone.isNull());
    EXPECT_TRUE(untyped.cards[0].mobilePhone.isNull());
}

}  // namespace
