// A bookcase grid whose sync with the server failed: the rows kept on the
// device stay, under a band along the grid's top that says the sync failed
// (the server's words, else "同步失败") with a tap to ask again.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Forward.h"

namespace ui {
class ScrollView;
}  // namespace ui

class SyncFailureBand {
 public:
  static constexpr double kHeight = 40;
  static constexpr long kTag = 7301;

  // Puts the band over the grid's top (once) and starts the rows below it.
  static void show(ui::ScrollView& grid, const std::string& serverMessage, std::function<void()> retry);
  // Takes the band away and gives the grid its top back.
  static void remove(ui::ScrollView& grid);
  static bool isShown(const ui::ScrollView& grid);
};
