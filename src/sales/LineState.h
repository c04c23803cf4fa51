#pragma once

#include <QString>

namespace sales {

// What the line items remember while the program runs.
struct LineState {
    QString itemsCondition = QStringLiteral("id<1");  // ItemsQuery's condition: no lines
    QString itemsOrder = QStringLiteral("date,mark");
    QString lastMark;  // the mark of the line posted last
    int defaultVatCode = 0;
    int takeOutProjectId = 0;
    int takeOutSubprojectId = 0;
    int currentTransactionNo = 0;  // the counter sale being shown, 0 elsewhere
    bool expandingPackage = false;
};

}  // namespace sales
