#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "print/layouts/DocumentFacts.h"

namespace layouts {

// One row of the information block: a label and its value (both empty: a blank row).
struct InfoRow {
    QString label;
    QString value;
};

// The head of a document's first page: the customer's address box with the delivery address
// and subject below it, and beside it the information rows. Without a company neither is
// printed.
struct InformationBlock {
    std::optional<CompanyFacts> company;
    QString deliveryAddress;
    QString subject;
    std::vector<InfoRow> rows;
};

// Prints the block (when there is a company) and starts the body below it: the cursor below
// the address box's texts when the rows ended above them, and the body font.
void PrintInformationBlock(const InformationBlock& block);

}  // namespace layouts
