// A thin bar that fills from the left with the progress (0...1).
#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace ui {

class ProgressView : public View {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  // normal paints the track in its tint when no track image is set; bar leaves that area
  // unpainted.
  enum class Style { normal, bar };
  // Also the height sizeThatFits() answers, whatever height it is offered.
  static constexpr double kHeight = 2;

  static std::shared_ptr<ProgressView> create(Style style = Style::normal);
  // Keeps the frame's own height, while the other overload starts at 150 by kHeight.
  static std::shared_ptr<ProgressView> create(const Rect& frame);

  Style style() const { return _style; }
  double progress() const { return _progress; }
  // Clamped to 0...1.
  void setProgress(double progress, bool animated = false);
  const graphics::Color& progressTintColor() const { return _progressTint; }
  void setProgressTintColor(const graphics::Color& color);
  const graphics::Color& trackTintColor() const { return _trackTint; }
  void setTrackTintColor(const graphics::Color& color);
  void setProgressImage(ImagePtr image) { _progressImage = std::move(image); }
  void setTrackImage(ImagePtr image) { _trackImage = std::move(image); }

  Size sizeThatFits(Size size) const override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  // Its track and bar fill its bounds.
  std::optional<double> drawingReach() const override { return 0; }

 protected:
  ProgressView(const Rect& frame, Style style);

 private:
  Style _style;
  // Stays within 0 and 1 since setProgress() is its one writer; draw() multiplies the width by it,
  // so the filled part can't run past the track.
  double _progress = 0;
  graphics::Color _progressTint = graphics::Color::rgb255(0, 122, 255);
  graphics::Color _trackTint = graphics::Color::rgb255(183, 183, 183);
  // While null, draw() fills with the tint instead.
  ImagePtr _progressImage;
  ImagePtr _trackImage;
};

}  // namespace ui
