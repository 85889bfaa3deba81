// A circle's thumbnail in the circle tab's rank strip: its picture above its
// name. The caller sets both and handles taps.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZibbQuanRankView : public ui::View {
 public:
  // The circle tab gives 90 x 129.
  static std::shared_ptr<ZibbQuanRankView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<ui::ImageView> thumbView() const { return _thumbView; }
  std::shared_ptr<ui::Label> titleLable() const { return _titleLable; }

 protected:
  explicit ZibbQuanRankView(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _thumbView;
  std::shared_ptr<ui::Label> _titleLable;
};
