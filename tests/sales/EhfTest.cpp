// The EHF invoice (Peppol BIS Billing 3.0) of an approved invoice: read back with an XML
// parser, checked against the rules it must meet, and run through the official rules.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include "PeppolRules.h"
#include "SalesFixture.h"
#include "UblDocument.h"
#include "sales/Ehf.h"
#include "sales/EhfInvoice.h"
#include "sales/EhfUnits.h"

using testsupport::UblDocument;

namespace {

// Fixture for the EHF tests: the constructor builds one seller in the settings, one buyer company
// with a contact and one user, and each test adds an invoice with AddInvoice and its lines with
// Line, then reads the result in memory with Made or as a file with Written.
class EhfTest : public SalesFixture {
  protected:
    EhfTest() {
        // Points the program's "export\xml" folder into the fixture's folder, so every file
        // WriteEhfFile writes lands in folder_/xml/ and can be listed and removed with it.
        ctx_.config().SetFolderPath(QStringLiteral("export\\xml"), folder_.path() + "/xml/");
        for (const auto& [key, value] : kSeller) Setup(key, value);
        // The buyer's name carries "&", quotes and angle brackets so the XML escaping is
        // exercised; its org number with "NO", blanks and "MVA" is expected back as EndpointID
        // 982345677 and as the tax id NO982345677MVA.
        companyId_ = Insert("company",
                            "companyname,orgnumber,streetaddress,postaladdress,postalcode,city,"
                            "custno",
                            "'Hansen & Sønn \"Bygg\" <Vest> AS','NO 982 345 677 MVA','Storgata 19',"
                            "'Postboks 7','6413','MOLDE','K-1001'");
        // The doubled quote is SQL escaping; the name is read back as "Kari O'Neil" for both
        // BuyerReference and the buyer's contact.
        contactId_ =
            Insert("contact", "realname,companyid", "'Kari O''Neil'," + std::to_string(companyId_));
        userId_ = Insert("users", "realname,initials", "'Ola Hansen','OH'");
    }

    // Every seller setting goes to the STANDARD section, where the constructor, the fixed-price
    // cases and the invalid-invoice cases write it.
    void Setup(const char* key, const QString& value) {
        ctx_.config().WriteKey(QStringLiteral("STANDARD"), QString::fromUtf8(key), value);
    }

    // An approved invoice of the company with the contact, delivered to its address.
    int AddInvoice(const std::string& status = "Fakturert", const std::string& more = "",
                   const std::string& moreValues = "") {
        // The extra columns and values are appended, each with its leading comma, only when
        // non-empty, so both must list the same fields in the same order; payd is 1 only for a
        // "Kreditnota". The delivery address lines are CR LF separated: the first is expected as
        // the delivery party's name, the next two as street names and the last as postal zone and
        // city.
        return Insert("invoice",
                      "ordernumber,orderdate,deliverydate,paymentdate,subject,currency,status,"
                      "payd,companyid,external_contact,userid,payment,deliveryaddress" +
                          (more.empty() ? "" : "," + more),
                      "'10045','2026-03-01','2026-02-27','2026-03-15','Lys på lageret','NOK','" +
                          status + "'," + (status == "Kreditnota" ? "1" : "0") + "," +
                          std::to_string(companyId_) + "," + std::to_string(contactId_) + "," +
                          std::to_string(userId_) +
                          ",'14 dager','Hansen & Sønn Lager\\r\\nIndustrivegen 4\\r\\nBygg B\\r\\n"
                          "6416 MOLDE'" +
                          (moreValues.empty() ? "" : "," + moreValues));
    }
    // The text is pasted unescaped into the SQL, so callers double a single quote themselves. With
    // the defaults a line has VAT code 0 (read as 25 % in the tests), no discount, unit "STK" and
    // no mark.
    int Line(int invoice, const std::string& code, double price, double count,
             const std::string& text, int vatCode = 0, double discount = 0,
             const std::string& piece = "STK", const std::string& mark = "") {
        return AddLine("invoiceid", invoice, code, price, count,
                       "producttext,VATcode,discount,piece,mark",
                       "'" + text + "'," + std::to_string(vatCode) + "," +
                           std::to_string(discount) + ",'" + piece + "','" + mark + "'");
    }

