// The demo's offers, purchase orders and invoices: each kind in the states a user meets, with
// lines from the demo products (in DemoData.h).
#include "app/admin/DemoData.h"

namespace admin {

// A function-local static, built on the first call and kept for the program's life. Its four
// offers cover "Utsendt", "Ikke utsendt", "Avslått" and "Tilsagn"; the loader gives only the last
// an order.
const std::vector<DemoDocument>& DemoOffers() {
    // Every offer line has "0" delivered, since an offer delivers nothing. Quantities are text
    // that the writer reads exactly.
    static const std::vector<DemoDocument> offers = {
        {"Solberg & Sønn Maskin AS",
         "Tilbud lysanlegg i verkstedet",
         "Utsendt",
         9,
         30,
         {{"EL-LED-LIST", "12", "0", "Lys"},
          {"EL-KAB-3G15", "2", "0", "Kabel"},
          {"EL-BRYT-1P", "6", "0", "Lys"},
          {"ARB-MONTOR", "16", "0", "Arbeid"}}},
        {"Sandefjord Eiendom AS",
         "Tilbud nytt bad, leilighet 3B",
         "Ikke utsendt",
         1,
         30,
         {{"VVS-SLUK", "1", "0", "Bad"},
          {"VVS-BLAND-SERV", "1", "0", "Bad"},
          {"BYGG-SIL-KL", "3", "0", "Bad"},
          {"ARB-MONTOR", "24", "0", "Arbeid"}}},
        {"Haugesund Trafikkskole AS",
         "Tilbud kontorrekvisita for året",
         "Avslått",
         35,
         14,
         {{"KONT-A4-500", "40", "0", ""}, {"KONT-PERM-BL", "30", "0", ""}}},
        {"Førde Bilverksted AS",
         "Tilbud verktøy til ny lift",
         "Tilsagn",
         20,
         30,
         {{"VERK-DRILL-18", "2", "0", ""},
          {"VERK-BITS-32", "2", "0", ""},
          {"VERK-SLIP-125", "1", "0", ""}}},
    };
    return offers;
}

// The loader books "Bestilt" into inorder and "Alt mottatt" into inorder and then instock; "Ikke
// bestilt" books nothing. daysAgo 0 dates a document today.
const std::vector<DemoDocument>& DemoPurchaseOrders() {
    // The received order's delivered quantities equal its ordered ones, as a full receipt has
    // them.
    static const std::vector<DemoDocument> pos = {
        {"Nidaros Elektro AS",
         "Påfyll elektro til lager",
         "Bestilt",
         4,
         30,
         {{"EL-STIKK-2J", "50", "0", ""},
          {"EL-SIKR-16A", "20", "0", ""},
          {"EL-LED-E27-9", "100", "0", ""}}},
        {"Bryggen Kontorutstyr AS",
         "Kontorrekvisita til lager",
         "Alt mottatt",
         15,
         30,
         {{"KONT-A4-500", "60", "60", ""}, {"KONT-PENN-10", "20", "20", ""}}},
        {"Sørlandet Verktøy AS",
         "Verktøy til servicebilen",
         "Ikke bestilt",
         0,
         30,
         {{"VERK-HAMMER", "2", "0", ""}, {"VERK-BOR-BET", "3", "0", ""}}},
    };
    return pos;
}

// The invoices are delivered in full. A "Kreditnota" credits the invoice above it, which is
// then "Kreditert".
const std::vector<DemoDocument>& DemoInvoices() {
    // Each line delivers its whole quantity. The two Gjøvik documents differ by subject, so both
    // are written. The credit note is dated 3 days after the credited invoice (22 against 25 days)
    // and takes back both bit sets with a negative quantity.
    static const std::vector<DemoDocument> invoices = {
        {"Moldegaard Hotell AS",
         "Kontorrekvisita resepsjonen",
         "Betalt",
         40,
         14,
         {{"KONT-A4-500", "10", "10", ""},
          {"KONT-PENN-10", "5", "5", ""},
          {"KONT-POST-IT", "3", "3", ""}}},
        {"Stavanger Offshore Catering AS",
         "Lys på lageret",
         "Purring",
         45,
         14,
         {{"EL-LED-E27-9", "40", "40", ""},
          {"EL-BRYT-TRAPP", "4", "4", ""},
          {"ARB-MONTOR", "6", "6", "Arbeid"}}},
        {"Kristiansand Dyrlegesenter AS",
         "Service og nye stikkontakter",
         "Fakturert",
         6,
         30,
         {{"EL-STIKK-2J", "8", "8", ""}, {"ARB-MONTOR", "3", "3", "Arbeid"}}},
        {"Gjøvik Trearbeid AS",
         "Verktøy til verkstedet",
         "Kreditert",
         25,
         14,
         {{"VERK-BITS-32", "2", "2", ""}, {"VERK-BOR-TRE", "2", "2", ""}}},
        {"Gjøvik Trearbeid AS",
         "Kreditnota: feil bitssett levert",
         "Kreditnota",
         22,
         14,
         {{"VERK-BITS-32", "-2", "-2", ""}}},
        {"Alta Nordlysreiser AS",
         "Skriverpapir og konvolutter",
         "Ikke fakturert",
         0,
         14,
         {{"KONT-A4-500", "6", "6", ""}, {"KONT-KONV-C5", "1", "1", ""}}},
    };
    // The statuses decide what the loader adds: entries, a payment, a reminder or nothing.
    return invoices;
}

}  // namespace admin
