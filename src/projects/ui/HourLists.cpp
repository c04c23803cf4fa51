#include "projects/ui/HourLists.h"

#include "frame/LaterVersion.h"

namespace projects_ui {

void ShowProjectHours(int projectId, bool additionalOnly) {
    static_cast<void>(projectId);
    static_cast<void>(additionalOnly);
    frame::ShowLaterVersion();
}
void ShowOrderHours(int orderId) {
    static_cast<void>(orderId);
    frame::ShowLaterVersion();
}
void ShowAssetHours(int assetId) {
    static_cast<void>(assetId);
    frame::ShowLaterVersion();
}
void ShowHoursPerProject() { frame::ShowLaterVersion(); }
void ShowHoursPerOrder() { frame::ShowLaterVersion(); }

}  // namespace projects_ui
