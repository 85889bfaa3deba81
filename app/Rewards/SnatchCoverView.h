// The one-time guide of the snatch chest: a bubble above the chest button
// ("想要我的宝藏吗？"), gone at the first touch anywhere.
#pragma once

#include <memory>
#include <string>

#include "app/General/Views/BaseCoverView.h"

class SnatchCoverView : public BaseCoverView {
 public:
  static constexpr double kBubbleWidth = 200;
  static constexpr double kBubbleHeight = 61;

  // Null when the guide key was shown before; otherwise marks it shown at once.
  static std::shared_ptr<SnatchCoverView> getInstanceWithCoverIamgesKey(const std::string& key,
                                                                       const std::shared_ptr<ui::View>& refrenceView);

  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;

 protected:
  explicit SnatchCoverView(const ui::Rect& frame) : BaseCoverView(frame) {}

 private:
  void build();

  std::shared_ptr<ui::View> _refrenceView;
  std::shared_ptr<ui::ImageView> _bubble;
  std::shared_ptr<ui::Label> _textLabel;
};
