// The header of the collect-recommend lists shown in an empty bookcase: the
// mascot, a hint under it, and a band at the bottom that turns white once
// the list has rows.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CollectRecommendHeaderView : public ui::View {
 public:
  static constexpr double kBandHeight = 6;

  // width wide, as high as the mascot's place and the band; a tap on the
  // hint calls hintTapped.
  static std::shared_ptr<CollectRecommendHeaderView> create(double width, std::function<void()> hintTapped);

  const std::shared_ptr<ui::ImageView>& mascotView() const { return _mascotView; }
  const std::shared_ptr<ui::Label>& tipsLabel() const { return _tipsLabel; }
  const std::shared_ptr<ui::View>& spaceView() const { return _spaceView; }

  // Places the mascot, the hint (at its text's size) and the band.
  void layoutForRows(bool hasRows);

 protected:
  CollectRecommendHeaderView() = default;

 private:
  void build(std::function<void()> hintTapped);

  std::shared_ptr<ui::ImageView> _mascotView;
  std::shared_ptr<ui::Label> _tipsLabel;
  std::shared_ptr<ui::View> _spaceView;
};
