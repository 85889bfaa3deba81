// Puts pull-to-refresh on a comment list's table, which reloads the first
// page, and a footer that loads the next one; the table bounces so both can
// be pulled.
#pragma once

#include <functional>

namespace ui {
class TableView;
}

class CommentListRefreshControls {
 public:
  static void add(ui::TableView& table, std::function<void()> latest, std::function<void()> more);
};
