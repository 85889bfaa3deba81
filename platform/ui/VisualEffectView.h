// A blurred backdrop, drawn here as a plain tinted view; put content in
// contentView(), which always fills it.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class VisualEffectView : public View {
 public:
  enum class BlurStyle { extraLight, light, dark, regular, prominent };

  static std::shared_ptr<VisualEffectView> create(BlurStyle style = BlurStyle::light, const Rect& frame = {});

  BlurStyle style() const { return _style; }
  void setStyle(BlurStyle style);
  const std::shared_ptr<View>& contentView() const { return _contentView; }

  // The tint that stands for the blur of a style.
  static graphics::Color tintFor(BlurStyle style);

  void layoutSubviews() override;

 protected:
  VisualEffectView(BlurStyle style, const Rect& frame);

 private:
  BlurStyle _style;
  std::shared_ptr<View> _contentView;
};

}  // namespace ui
