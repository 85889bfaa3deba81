// The first-read guide over the reader: three bands labelled with the tap
// zones (previous page, menu, next page). Any tap closes it for good. The
// drawing depends on the bounds only, so it is kept between frames, and is
// drawn off the main thread when the guide is put in a window.
#pragma once

#include <memory>
#include <string>

#include "app/General/Views/BaseCoverView.h"

class ReadingCoverView : public BaseCoverView {
 public:
  static constexpr const char* kNovelReadingKey = "novelReadingInCover";

  // Nothing when the guide store marks the key as shown.
  static std::shared_ptr<ReadingCoverView> getInstanceWithCoverIamgesKey(const std::string& key);

  void draw(graphics::DrawingContext& context, const ui::Rect& rect) const override;
  bool keepsDrawing() const override { return true; }
  std::string visibleText() const override;
  void didMoveToWindow() override;

 protected:
  ReadingCoverView();

 private:
  void setup();
  static void drawGuide(graphics::DrawingContext& context, foundation::Size size);
};