    // Checks are non-fatal: if MakeEhf fails, an empty array is parsed instead, so the later
    // expectations fail rather than dereference a missing value.
    UblDocument Made(int invoice) {
        const Result<QByteArray> xml = MakeEhf(invoice);
        EXPECT_TRUE(xml) << xml.error().Message().toStdString();
        UblDocument doc(xml ? *xml : QByteArray());
        EXPECT_TRUE(doc.Error().isEmpty()) << doc.Error().toStdString();
        return doc;
    }
    // The document written to a file of its own, for the official rules.
    QString Written(int invoice, const QString& name) {
        // The path is returned even when writing fails, so the official rules then report the file
        // as absent.
        const QString path = folder_.path() + "/" + name + ".xml";
        const Status s = WriteEhfTo(invoice, path);
        EXPECT_TRUE(s) << s.error().Message().toStdString();
        return path;
    }

    // Written in the constructor and written again before each case of the invalid-invoice test;
    // the account 1503.12.34562 becomes 15031234562, which has a valid mod 11 check digit.
    static constexpr std::pair<const char*, const char*> kSeller[] = {
        {"Firma_Navn", "Varlokken Demo 🚀 AS"},
        {"Firma_OrgNr", "NO 987 654 325 MVA"},
        {"Firma_KontoNr", "1503.12.34562"},
        {"Firma_GateAdresse", "Kirkegata 15"},
        {"Firma_PostAdresse", "Postboks 2301 Sentrum"},
        {"Firma_PostNr", "0150"},
        {"Firma_PostSted", "OSLO"},
        {"Firma_Telefon", "22 12 34 56"},
        {"Firma_Epost", "post@varlokken-demo.no"},
    };
    int companyId_ = 0;
    int contactId_ = 0;
    int userId_ = 0;
};

// Every amount of the document is in the invoice's currency.
void ExpectOneCurrency(const UblDocument& doc, const QString& currency) {
    // The count guards the check: a document whose amounts lacked currencyID altogether would
    // otherwise pass with no comparisons at all.
    int amounts = 0;
    for (const UblDocument::Element& e : doc.Elements())
        if (e.attributes.contains("currencyID")) {
            ++amounts;
            EXPECT_EQ(e.attributes.value("currencyID"), currency) << e.path.toStdString();
        }
    EXPECT_GT(amounts, 5);
}

// An invoice with two VAT rates, a discount, a quarter of a unit, hours and texts with "&",
// "<", quotes and an emoji: identifiers, parties, delivery, payment, one subtotal per rate
// and totals to the øre.
TEST_F(EhfTest, AnInvoiceWithItsPartiesSubtotalsAndTotals) {
    const int id = AddInvoice();
    // AddInvoice always stores NOK, so the currency is changed afterwards to show that EUR, not a
    // fixed NOK, reaches every amount.
    Exec(QString("UPDATE invoice SET currency='EUR' WHERE id=%1").arg(id));
    // The C++ literal \\\" yields \" in the SQL, stored as a plain double quote. 3 x 100 = 300
    // less 10 % gives 270.00, with the 30.00 taken off as a line allowance.
    const int cable = Line(id, "A1", 100, 3, "Kabel & plugg <3\\\" tommer>", 0, 10);
    // VAT code 1 is the 15 % rate; the doubled quotes are SQL escaping.
    Line(id, "B2", 250.55, 1, "Bok «Norsk» ''ny''", 1);
    // 0.25 x 19.90 = 4.975, which is rounded to 4.98 for the line amount.
    Line(id, "C3", 19.90, 0.25, "Tape", 0);
    // "TIM" is expected as unit HUR and the mark "Arbeid" as the only OrderLineReference; 1.5 x
    // 850 = 1275.00.
    Line(id, "ARB", 850, 1.5, "Montering", 0, 0, "TIM", "Arbeid");
    const UblDocument doc = Made(id);

    EXPECT_EQ(doc.Root(), "Invoice");
    EXPECT_EQ(doc.Text("cbc:CustomizationID"),
              "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0");
    EXPECT_EQ(doc.Text("cbc:ProfileID"), "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
    EXPECT_EQ(doc.Text("cbc:ID"), "10045");
    EXPECT_EQ(doc.Text("cbc:IssueDate"), "2026-03-01");
    EXPECT_EQ(doc.Text("cbc:DueDate"), "2026-03-15");
    EXPECT_EQ(doc.Text("cbc:InvoiceTypeCode"), "380");
    EXPECT_EQ(doc.Text("cbc:DocumentCurrencyCode"), "EUR");
    EXPECT_EQ(doc.Text("cbc:BuyerReference"), "Kari O'Neil");
    EXPECT_EQ(doc.Text("cac:OrderReference/cbc:ID"), QString::fromUtf8("Lys på lageret"));
    ExpectOneCurrency(doc, "EUR");

    const QString seller = "cac:AccountingSupplierParty/cac:Party/";
    // The endpoint is the org number without "NO", blanks and "MVA", under scheme 0192.
    EXPECT_EQ(doc.Text(seller + "cbc:EndpointID"), "987654325");
    EXPECT_EQ(doc.Attribute(seller + "cbc:EndpointID", "schemeID"), "0192");
    EXPECT_EQ(doc.Text(seller + "cac:PartyName/cbc:Name"),
              QString::fromUtf8("Varlokken Demo 🚀 AS"));
    // A VAT-registered seller has two PartyTaxScheme elements, its VAT number under "VAT" and
    // "Foretaksregisteret" under "TAX", in that order.
    EXPECT_EQ(doc.Texts(seller + "cac:PartyTaxScheme/cbc:CompanyID"),
              QStringList({"NO987654325MVA", "Foretaksregisteret"}));
    EXPECT_EQ(doc.Texts(seller + "cac:PartyTaxScheme/cac:TaxScheme/cbc:ID"),
              QStringList({"VAT", "TAX"}));
    EXPECT_EQ(doc.Text(seller + "cac:PartyLegalEntity/cbc:CompanyID"), "987654325");
    EXPECT_EQ(doc.Text(seller + "cac:PostalAddress/cbc:StreetName"), "Kirkegata 15");
    EXPECT_EQ(doc.Text(seller + "cac:PostalAddress/cbc:AdditionalStreetName"),
              "Postboks 2301 Sentrum");
    EXPECT_EQ(doc.Text(seller + "cac:PostalAddress/cbc:PostalZone"), "0150");
    EXPECT_EQ(doc.Text(seller + "cac:PostalAddress/cac:Country/cbc:IdentificationCode"), "NO");
    EXPECT_EQ(doc.Text(seller + "cac:Contact/cbc:Name"), "Ola Hansen");

    const QString buyer = "cac:AccountingCustomerParty/cac:Party/";
    EXPECT_EQ(doc.Text(buyer + "cbc:EndpointID"), "982345677");
    EXPECT_EQ(doc.Text(buyer + "cac:PartyIdentification/cbc:ID"), "K-1001");
    EXPECT_EQ(doc.Text(buyer + "cac:PartyName/cbc:Name"),
              QString::fromUtf8("Hansen & Sønn \"Bygg\" <Vest> AS"));
    EXPECT_EQ(doc.Text(buyer + "cac:PartyTaxScheme/cbc:CompanyID"), "NO982345677MVA");
    EXPECT_EQ(doc.Text(buyer + "cac:PostalAddress/cbc:StreetName"), "Storgata 19");
    EXPECT_EQ(doc.Text(buyer + "cac:PostalAddress/cbc:CityName"), "MOLDE");
    EXPECT_EQ(doc.Text(buyer + "cac:PartyLegalEntity/cbc:RegistrationName"),
              QString::fromUtf8("Hansen & Sønn \"Bygg\" <Vest> AS"));
    EXPECT_EQ(doc.Text(buyer + "cac:Contact/cbc:Name"), "Kari O'Neil");

    EXPECT_EQ(doc.Text("cac:Delivery/cbc:ActualDeliveryDate"), "2026-02-27");
    const QString at = "cac:Delivery/cac:DeliveryLocation/cac:Address/";
    EXPECT_EQ(doc.Text(at + "cbc:StreetName"), "Industrivegen 4");
    EXPECT_EQ(doc.Text(at + "cbc:AdditionalStreetName"), "Bygg B");
    EXPECT_EQ(doc.Text(at + "cbc:PostalZone") + " " + doc.Text(at + "cbc:CityName"), "6416 MOLDE");
    EXPECT_EQ(doc.Text("cac:Delivery/cac:DeliveryParty/cac:PartyName/cbc:Name"),
              QString::fromUtf8("Hansen & Sønn Lager"));

    EXPECT_EQ(doc.Text("cac:PaymentMeans/cbc:PaymentMeansCode"), "31");
    EXPECT_EQ(doc.Text("cac:PaymentMeans/cbc:PaymentID"), "10045");
    EXPECT_EQ(doc.Text("cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID"), "15031234562");
    EXPECT_EQ(doc.Text("cac:PaymentTerms/cbc:Note"), "14 dager");

    // 25 %: 270.00 + 4.98 + 1275.00 = 1549.98, VAT 387.495 -> 387.50; 15 %: 250.55 -> 37.58.
    EXPECT_EQ(doc.Texts("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:Percent"),
              QStringList({"15.00", "25.00"}));
    // Both subtotals are standard rated, and they come in rising order of rate, 15 % before 25 %.
    EXPECT_EQ(doc.Texts("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:ID"),
              QStringList({"S", "S"}));
    EXPECT_EQ(doc.Texts("cac:TaxTotal/cac:TaxSubtotal/cbc:TaxableAmount"),
              QStringList({"250.55", "1549.98"}));
    EXPECT_EQ(doc.Texts("cac:TaxTotal/cac:TaxSubtotal/cbc:TaxAmount"),
              QStringList({"37.58", "387.50"}));
    // The document's tax is the sum of the rounded subtotals: 37.58 + 387.50 = 425.08.
    EXPECT_EQ(doc.Text("cac:TaxTotal/cbc:TaxAmount"), "425.08");
    const QString total = "cac:LegalMonetaryTotal/";
    // 270.00 + 250.55 + 4.98 + 1275.00 = 1800.53; with no document-level allowance or charge, the
    // tax exclusive amount is the same.
    EXPECT_EQ(doc.Text(total + "cbc:LineExtensionAmount"), "1800.53");
    EXPECT_EQ(doc.Text(total + "cbc:TaxExclusiveAmount"), "1800.53");
    // 1800.53 + 425.08 = 2225.61, all of it payable since nothing is prepaid.
    EXPECT_EQ(doc.Text(total + "cbc:TaxInclusiveAmount"), "2225.61");
    EXPECT_EQ(doc.Text(total + "cbc:PayableAmount"), "2225.61");

    // The lines: quantities to four decimals, the discount as an allowance, units, texts.
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cbc:InvoicedQuantity"),
              QStringList({"3", "1", "0.25", "1.5"}));
    // Units are read from the unitCode attribute of each quantity, in line order: "STK" gives H87
    // and "TIM" gives HUR.
    QStringList units;
    for (const auto& e : doc.All("cac:InvoiceLine/cbc:InvoicedQuantity"))
        units << e.attributes.value("unitCode");
    EXPECT_EQ(units, QStringList({"H87", "H87", "H87", "HUR"}));
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cbc:LineExtensionAmount"),
              QStringList({"270.00", "250.55", "4.98", "1275.00"}));
    // Only the discounted cable line has an allowance, so exactly one amount is found.
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cac:AllowanceCharge/cbc:Amount"), QStringList({"30.00"}));
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cac:Price/cbc:PriceAmount"),
              QStringList({"100.00", "250.55", "19.90", "850.00"}));
    // The line ID is the database id that Line returned for the cable line.
    EXPECT_EQ(doc.Text("cac:InvoiceLine/cbc:ID"), QString::number(cable));
    EXPECT_EQ(doc.Text("cac:InvoiceLine/cac:Item/cbc:Name"),
              QString::fromUtf8("Kabel & plugg <3\" tommer>"));
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cac:Item/cac:ClassifiedTaxCategory/cbc:Percent"),
              QStringList({"25.00", "15.00", "25.00", "25.00"}));
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cac:OrderLineReference/cbc:LineID"),
              QStringList({"Arbeid"}));

    // The written file must also pass the official Peppol rules, not only the checks above.
    testsupport::ExpectPeppolValid({Written(id, "invoice")});
}

