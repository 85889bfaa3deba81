// The icon-over-title button of the reader's bottom bar: a 40 by 50 button
// with its picture at the top and its title below.
#pragma once

#include <memory>

#include "platform/ui/Button.h"

class KPVerticalButton : public ui::Button {
 public:
  static std::shared_ptr<KPVerticalButton> create(const foundation::Rect& frame = {0, 0, 40, 50});

  void layoutSubviews() override;

 protected:
  explicit KPVerticalButton(const foundation::Rect& frame);
};
