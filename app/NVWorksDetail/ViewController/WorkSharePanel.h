// The share panel of a plaza work: the six platforms, the work's share page
// as the link, its first picture and the plaza's share sentence.
#pragma once

#include <memory>
#include <string>

#include "app/General/Views/CustomSharedView.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

class WorkSharePanel {
 public:
  // Shows the panel over screen; onShared runs with the platform shared to.
  static std::shared_ptr<CustomSharedView> show(const std::shared_ptr<ui::ViewController>& screen,
                                                const std::string& userid, const std::string& worksID,
                                                std::shared_ptr<const graphics::Image> picture,
                                                CustomSharedView::ShareTypeBlock onShared);
};
