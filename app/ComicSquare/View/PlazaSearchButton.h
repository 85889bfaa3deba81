// The search entry the plaza's lists show above themselves: a pale yellow
// rounded button with a magnifier and a grey title.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

class PlazaSearchButton : public ui::Button {
 public:
  static std::shared_ptr<PlazaSearchButton> initWithFrame(const ui::Rect& frame, const std::string& title,
                                                          const std::string& image);

 protected:
  explicit PlazaSearchButton(const ui::Rect& frame);
};
