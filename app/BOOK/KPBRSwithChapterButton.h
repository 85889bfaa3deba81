// A button of the chapter-switch bar: a square picture and a 60 wide title,
// the picture first (style 0) or the title first (style 1).
#pragma once

#include <memory>

#include "platform/ui/Button.h"

class KPBRSwithChapterButton : public ui::Button {
 public:
  static std::shared_ptr<KPBRSwithChapterButton> create(const foundation::Rect& frame, unsigned long style);

  // 0 the picture at the left, then the title; 1 the title, then the picture at the right.
  unsigned long style() const { return _style; }
  void setStyle(unsigned long style) { _style = style; }

  foundation::Rect imageRectForContentRect(const foundation::Rect& contentRect) const override;
  foundation::Rect titleRectForContentRect(const foundation::Rect& contentRect) const override;

 protected:
  KPBRSwithChapterButton(const foundation::Rect& frame, unsigned long style);

 private:
  unsigned long _style = 0;
};
