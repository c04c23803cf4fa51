#pragma once

#include <QString>
#include <vector>

namespace admin {

// The rows of varlokken-admin demo, as tables: a small Norwegian business world of customers,
// vendors, a partner and a blacklisted company, their people, the vendors' products and the
// customers' orders, and a chart of accounts.

// A company. Its e-mail is <mailbox>@<domain>.example.no, its web site www.<domain>.example.no
// when `web`. `kinds` holds K customer, L vendor, U equipment vendor, P partner, S blacklisted.
struct DemoCompany {
    const char* name;
    const char* orgnumber;
    const char* street;
    const char* postbox;  // the postal address when the post goes to a box
    const char* postalcode;
    const char* city;
    const char* phone;
    const char* mailbox;
    const char* domain;
    bool web;
    const char* branch;
    const char* kinds;

    bool Is(char kind) const;
    QString Email() const;
    QString Homepage() const;
};

// A person; the first of a company the demo adds becomes its default contact.
struct DemoContact {
    const char* company;  // by name; nullptr for none
    const char* name;
    const char* title;
};

// A product of a group; the group gives its vendor, whether it is published ("Publisert"),
// in the web shop, and kept in stock.
struct DemoProduct {
    const char* code;
    const char* text;
    const char* unit;
    const char* cost;  // exact, in kroner with two decimals
    int addpercent;
};

struct DemoProductGroup {
    const char* group;
    const char* vendor;  // by name; nullptr for none
    bool published;
    bool web;
    bool stocked;
    std::vector<DemoProduct> products;
};

// A line of a demo order: a demo product's code, the quantity and the part delivered (booked
// out of stock), as exact texts, and the section mark.
struct DemoOrderLine {
    const char* code;
    const char* quantity;
    const char* delivered;
    const char* mark;
};

// An order of a demo customer (by name), `daysAgo` days old, with its payment days.
struct DemoOrder {
    const char* company;
    const char* subject;
    const char* status;
    int daysAgo;
    int paymentDays;
    std::vector<DemoOrderLine> lines;
};

// An account of the demo's chart; `setting` names the posting setting of the setup that
// books on it (nullptr for none).
struct DemoAccount {
    int number;
    const char* name;
    int vatcode;
    int vattype;
    bool bank;
    const char* setting;
    const char* budget;  // exact, in kroner
};

const std::vector<DemoCompany>& DemoCompanies();
const std::vector<DemoAccount>& DemoAccounts();
// The account number a posting setting ("PosteringKontoFaktura" ...) gets in the demo; 0 for
// a setting the demo does not set.
int DemoPostingAccount(const QString& setting);
const std::vector<DemoContact>& DemoContacts();
const std::vector<DemoProductGroup>& DemoProductGroups();
const std::vector<DemoOrder>& DemoOrders();

// A demo offer, purchase order or invoice: a customer's (a purchase order's vendor's) document,
// `daysAgo` days old, with its payment days and lines; a purchase order's "delivered" is what
// was received. What the status says happened (an invoice approved, paid or reminded, an offer
// accepted, goods ordered or received) is written with it.
struct DemoDocument {
    const char* company;
    const char* subject;
    const char* status;
    int daysAgo;
    int paymentDays;
    std::vector<DemoOrderLine> lines;
};
const std::vector<DemoDocument>& DemoOffers();
const std::vector<DemoDocument>& DemoPurchaseOrders();
const std::vector<DemoDocument>& DemoInvoices();

// The contact's e-mail: <first name>@<the company's domain>.example.no, without a company
// <first>.<last>@example.no; Norwegian letters spelled out (ø o, å a, æ ae).
QString DemoContactEmail(const DemoContact& contact, const DemoCompany* company);
// A mobile number of the contact's place in the table.
QString DemoMobile(int index);

}  // namespace admin
