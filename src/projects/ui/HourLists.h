#pragma once

namespace projects_ui {

// The time list for one project ("projectid=<id>", only the additional hours with
// `additionalOnly`), one order and one asset, and the summaries "Timefordeling" of hours per
// project and per order; each shows its window.
void ShowProjectHours(int projectId, bool additionalOnly);
void ShowOrderHours(int orderId);
void ShowAssetHours(int assetId);
void ShowHoursPerProject();
void ShowHoursPerOrder();

}  // namespace projects_ui
