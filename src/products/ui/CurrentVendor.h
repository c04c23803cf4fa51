#pragma once

#include <QString>

namespace products_ui {

// The vendor the price windows refer to: the current row of the company table.
struct CurrentVendor {
    long long id = 0;  // 0 when the company table shows no row
    QString name;
};
CurrentVendor VendorOfCompanyTable();

}  // namespace products_ui
