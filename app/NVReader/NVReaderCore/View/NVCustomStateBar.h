// The reader's own 25-point status line: chapter title, reading percentage,
// network icon, time and battery level. It follows the network monitor, the
// battery level and system clock changes while it lives.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Subscription.h"
#include "platform/graphics/Color.h"
#include "platform/net/Reachability.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class NVCustomStateBar : public ui::View {
 public:
  static constexpr double kHeight = 25;
  static constexpr double kAnimationDuration = 0.18;

  static std::shared_ptr<NVCustomStateBar> create(const ui::Rect& frame);

  void setTitle(std::string title);
  void setPercentText(std::string text);
  // Night's grey also swaps the battery picture to the night one.
  void changerFontColor(const graphics::Color& color);
  void showStateBar();
  void hideStateBarAnimation(bool animated);
  void refreshBattery();
  void refreshCurrentTime();

  std::shared_ptr<ui::View> contentView() const { return _contentView.lock(); }
  std::shared_ptr<ui::Label> chapterLabel() const { return _chapterLabel.lock(); }
  std::shared_ptr<ui::Label> percentLabel() const { return _percentLabel.lock(); }
  std::shared_ptr<ui::ImageView> netStatusIamgeView() const { return _netStatusIamgeView.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel.lock(); }
  std::shared_ptr<ui::ImageView> electricityBg() const { return _electricityBg.lock(); }
  std::shared_ptr<ui::Label> electricityLabel() const { return _electricityLabel.lock(); }

 protected:
  explicit NVCustomStateBar(const ui::Rect& frame);

 private:
  void setup();
  void layoutContent();
  void networkStatusChanged(net::Reachability::Status status);

  std::weak_ptr<ui::View> _contentView;
  std::weak_ptr<ui::Label> _chapterLabel;
  std::weak_ptr<ui::Label> _percentLabel;
  std::weak_ptr<ui::ImageView> _netStatusIamgeView;
  std::weak_ptr<ui::Label> _timeLabel;
  std::weak_ptr<ui::ImageView> _electricityBg;
  std::weak_ptr<ui::Label> _electricityLabel;
  // New values only: the icon stays empty until the first change.
  net::Reachability::Status _lastNetworkStatus = net::Reachability::Unknown;
  net::Reachability::Observation _reachability;
  foundation::Subscription _batteryLevel;
  foundation::Subscription _clockChange;
};