// A line in each unit the lines are read with, and one in a unit nobody knows: each with its
// code, and the document passes the official rules ("pk" is "XPK", never "PK").
TEST_F(EhfTest, ALineInEveryUnitHasACodeTheRulesAccept) {
    const int id = AddInvoice();
    QStringList expected;
    QSet<QString> codes;
    int n = 0;
    // Several typed units share a code, so only the first unit of each code gets a line, and each
    // code is expected once.
    for (const EhfUnit& u : EhfUnits()) {
        if (codes.contains(QString::fromLatin1(u.code))) continue;
        codes.insert(QString::fromLatin1(u.code));
        // As typed in the product register: capitals and blanks around it.
        const std::string typed = " " + QString::fromUtf8(u.typed).toUpper().toStdString() + " ";
        // Each line's unit is typed in capitals with a blank on both sides, so the code must come
        // through case and surrounding blanks.
        Line(id, "U" + std::to_string(++n), 10, 2, "Vare", 0, 0, typed);
        expected << QString::fromLatin1(u.code);
    }
    // "kasse" is no known unit and must fall back to C62, added last so it is the last code
    // expected.
    Line(id, "U0", 10, 1, "Vare", 0, 0, "kasse");
    expected << "C62";
    const UblDocument doc = Made(id);
    QStringList units;
    for (const auto& e : doc.All("cac:InvoiceLine/cbc:InvoicedQuantity"))
        units << e.attributes.value("unitCode");
    EXPECT_EQ(units, expected);
    EXPECT_TRUE(units.contains("XPK") && units.contains("HUR") && units.contains("XBX"));
    testsupport::ExpectPeppolValid({Written(id, "units")});
}

