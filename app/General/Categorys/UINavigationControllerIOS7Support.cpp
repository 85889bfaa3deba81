/*
 * Walks the recognisers of the controller's view in their order and returns the first whose
 * dynamic type is a screen-edge pan; later ones are not looked at.
 */
#include "app/General/Categorys/UINavigationControllerIOS7Support.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/View.h"

std::shared_ptr<ui::ScreenEdgePanGestureRecognizer> UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(
    ui::NavigationController& navigationController) {
  for (const auto& recognizer : navigationController.view()->gestureRecognizers()) {
    if (auto edgePan = std::dynamic_pointer_cast<ui::ScreenEdgePanGestureRecognizer>(recognizer)) return edgePan;
  }
  return nullptr;
}
