// One cached comment layout of SelectFaceString: the comment as attributed
// text (faces as pictures, line spacing applied) and its layout at the
// key's width. isUsing is on while a row shows it, so the cache does not
// hand it out to a second row. Callers may add attributes to attr; layout
// stays as it was built.
#pragma once

#include <atomic>
#include <memory>

#include "platform/graphics/AttributedString.h"

namespace graphics {
class TextLayout;
}

class FacingCacheObject {
 public:
  static std::shared_ptr<FacingCacheObject> create(graphics::AttributedString attr,
                                                   std::shared_ptr<const graphics::TextLayout> layout);

  graphics::AttributedString attr;
  std::shared_ptr<const graphics::TextLayout> layout;

  bool isUsing() const { return _isUsing.load(); }
  void setIsUsing(bool isUsing) { _isUsing.store(isUsing); }
  // The layout's bounding height (0 without a layout).
  double height() const;

 private:
  std::atomic<bool> _isUsing{false};
};
