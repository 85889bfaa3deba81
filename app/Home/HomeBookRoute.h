// Opening a book of the comic lists (a dictionary with "bookid" and
// "view_type": "0" or none a paged comic, any other a vertical comic) on the
// detail page of its kind, pushed on the navigation stack
// of the screen the user tapped in. Nothing opens when that page is not
// available or the book has no id.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

class HomeBookRoute {
 public:
  // True when a screen was pushed.
  static bool openBook(const foundation::Value& book, const std::shared_ptr<ui::ViewController>& from);
};
