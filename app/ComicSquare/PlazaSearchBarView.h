// The white strip with the plaza search button that the plaza's list pages
// show above their lists: 45 high, the button 30 high with margins of 11/72
// of the width.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

class PlazaSearchBarView {
 public:
  static constexpr double kHeight = 45;

  // The strip at the top of a view of that width; tapped runs on a tap.
  static std::shared_ptr<ui::View> create(double width, const std::string& title, std::function<void()> tapped);
};
