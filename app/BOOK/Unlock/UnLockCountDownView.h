// The ring a locked chapter of the paged detail page shows once its unlock
// has begun: a faint track and an arc from twelve o'clock through the
// progress. Drawn for a 24 x 24 frame; like the platform's own drawing, it
// draws the progress it held when first drawn, and keeps that drawing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

class UnLockCountDownView : public ui::View {
 public:
  static std::shared_ptr<UnLockCountDownView> create(const foundation::Rect& frame);

  // The unlock progress, a whole percentage as text.
  const std::string& unLockTime() const { return _unLockTime; }
  void setUnLockTime(std::string percentage) { _unLockTime = std::move(percentage); }

  // The arc's end angle in radians (from -pi/2), as drawn.
  static double progressEndAngle(const std::string& percentage);

  void draw(graphics::DrawingContext& context, const foundation::Rect& rect) const override;
  std::optional<double> drawingReach() const override;
  bool keepsDrawing() const override { return true; }

 protected:
  UnLockCountDownView() = default;

 private:
  std::string _unLockTime;
  mutable std::optional<std::string> _drawnTime;
};
