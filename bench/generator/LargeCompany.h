#pragma once

#include <QString>

#include <functional>

namespace db {
class Connection;
}

using namespace db;

// How many rows of each kind the generated company gets.
struct CompanySize {
    int users = 8;
    int companies = 20000;
    int contacts = 40000;
    int products = 200000;
    int orders = 50000;
    int invoices = 50000;
    int pos = 10000;
    int offers = 20000;
    int items = 1000000;
    int calendar = 200000;
    int projects = 1000;
    int accounts = 500;
    int entries = 200000;
    int certificates = 10000;

    // The same company shrunk (or grown) by a factor, at least one row of each kind.
    CompanySize Scaled(double factor) const;
};

// Fills the connected, empty schema (created when missing) with a plausible
// Norwegian company through bulk statements. Deterministic: the same size gives
// the same rows. Users get log-on names "bruker1" ... with their rights; the
// first one ("admin") has every right. Progress texts go to the callback.
// Returns false with the reason in *error.
bool GenerateCompany(Connection& db, const CompanySize& size,
                     const std::function<void(const QString&)>& progress, QString* error);

// The chart of accounts (numbers 1000, 1010, ...; 1920 to 1940 bank accounts) and its entries
// (numbered 1, 2, ..., dated over 2024 to 2026, most of them sales to receivables) alone, into
// the connected schema whose accounts table is empty: GenerateCompany makes them too, and a
// company generated before it had them gets them this way.
bool GenerateAccounts(Connection& db, const CompanySize& size,
                      const std::function<void(const QString&)>& progress, QString* error);

// The staff's certificates (numbers "S-1", "S-2", ...; held by the users, issued by the
// companies, expiring from two years ago to three years ahead of 2026-06-01) alone, into the
// connected schema: GenerateCompany makes them too, and a company generated before it had them
// gets them this way.
bool GenerateCertificates(Connection& db, const CompanySize& size,
                          const std::function<void(const QString&)>& progress, QString* error);
