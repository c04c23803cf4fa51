// The demo's companies and their people.
#include <QRegularExpression>

#include "app/admin/DemoData.h"

namespace admin {

namespace {

// Appended to each company's domain for both its e-mail address and its home page. For example,
// mailbox "ordre" and domain "bryggen-kontor" give "ordre@bryggen-kontor.example.no".
const char* const kExample = ".example.no";

// clang-format off
const std::vector<DemoCompany> kCompanies = {
    // name, orgnumber, street, postbox, postal code, city, phone, mailbox, domain, web, branch, kinds
    {"Fjellheim Rørleggerservice AS", "912345688", "Storgata 14", "Postboks 120 Sentrum", "0155", "OSLO", "22 33 44 55", "post", "fjellheim-ror", true, "Rørlegger", "K"},
    {"Bryggen Kontorutstyr AS", "923456783", "Strandkaien 3", "", "5013", "BERGEN", "55 66 77 88", "ordre", "bryggen-kontor", true, "Kontorrekvisita", "L"},
    {"Nidaros Elektro AS", "934567897", "Kongens gate 22", "", "7011", "TRONDHEIM", "73 10 20 30", "salg", "nidaros-elektro", true, "Elektro", "LU"},
    {"Sandnes Byggevarer AS", "945678909", "Langgata 40", "Postboks 77", "4306", "SANDNES", "51 60 70 80", "firmapost", "sandnes-bygg", true, "Byggevarer", "KLP"},
    {"Ishavskysten Sjømat AS", "956789028", "Storgata 88", "", "9008", "TROMSØ", "77 60 50 40", "post", "ishavskysten", false, "Sjømat", "K"},
    {"Bragernes Regnskapskontor DA", "967890138", "Bragernes torg 5", "", "3017", "DRAMMEN", "32 20 30 40", "regnskap", "bragernes", false, "Regnskap", "KP"},
    {"Solberg & Sønn Maskin AS", "978901239", "Industriveien 7", "", "2317", "HAMAR", "62 50 60 70", "verksted", "solberg-maskin", false, "Verksted", "KS"},
    {"Ålesund Båtservice AS", "981234561", "Skansekaia 4", "", "6002", "ÅLESUND", "70 12 34 50", "post", "aalesund-baat", true, "Båt", "K"},
    {"Moldegaard Hotell AS", "982345677", "Storgata 19", "", "6413", "MOLDE", "71 20 30 40", "resepsjon", "moldegaard", true, "Hotell", "K"},
    {"Førde Bilverksted AS", "983456782", "Hafstadvegen 12", "", "6800", "FØRDE", "57 82 10 20", "verksted", "forde-bil", false, "Bilverksted", "K"},
    {"Lillehammer Sport og Fritid AS", "984567898", "Storgata 65", "", "2609", "LILLEHAMMER", "61 25 40 50", "butikk", "lhmr-sport", true, "Sport", "K"},
    {"Gjøvik Trearbeid AS", "985678901", "Strandgata 8", "", "2815", "GJØVIK", "61 17 80 90", "post", "gjovik-tre", false, "Snekker", "K"},
    {"Tønsberg Tannklinikk DA", "986789014", "Nedre Langgate 30", "", "3111", "TØNSBERG", "33 30 12 12", "timebestilling", "tonsberg-tann", true, "Helse", "K"},
    {"Sandefjord Eiendom AS", "987890126", "Jernbanealleen 2", "Postboks 410", "3210", "SANDEFJORD", "33 44 55 66", "utleie", "sfj-eiendom", true, "Eiendom", "K"},
    {"Skien Maling og Tapet AS", "988901237", "Kongensgate 11", "", "3717", "SKIEN", "35 52 60 70", "post", "skien-maling", false, "Maler", "K"},
    {"Porsgrunn Kjøleteknikk AS", "989012347", "Storgata 120", "", "3916", "PORSGRUNN", "35 55 20 30", "service", "pgr-kjole", false, "Kjøleteknikk", "K"},
    {"Stavanger Offshore Catering AS", "990123454", "Kirkegata 5", "Postboks 300", "4010", "STAVANGER", "51 89 00 10", "ordre", "svg-catering", true, "Catering", "K"},
    {"Kristiansand Dyrlegesenter AS", "991234578", "Markens gate 40", "", "4612", "KRISTIANSAND S", "38 07 50 60", "post", "krs-dyrlege", true, "Dyrlege", "K"},
    {"Arendal Seilmakeri AS", "992345675", "Langbryggen 9", "", "4836", "ARENDAL", "37 02 11 22", "seil", "arendal-seil", false, "Seilmaker", "K"},
    {"Haugesund Trafikkskole AS", "993456780", "Smedasundet 50", "", "5527", "HAUGESUND", "52 70 80 90", "kontor", "hgsd-trafikk", true, "Trafikkskole", "K"},
    {"Levanger Gårdsmat SA", "994567896", "Kirkegata 22", "", "7600", "LEVANGER", "74 08 20 30", "post", "levanger-gard", true, "Landbruk", "K"},
    {"Namsos Sag og Høvleri AS", "995678918", "Havnegata 3", "", "7800", "NAMSOS", "74 21 40 50", "ordre", "namsos-sag", false, "Trelast", "KL"},
    {"Bodø Havnelager AS", "996789012", "Sjøgata 21", "", "8006", "BODØ", "75 50 60 70", "lager", "bodo-havn", false, "Lager", "K"},
    {"Narvik Fjellsport AS", "997890124", "Kongens gate 44", "", "8514", "NARVIK", "76 94 30 40", "butikk", "narvik-fjell", true, "Sport", "K"},
    {"Rana Mekaniske Verksted AS", "998901235", "Industriveien 30", "", "8622", "MO I RANA", "75 13 40 50", "post", "rana-mek", false, "Verksted", "K"},
    {"Harstad Kafé og Bakeri AS", "999012345", "Strandgata 15", "", "9405", "HARSTAD", "77 06 10 20", "bakeri", "harstad-bakeri", false, "Bakeri", "K"},
    {"Alta Nordlysreiser AS", "911223341", "Bjørn Wirkolas vei 8", "", "9510", "ALTA", "78 44 50 60", "booking", "alta-nordlys", true, "Reiseliv", "K"},
    {"Kirkenes Grensehandel AS", "911334453", "Dr. Wessels gate 10", "", "9900", "KIRKENES", "78 99 10 20", "post", "kirkenes-handel", false, "Handel", "K"},
    {"Hønefoss Regnskap og Lønn AS", "911445565", "Søndre torv 3", "", "3510", "HØNEFOSS", "32 12 30 40", "lonn", "honefoss-regnskap", true, "Regnskap", "K"},
    {"Kongsvinger Rør AS", "911556677", "Glommengata 25", "", "2212", "KONGSVINGER", "62 81 50 60", "post", "kongsvinger-ror", false, "Rørlegger", "K"},
    {"Drøbak Akvarium og Dyr AS", "911667789", "Havnegata 4", "", "1440", "DRØBAK", "64 93 20 30", "butikk", "drobak-dyr", true, "Dyrebutikk", "K"},
    {"Moss Glass og Ramme AS", "911778890", "Dronningens gate 12", "", "1530", "MOSS", "69 25 10 20", "post", "moss-glass", false, "Glassmester", "K"},
    {"Fredrikstad Frukt og Grønt AS", "911889900", "Nygaardsgata 14", "", "1606", "FREDRIKSTAD", "69 31 40 50", "ordre", "fstad-frukt", false, "Dagligvare", "K"},
    {"Østlandske Papir AS", "912990028", "Økernveien 94", "Postboks 6510 Etterstad", "0560", "OSLO", "22 65 70 80", "ordre", "ostlandske-papir", true, "Papir", "L"},
    {"Vestlandske Jernvare AS", "913001125", "Kong Oscars gate 60", "", "5003", "BERGEN", "55 31 20 30", "salg", "vestlandske-jern", true, "Jernvare", "L"},
    {"Glommen Trelast AS", "913112237", "Storgata 7", "", "2004", "LILLESTRØM", "63 80 90 10", "ordre", "glommen-trelast", true, "Trelast", "L"},
    {"Sørlandet Verktøy AS", "913223349", "Elvegaten 18", "", "4400", "FLEKKEFJORD", "38 32 10 20", "salg", "sorlandet-verktoy", true, "Verktøy", "LU"},
    {"Nordisk Datautstyr AS", "913334450", "Sandviksveien 26", "", "1337", "SANDVIKA", "67 55 60 70", "ordre", "nordisk-data", true, "Data", "LU"},
    {"Varde Rengjøring AS", "913445562", "St. Marie gate 90", "", "1724", "SARPSBORG", "69 10 20 30", "ordre", "varde-renhold", false, "Renhold", "L"},
    {"Dataløft Rådgivning AS", "913556674", "Haakon VIIs gate 6", "", "0250", "OSLO", "23 10 20 30", "post", "datalooft", true, "Rådgivning", "P"},
};

// Each row names its company by the exact name of a kCompanies row. The loader looks up the
// company's id by that name, and CompanyNamed compares it with qstrcmp, so a misspelt name finds
// no company. A null company makes a contact without a company. Order matters in two ways. First,
// for a company the demo has just inserted, the first contact listed becomes its default contact.
// Second, each contact's position is the index DemoMobile gets, so inserting a row shifts the
// numbers of every later contact.
const std::vector<DemoContact> kContacts = {
    {"Fjellheim Rørleggerservice AS", "Kari Fjellheim", "Daglig leder"},
    {"Fjellheim Rørleggerservice AS", "Anders Lunde", "Prosjektleder"},
    {"Fjellheim Rørleggerservice AS", "Jonas Bakken", "Rørlegger"},
    {"Bryggen Kontorutstyr AS", "Ingrid Vik", "Salgssjef"},
    {"Bryggen Kontorutstyr AS", "Eirik Haugland", "Lagersjef"},
    {"Nidaros Elektro AS", "Per Aune", "Selger"},
    {"Nidaros Elektro AS", "Silje Moen", "Innkjøper"},
    {"Nidaros Elektro AS", "Øystein Rønning", "Teknisk sjef"},
    {"Sandnes Byggevarer AS", "Tor Eide", "Butikksjef"},
    {"Sandnes Byggevarer AS", "Hilde Tjelta", "Kundeansvarlig"},
    {"Ishavskysten Sjømat AS", "Marit Johansen", "Økonomiansvarlig"},
    {"Ishavskysten Sjømat AS", "Roger Isaksen", "Produksjonssjef"},
    {"Bragernes Regnskapskontor DA", "Hans Kristiansen", "Autorisert regnskapsfører"},
    {"Bragernes Regnskapskontor DA", "Line Wold", "Lønnsmedarbeider"},
    {"Solberg & Sønn Maskin AS", "Geir Solberg", "Daglig leder"},
    {"Ålesund Båtservice AS", "Åshild Brunstad", "Daglig leder"},
    {"Ålesund Båtservice AS", "Kjetil Vike", "Mekaniker"},
    {"Moldegaard Hotell AS", "Camilla Rødal", "Hotelldirektør"},
    {"Moldegaard Hotell AS", "Martin Bolsønes", "Innkjøpsansvarlig"},
    {"Førde Bilverksted AS", "Bjørn Solheim", "Verkstedleder"},
    {"Førde Bilverksted AS", "Torill Fure", "Kontormedarbeider"},
    {"Lillehammer Sport og Fritid AS", "Mari Holmen", "Butikksjef"},
    {"Lillehammer Sport og Fritid AS", "Sindre Bakke", "Selger"},
    {"Gjøvik Trearbeid AS", "Olav Lien", "Daglig leder"},
    {"Gjøvik Trearbeid AS", "Tone Hagen", "Økonomi"},
    {"Tønsberg Tannklinikk DA", "Elin Berntsen", "Tannlege"},
    {"Tønsberg Tannklinikk DA", "Nina Olsen", "Tannhelsesekretær"},
    {"Sandefjord Eiendom AS", "Fredrik Sørensen", "Eiendomssjef"},
    {"Sandefjord Eiendom AS", "Heidi Andersen", "Forvalter"},
    {"Skien Maling og Tapet AS", "Knut Gundersen", "Malermester"},
    {"Skien Maling og Tapet AS", "Ragnhild Aas", "Selger"},
    {"Porsgrunn Kjøleteknikk AS", "Arne Tveit", "Servicetekniker"},
    {"Porsgrunn Kjøleteknikk AS", "Lene Dahl", "Kontorleder"},
    {"Stavanger Offshore Catering AS", "Thomas Skjæveland", "Driftssjef"},
    {"Stavanger Offshore Catering AS", "Ida Ravndal", "Innkjøper"},
    {"Kristiansand Dyrlegesenter AS", "Anne Kristoffersen", "Veterinær"},
    {"Kristiansand Dyrlegesenter AS", "Petter Salvesen", "Daglig leder"},
    {"Arendal Seilmakeri AS", "Svein Tellefsen", "Seilmaker"},
    {"Arendal Seilmakeri AS", "Guro Knudsen", "Kontor"},
    {"Haugesund Trafikkskole AS", "Vidar Hauge", "Trafikklærer"},
    {"Haugesund Trafikkskole AS", "Trine Vikse", "Daglig leder"},
    {"Levanger Gårdsmat SA", "Ola Skjærvold", "Styreleder"},
    {"Levanger Gårdsmat SA", "Kristin Fætten", "Salgsansvarlig"},
    {"Namsos Sag og Høvleri AS", "Jan Egil Moum", "Sagbruksleder"},
    {"Namsos Sag og Høvleri AS", "Randi Aune", "Ordrekontor"},
    {"Bodø Havnelager AS", "Stian Pedersen", "Lagersjef"},
    {"Bodø Havnelager AS", "Merete Hansen", "Økonomiansvarlig"},
    {"Narvik Fjellsport AS", "Håkon Nilsen", "Butikksjef"},
    {"Narvik Fjellsport AS", "Synnøve Eriksen", "Selger"},
    {"Rana Mekaniske Verksted AS", "Terje Strand", "Verksmester"},
    {"Rana Mekaniske Verksted AS", "Wenche Lund", "Innkjøp"},
    {"Harstad Kafé og Bakeri AS", "Lise Mikalsen", "Baker"},
    {"Harstad Kafé og Bakeri AS", "Kenneth Berg", "Daglig leder"},
    {"Alta Nordlysreiser AS", "Sara Eira", "Guide"},
    {"Alta Nordlysreiser AS", "Morten Hætta", "Daglig leder"},
    {"Kirkenes Grensehandel AS", "Irina Bjørnstad", "Butikksjef"},
    {"Kirkenes Grensehandel AS", "Odd Arne Jakobsen", "Regnskap"},
    {"Hønefoss Regnskap og Lønn AS", "Berit Hval", "Regnskapsfører"},
    {"Hønefoss Regnskap og Lønn AS", "Espen Sletten", "Lønnsansvarlig"},
    {"Kongsvinger Rør AS", "Rune Søberg", "Rørleggermester"},
    {"Kongsvinger Rør AS", "Marianne Lie", "Kontor"},
    {"Drøbak Akvarium og Dyr AS", "Henrik Wiig", "Butikksjef"},
    {"Drøbak Akvarium og Dyr AS", "Ellen Frøen", "Dyrepleier"},
    {"Moss Glass og Ramme AS", "Leif Johnsen", "Glassmester"},
    {"Moss Glass og Ramme AS", "Unni Karlsen", "Selger"},
    {"Fredrikstad Frukt og Grønt AS", "Ahmed Rashid", "Daglig leder"},
    {"Fredrikstad Frukt og Grønt AS", "Vigdis Larsen", "Innkjøp"},
    {"Østlandske Papir AS", "Gunnar Østby", "Salgssjef"},
    {"Østlandske Papir AS", "Janne Kolstad", "Kundeservice"},
    {"Vestlandske Jernvare AS", "Magne Brekke", "Selger"},
    {"Vestlandske Jernvare AS", "Solveig Nygård", "Ordrekontor"},
    {"Glommen Trelast AS", "Kåre Rustad", "Salgssjef"},
    {"Glommen Trelast AS", "Hege Bergum", "Kundeservice"},
    {"Sørlandet Verktøy AS", "Tormod Fidjeland", "Selger"},
    {"Sørlandet Verktøy AS", "Aslaug Refsland", "Økonomi"},
    {"Nordisk Datautstyr AS", "Mats Engebretsen", "Kundeansvarlig"},
    {"Nordisk Datautstyr AS", "Karoline Strøm", "Support"},
    {"Varde Rengjøring AS", "Frode Varde", "Daglig leder"},
    {"Dataløft Rådgivning AS", "Nils Dahle", "Partner"},
    {nullptr, "Lise Berg", "Konsulent"},
};
// clang-format on

// Latin letters only, for e-mail addresses.
QString Plain(QString text) {
    // Lowercasing comes first so the replacements below need only the lowercase letters. "Øystein
    // Rønning" becomes "øystein rønning" and then "oystein ronning".
    text = text.toLower();
    text.replace(u'ø', QLatin1String("o"));
    text.replace(u'å', QLatin1String("a"));
    // æ becomes two letters, so "Kristin Fætten" gives "faetten". The other letters map one to
    // one, as in "Åshild" to "ashild".
    text.replace(u'æ', QLatin1String("ae"));
    text.replace(u'é', QLatin1String("e"));
    return text;
}

}  // namespace

// `kinds` is a string of one-letter flags, and a company has each letter it contains. For "KLP",
// Is('L') is true and Is('U') is false. The loader turns K, L, U, P and S into the customer,
// vendor, equipvendor, partner and blacklisted columns.
bool DemoCompany::Is(char kind) const { return QByteArray(kinds).contains(kind); }

// The mailbox at the company's domain under kExample, e.g. "post@fjellheim-ror.example.no". The
// address is built whatever `web` says.
QString DemoCompany::Email() const {
    return QString::fromUtf8(mailbox) + '@' + QString::fromUtf8(domain) + kExample;
}

QString DemoCompany::Homepage() const {
    return web ? "www." + QString::fromUtf8(domain) + kExample : QString();
}

// Both return references to vectors defined at namespace scope, so they live as long as the
// program. This is why the loader can keep the DemoCompany pointer that CompanyNamed returns.
const std::vector<DemoCompany>& DemoCompanies() { return kCompanies; }
const std::vector<DemoContact>& DemoContacts() { return kContacts; }

QString DemoContactEmail(const DemoContact& contact, const DemoCompany* company) {
    const QStringList names = Plain(QString::fromUtf8(contact.name)).split(' ');
    if (!company) return names.first() + '.' + names.last() + "@example.no";
    return names.first() + '@' + QString::fromUtf8(company->domain) + kExample;
}

// A mobile number fixed by the contact's position, so running the demo again gives each contact
// the same number.
QString DemoMobile(int index) {
    // The multiplication and % bind before the addition, so only the step is reduced modulo
    // 9000000. Index 0 gives 90011222. Index 1 gives 90011222 + 1234567 = 91245789. Index 10 gives
    // 12345670 % 9000000 = 3345670, so 93356892. The remainder is below 9000000, so n stays
    // between 90011222 and 99011221 and always has eight digits.
    const int n = 90011222 + index * 1234567 % 9000000;
    const QString digits = QString::number(n);
    // The eight digits are grouped 3-2-3, so 91245789 becomes "912 45 789".
    return digits.left(3) + ' ' + digits.mid(3, 2) + ' ' + digits.mid(5);
}

}  // namespace admin
