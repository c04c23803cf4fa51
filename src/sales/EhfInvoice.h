#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace sales {

// What an EHF invoice (Peppol BIS Billing 3.0) says, gathered from an approved invoice, its
// lines, its company and the setup keys, with every amount already signed as the document
// shows it: a credit note carries the credited amounts as positive values.

struct EhfAddress {
    QString street;
    QString additionalStreet;
    QString city;
    QString postalZone;
    QString country = QStringLiteral("NO");
};

struct EhfParty {
    QString name;
    EhfAddress address;
    QString orgNumber;  // nine digits: the electronic address and the legal registration
    QString vatNumber;  // "NO" + nine digits + "MVA", empty when not registered for VAT
    bool enterpriseRegister = false;  // registered in "Foretaksregisteret"
    QString identification;           // the buyer's customer number
    QString contactName;
    QString contactPhone;
    QString contactEmail;
};

// A VAT category of the document: "S" standard rated, "Z" zero rated, "O" outside VAT (a
// seller not registered for VAT), with its rate.
struct EhfTaxCategory {
    QString id;
    db::Decimal percent;
    bool operator<(const EhfTaxCategory& other) const;
};

struct EhfLine {
    QString id;
    QString name;
    QString sellersCode;
    QString mark;
    QString unitCode;
    db::Decimal quantity;   // up to four decimals
    db::Decimal price;      // the unit price before the discount, never negative
    db::Decimal discount;   // percent
    db::Decimal gross;      // quantity x price, two decimals
    db::Decimal allowance;  // the discount's amount: gross - amount
    db::Decimal amount;     // the line's net amount, two decimals
    EhfTaxCategory category;
};

struct EhfTaxSubtotal {
    EhfTaxCategory category;
    db::Decimal taxable;
    db::Decimal tax;
};

struct EhfInvoice {
    bool creditNote = false;
    QString number;
    QDate issueDate;
    QDate dueDate;
    QDate deliveryDate;
    QString currency;
    QString orderReference;  // the invoice's text
    QString buyerReference;  // the buyer's contact
    QString paymentId;       // the reference the buyer pays with: the invoice number
    QString account;         // the seller's bank account, digits only (or an IBAN)
    QString paymentTerms;
    EhfParty seller;
    EhfParty buyer;
    QString deliveryName;
    EhfAddress deliveryAddress;
    bool hasDeliveryAddress = false;
    std::vector<EhfLine> lines;

    // A fixed price: the difference to the lines' sum as a charge (positive) or an
    // allowance (negative) in the document's VAT category.
    db::Decimal priceAdjustment;
    QString adjustmentReason;
    EhfTaxCategory adjustmentCategory;

    // Worked out by ComputeTotals from the above.
    std::vector<EhfTaxSubtotal> subtotals;  // one per category and rate, in order
    db::Decimal lineTotal;
    db::Decimal allowanceTotal;
    db::Decimal chargeTotal;
    db::Decimal taxExclusive;
    db::Decimal tax;
    db::Decimal taxInclusive;

    // The VAT of each category from its taxable amount (its lines' net amounts and the fixed
    // price's adjustment) rounded to two decimals, and the totals that add up to them.
    void ComputeTotals();
};

// Whether nine (or eleven) digits end with their modulus 11 check digit, as Norwegian
// organisation and bank account numbers do.
bool HasMod11CheckDigit(const QString& digits);

// The digits of a text ("NO 987 654 321 MVA" -> "987654321").
QString DigitsOf(const QString& text);

// The invoice `invoiceId` as an EHF, read from the database and the setup keys of the open
// company ini. What keeps it from being a valid document (not approved, no organisation
// number, no bank account, ...) is one Error whose text lists every problem in Norwegian.
frame::Result<EhfInvoice> ReadEhfInvoice(int invoiceId);

}  // namespace sales