// A credit note credits positive amounts in a CreditNote; a negative price (a discount typed
// as a line) is a negative quantity of a positive price; no account to pay to.
TEST_F(EhfTest, ACreditNoteCreditsItsLinesAsPositiveAmounts) {
    const int id = AddInvoice("Kreditnota");
    // A count of -2 at 249 is credited as quantity 2: 2 x 249 = 498 less 10 % = 448.20.
    Line(id, "VERK-BITS-32", 249, -2, "Bitssett 32 deler", 0, 10);
    // Price -50 and count -1 come out as price 50 and quantity -1, so the line amount is -50.00.
    Line(id, "RABATT", -50, -1, "Avslag tilbake", 0);
    const UblDocument doc = Made(id);
    EXPECT_EQ(doc.Root(), "CreditNote");
    EXPECT_EQ(doc.Text("cbc:CreditNoteTypeCode"), "381");
    EXPECT_EQ(doc.Text("cbc:DueDate"), "<none>");
    EXPECT_EQ(doc.Text("cac:PaymentMeans/cbc:PaymentMeansCode"), "<none>");
    EXPECT_EQ(doc.Texts("cac:CreditNoteLine/cbc:CreditedQuantity"), QStringList({"2", "-1"}));
    EXPECT_EQ(doc.Texts("cac:CreditNoteLine/cac:Price/cbc:PriceAmount"),
              QStringList({"249.00", "50.00"}));
    // 2 x 249 less 10 % = 448.20 credited; an earlier avslag of 50 is taken back: 398.20,
    // VAT 99.55.
    EXPECT_EQ(doc.Texts("cac:CreditNoteLine/cbc:LineExtensionAmount"),
              QStringList({"448.20", "-50.00"}));
    // (448.20 - 50.00) x 25 % = 398.20 x 0.25 = 99.55.
    EXPECT_EQ(doc.Text("cac:TaxTotal/cbc:TaxAmount"), "99.55");
    // 398.20 + 99.55 = 497.75 credited in all.
    EXPECT_EQ(doc.Text("cac:LegalMonetaryTotal/cbc:PayableAmount"), "497.75");
    EXPECT_EQ(doc.Text("cac:AccountingSupplierParty/cac:Party/cbc:EndpointID"), "987654325");
    testsupport::ExpectPeppolValid({Written(id, "credit")});
}

