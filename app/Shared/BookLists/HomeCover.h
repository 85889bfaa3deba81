// Covers of the comic lists: an image view that clips a cover filling it,
// grey until the picture arrives.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Forward.h"

class HomeCover {
 public:
  static std::shared_ptr<ui::ImageView> makeCoverView();
  // Loads the picture at url (nothing for an empty url, which leaves the
  // grey cover).
  static void load(const std::shared_ptr<ui::ImageView>& coverView, const std::string& url);
};
