// The demo's orders: a dozen jobs for the demo customers in every stage of the road of an
// order, each with its lines from the demo products (in DemoData.h).
#include "app/admin/DemoData.h"

namespace admin {

// Returns a function-local static, so the list is built once, on the first call, and each caller
// gets the same vector. Customers are named by company name and lines by product code, so these
// texts must match the demo companies and products loaded before. LoadDemoOrders knows an order by
// its customer and text, so changing either text makes a later load insert it as a new order.
const std::vector<DemoOrder>& DemoOrders() {
    // Quantities are texts, not numbers; the Kongsvinger Rør AS return has status "Kreditordre"
    // and a negative quantity, "-10", on its one line. Some product codes appear in more than one
    // order, e.g. VVS-BEND-15 in the bathroom job and in the return.
    static const std::vector<DemoOrder> orders = {
        {"Fjellheim Rørleggerservice AS", "Nytt bad, Storgata 14 2. etg.", "Pågående", 12, 4,
         {{"VVS-SLUK", "1", "1", "Bad"},
          {"VVS-BLAND-SERV", "1", "0", "Bad"},
          {"VVS-PEX-15", "2", "2", "Rør"},
          {"VVS-BEND-15", "12", "12", "Rør"},
          {"BYGG-SIL-KL", "4", "2", "Bad"}}},
        {"Sandnes Byggevarer AS", "Lagerpåfyll festemidler", "Ikke startet", 1, 21,
         {{"BYGG-SKRUE-5X50", "20", "0", ""},
          {"BYGG-SKRUE-4X40", "20", "0", ""},
          {"BYGG-TERR-4X55", "15", "0", ""},
          {"JERN-BOLT-M10", "10", "0", ""},
          {"JERN-MUTT-M10", "10", "0", ""},
          {"JERN-SKIVE-M10", "10", "0", ""}}},
        {"Moldegaard Hotell AS", "Kontorrekvisita resepsjonen", "Ferdig", 30, 14,
         {{"KONT-A4-500", "10", "10", ""},
          {"KONT-PENN-10", "5", "5", ""},
          {"KONT-POST-IT", "3", "3", ""},
          {"KONT-KONV-C5", "2", "2", ""}}},
        {"Ålesund Båtservice AS", "Lys og strøm i verkstedhallen", "Pågående", 8, 30,
         {{"EL-KAB-3G25", "2", "1", "Kabel"},
          {"EL-STIKK-2J", "14", "8", "Uttak"},
          {"EL-BOKS-IP55", "10", "10", "Uttak"},
          {"EL-SIKR-16A", "6", "0", "Tavle"},
          {"EL-JORDF-30", "2", "0", "Tavle"}}},
        {"Lillehammer Sport og Fritid AS", "Nye lysskinner i butikken", "Utsatt", 20, 30,
         {{"EL-LED-LIST", "8", "0", ""}, {"EL-DOWN-6", "16", "0", ""}, {"EL-DIMMER", "4", "0", ""}}},
        {"Gjøvik Trearbeid AS", "Terrasse 40 m², Nordbyvegen", "Venter på andre", 15, 30,
         {{"TRE-48X148-C24", "120", "0", "Bjelkelag"},
          {"TRE-48X198-C24", "36", "0", "Bjelkelag"},
          {"BYGG-BJELK-48", "4", "0", "Bjelkelag"},
          {"BYGG-TERR-4X55", "6", "0", "Dekke"}}},
        {"Tønsberg Tannklinikk DA", "Røykvarslere og nødlys", "Venter på kontroll", 5, 14,
         {{"EL-ROYK", "9", "9", ""}, {"EL-USB-STIKK", "3", "3", ""}}},
        {"Sandefjord Eiendom AS", "Vedlikehold leilighet 3B", "Ferdig", 40, 30,
         {{"BYGG-SPARK", "2", "2", "Maling"},
          {"BYGG-FUGE-HV", "6", "6", "Maling"},
          {"VVS-WC-SETE", "1", "1", "Bad"},
          {"JERN-LAAS-SYL", "1", "1", "Dør"}}},
        {"Stavanger Offshore Catering AS", "Kontorutstyr nytt kontor", "Ikke startet", 0, 30,
         {{"KONT-KALK", "2", "0", ""},
          {"KONT-HULL", "2", "0", ""},
          {"KONT-STIFTM", "3", "0", ""},
          {"KONT-PERM-BL", "25", "0", ""},
          {"KONT-LOMME", "4", "0", ""}}},
        {"Harstad Kafé og Bakeri AS", "Panelovner i lokalet", "Pågående", 6, 14,
         {{"EL-VARM-1500", "4", "2", ""}, {"EL-TERMO", "1", "0", ""}, {"EL-SKJOT-5", "2", "2", ""}}},
        {"Kongsvinger Rør AS", "Retur av feilbestilte bend", "Kreditordre", 3, 14,
         {{"VVS-BEND-15", "-10", "0", ""}}},
        {"Narvik Fjellsport AS", "Butikkinnredning, kroker og skilt", "Ikke startet", 2, 30,
         {{"JERN-KROK-10", "6", "0", ""},
          {"JERN-HAAND-128", "24", "0", ""},
          {"JERN-PLUGG-8", "3", "0", ""}}},
    };
    // The reference stays valid until the program ends, as the vector is static and const; callers
    // can only read it.
    return orders;
}

}  // namespace admin