// The documents of other sellers and invoices: one not registered for VAT (zero-rated lines
// outside VAT), a zero-rated line of a VAT-registered seller, a fixed price above and below
// the lines' sum. Each passes the rules, with the totals the invoice states.
TEST_F(EhfTest, SellersOutsideVatZeroRatesAndFixedPricesAddUp) {
    // One seller and invoice per case: the org number setting, the VAT code of the invoice and its
    // lines, an optional fixed price, and the expected tax category, tax exclusive amount and tax.
    struct Case {
        const char* name;
        const char* orgNumber;
        int vatCode;
        const char* lockedPrice;  // "" for none
        const char* category;
        const char* exclusive;
        const char* tax;
    };
    // The lines always sum to 400.00. A seller without "MVA" and VAT code 4 gives category O, with
    // "MVA" it gives Z; a fixed price of 450.55 adds a 50.55 charge, tax 450.55 x 0.25 = 112.6375
    // -> 112.64, and one of 380 takes off a 20.00 allowance, tax 95.00.
    const Case cases[] = {
        {"outside", "987654325", 4, "", "O", "400.00", "0.00"},
        {"zero", "NO987654325MVA", 4, "", "Z", "400.00", "0.00"},
        {"above", "987654325 MVA", 0, "450.55", "S", "450.55", "112.64"},
        {"below", "987654325 MVA", 0, "380", "S", "380.00", "95.00"},
    };
    QStringList files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup("Firma_OrgNr", QString::fromUtf8(c.orgNumber));
        // An empty lockedPrice means no fixed price; its first character decides.
        const bool locked = *c.lockedPrice != 0;
        // pricelock and lockedprice carry the fixed price, and the invoice gets the same VAT code
        // as its lines.
        const int id =
            AddInvoice("Betalt", "pricelock,lockedprice,vatcode",
                       std::string(locked ? "1," : "0,") + (locked ? c.lockedPrice : "0") + "," +
                           std::to_string(c.vatCode));
        Line(id, "P1", 100, 3, "Vare", c.vatCode);
        Line(id, "P2", 50, 2, "Vare", c.vatCode);
        const UblDocument doc = Made(id);
        EXPECT_EQ(doc.Text("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:ID"), c.category);
        EXPECT_EQ(doc.Text("cac:LegalMonetaryTotal/cbc:LineExtensionAmount"), "400.00");
        EXPECT_EQ(doc.Text("cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"), c.exclusive);
        EXPECT_EQ(doc.Text("cac:TaxTotal/cbc:TaxAmount"), c.tax);
        const bool outside = QLatin1String(c.category) == u"O";
        // A seller outside VAT gets one PartyTaxScheme instead of the two of a VAT-registered
        // seller.
        EXPECT_EQ(doc.All("cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme").size(),
                  outside ? 1u : 2u);
        // A document-level allowance or charge appears only with a fixed price: a charge (true)
        // above the lines' sum, an allowance (false) below it.
        EXPECT_EQ(doc.Text("cac:AllowanceCharge/cbc:ChargeIndicator"),
                  !locked ? "<none>" : (QString(c.name) == "above" ? "true" : "false"));
        files << Written(id, c.name);
        // Removes all lines, so the next case's invoice holds only its own two lines.
        Exec("DELETE FROM items");
    }
    // All four files are checked at the end, in one run of the official rules.
    testsupport::ExpectPeppolValid(files);
}

// What keeps an invoice from a valid document is said, every problem at once, and nothing
// is written.
TEST_F(EhfTest, WhatIsMissingIsSaidInsteadOfWritingAnInvalidDocument) {
    // Each case breaks a valid invoice through change; every fragment in said must appear in the
    // one error text, so several problems have to be reported together.
    struct Case {
        const char* name;
        std::function<void(int invoice)> change;
        QStringList said;
    };
    const Case cases[] = {
        {"not approved",
         [this](int id) {
             Exec(QString("UPDATE invoice SET status='Ikke fakturert' WHERE id=%1").arg(id));
         },
         {QString::fromUtf8("Faktura 10045 er ikke godkjent (status «Ikke fakturert»)")}},
        {"no organisation number, no account",
         [this](int) {
             Setup("Firma_OrgNr", "");
             // A blank-only account counts as missing, the same as an empty one.
             Setup("Firma_KontoNr", " ");
         },
         {"Org.nr. i oppsettet mangler.", "Kontonr. (bankkonto) mangler i oppsettet."}},
        {"letters in the organisation number",
         [this](int) { Setup("Firma_OrgNr", "98765432S MVA"); },
         {QString::fromUtf8("Org.nr. i oppsettet «98765432S MVA» har tegn som ikke hører "
                            "hjemme i et organisasjonsnummer.")}},
        {"a wrong check digit",
         [this](int) { Setup("Firma_OrgNr", "123 456 789"); },
         {"kontrollsifferet stemmer ikke",
          QString::fromUtf8("Varelinjene har merverdiavgift, men org.nr. i oppsettet slutter "
                            "ikke på «MVA»")}},
        {"eight digits, a bad account",
         [this](int) {
             Setup("Firma_OrgNr", "9876 5432");
             // The account's check digit is wrong: 15031234567 fails the mod 11 check.
             Setup("Firma_KontoNr", "1503.12.34567");
         },
         {QString::fromUtf8("«9876 5432» har ikke ni sifre"),
          QString::fromUtf8("Kontonr. «1503.12.34567» i oppsettet er ikke et gyldig")}},
        {"a buyer without organisation number, no references",
         [this](int id) {
             Exec("UPDATE company SET orgnumber=''");
             Exec(QString("UPDATE invoice SET subject='', external_contact=0 WHERE id=%1").arg(id));
         },
         {QString::fromUtf8("Org.nr. til kunden «Hansen & Sønn \"Bygg\" <Vest> AS» mangler."),
          QString::fromUtf8("mangler både «Deres kontakt» og «Tekst»")}},
        {"no lines, a foreign buyer",
         [this](int) {
             Exec("DELETE FROM items");
             // Country 46 is refused; the loop sets 47 before each case, which is accepted.
             Exec("UPDATE company SET country=46");
         },
         {"Fakturaen har ingen varelinjer.", "er 46: EHF lages bare for norske kunder"}},
    };
    // Settings, invoices and buyer are reset before each case, so only the case's change can make
    // the invoice invalid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] : kSeller) Setup(key, QString::fromUtf8(value));
        Exec("DELETE FROM invoice");
        Exec("UPDATE company SET orgnumber='982345677', country=47");
        const int id = AddInvoice();
        Line(id, "A1", 100, 1, "Vare");
        c.change(id);
        // The invoice must be refused with no file written for ordernumber 10045, and the refusal
        // logged with the "FEIL: EHF: " prefix.
        const Result<QString> written = WriteEhfFile(id);
        ASSERT_FALSE(written);
        for (const QString& said : c.said)
            EXPECT_TRUE(written.error().text.contains(said)) << written.error().text.toStdString();
        EXPECT_FALSE(QFile::exists(EhfFilePath("10045")));
        EXPECT_TRUE(LogMentions("FEIL: EHF: "));
    }
}

// The file is F<number>.xml in the program's "export\xml" folder, UTF-8; a later failure
// leaves the file written before as it was.
TEST_F(EhfTest, TheFileIsReplacedOnlyByACompleteOne) {
    const int id = AddInvoice();
    Line(id, "A1", 100, 1, "Vare ☕");
    const Result<QString> written = WriteEhfFile(id);
    ASSERT_TRUE(written) << written.error().Message().toStdString();
    // The file is named F plus the order number, directly in the configured export folder.
    EXPECT_EQ(*written, folder_.path() + "/xml/F10045.xml");
    QFile file(*written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The raw bytes are the UTF-8 form of the line's text, and parsing them back gives the same
    // name.
    EXPECT_TRUE(bytes.contains("Vare \xE2\x98\x95"));
    EXPECT_EQ(UblDocument(bytes).Text("cac:InvoiceLine/cac:Item/cbc:Name"),
              QString::fromUtf8("Vare ☕"));

    // Without an account the second write must fail.
    Setup("Firma_KontoNr", "");
    EXPECT_FALSE(WriteEhfFile(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The earlier file is unchanged byte for byte, and no other file, complete or partial, is left
    // in the folder.
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QDir(folder_.path() + "/xml").entryList(QDir::Files), QStringList({"F10045.xml"}));
}

// Nine-digit org numbers and eleven-digit account numbers are checked; a single wrong digit, all
// zeros, a letter and an empty string must all be rejected.
TEST(EhfNumbers, Mod11CheckDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"987654325", true},   {"987654321", false},  {"982345677", true},
        {"000000000", false},  {"15031234562", true}, {"15031234567", false},
        {"12345678903", true}, {"9876543a5", false},  {"", false},
    };
    for (const auto& [digits, valid] : cases)
        EXPECT_EQ(HasMod11CheckDigit(QString::fromLatin1(digits)), valid) << digits;
}

}  // namespace
