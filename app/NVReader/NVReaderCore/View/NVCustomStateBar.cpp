/*
 * Builds the status line's labels and pictures, places them and keeps them current. setup makes
 * the children inside one content view, lays them out, then subscribes to network, battery and
 * clock changes, whose handlers write straight into the children. The members point to them weakly
 * while the view tree owns them, and the methods lock them without a null check, so setup has to
 * run before anything else. setTitle later moves the percentage, which follows the chapter title.
 */
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"

#include <algorithm>
#include <cmath>

#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/DeviceEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kStateBarMargin = 10;
constexpr double kStateBarTitleWidth = 150;
constexpr double kStateBarPercentWidth = 48;
constexpr double kStateBarTimeWidth = 50;
constexpr double kStateBarBatteryWidth = 33;
constexpr double kStateBarIconSide = 18;

std::shared_ptr<ui::Label> stateBarLabel(double fontSize, graphics::TextAlignment alignment) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextAlignment(alignment);
  label->setBackgroundColor(graphics::Color::clear());
  return label;
}

}  // namespace

std::shared_ptr<NVCustomStateBar> NVCustomStateBar::create(const ui::Rect& frame) {
  auto bar = std::shared_ptr<NVCustomStateBar>(new NVCustomStateBar(frame));
  bar->setup();
  return bar;
}

NVCustomStateBar::NVCustomStateBar(const ui::Rect& frame) : ui::View(frame) {}

void NVCustomStateBar::setup() {
  auto content = ui::View::create(bounds());
  content->setBackgroundColor(graphics::Color::clear());
  addSubview(content);
  _contentView = content;

  auto chapter = stateBarLabel(12, graphics::TextAlignment::left);
  auto percent = stateBarLabel(12, graphics::TextAlignment::center);
  auto icon = ui::ImageView::create();
  icon->setContentMode(ui::ContentMode::scaleAspectFit);
  auto time = stateBarLabel(12, graphics::TextAlignment::center);
  auto battery = ui::ImageView::create();
  battery->setContentMode(ui::ContentMode::scaleAspectFit);
  battery->setImage(graphics::Image::named("icon_NVReader_statebar_battery_day"));
  auto level = stateBarLabel(9, graphics::TextAlignment::center);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{chapter, percent, icon, time, battery}) {
    content->addSubview(view);
  }
  battery->addSubview(level);
  _chapterLabel = chapter;
  _percentLabel = percent;
  _netStatusIamgeView = icon;
  _timeLabel = time;
  _electricityBg = battery;
  _electricityLabel = level;
  // The label and picture members must be set by now, because layoutContent uses them unchecked.
  layoutContent();

  // New values only: the icon stays empty until the first change.
  _lastNetworkStatus = net::Reachability::shared()->status();
  // The handler captures a bare this, so the observation is kept in a member that goes with the
  // bar. A repeat of the last status is dropped here.
  _reachability = net::Reachability::shared()->observe([this](net::Reachability::Status status) {
    if (status == _lastNetworkStatus) return;
    _lastNetworkStatus = status;
    networkStatusChanged(status);
  });
  foundation::DeviceEvents::setBatteryMonitoringEnabled(true);
  auto& center = foundation::NotificationCenter::defaultCenter();
  _batteryLevel = center.addObserver(foundation::DeviceEvents::kBatteryLevelDidChangeNotification,
                                     [this](const foundation::NotificationCenter::Notification&) { refreshBattery(); });
  _clockChange =
      center.addObserver(foundation::DeviceEvents::kSystemClockDidChangeNotification,
                         [this](const foundation::NotificationCenter::Notification&) { refreshCurrentTime(); });
  refreshBattery();
  refreshCurrentTime();
}

// Places the children from both ends toward the middle. For a bar 375 by 25 the battery starts at
// 375 - 33 - 10 = 332, the time at 332 - 2 - 50 = 280 and the icon at 280 - 18 = 262, 3.5 down;
// the title runs from 10 to 160 and the percentage starts at 158.
void NVCustomStateBar::layoutContent() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (auto content = _contentView.lock()) content->setFrame(bounds());
  auto chapter = _chapterLabel.lock();
  auto battery = _electricityBg.lock();
  auto time = _timeLabel.lock();
  chapter->setFrame({{kStateBarMargin, 0}, {kStateBarTitleWidth, height}});
  battery->setFrame({{width - kStateBarBatteryWidth - kStateBarMargin, 0}, {kStateBarBatteryWidth, height}});
  _electricityLabel.lock()->setFrame({{0, 0}, {kStateBarBatteryWidth, height}});
  // Reads the battery's new frame, and the icon below reads the time's, so this order must stay.
  time->setFrame({{battery->frame().minX() - 2 - kStateBarTimeWidth, 0}, {kStateBarTimeWidth, height}});
  _percentLabel.lock()->setFrame({{chapter->frame().maxX() - 2, 0}, {kStateBarPercentWidth, height}});
  _netStatusIamgeView.lock()->setFrame({{time->frame().minX() - kStateBarIconSide, (height - kStateBarIconSide) / 2},
                                        {kStateBarIconSide, kStateBarIconSide}});
}

void NVCustomStateBar::setTitle(std::string title) {
  auto chapter = _chapterLabel.lock();
  auto percent = _percentLabel.lock();
  const double height = bounds().size.height;
  chapter->setText(std::move(title));
  // Room for the title once the percentage and 4 points are taken off: with the icon at 262 that
  // is 262 - 48 - 4 = 210.
  const double room = _netStatusIamgeView.lock()->frame().minX() - percent->frame().size.width - 4;
  const double needed =
      graphics::TextMeasure::boundingSize(chapter->text(), chapter->font(), {graphics::TextMeasure::kUnbounded, height})
          .width;
  // Rounded up so that a fraction of a point does not clip the last character, and held between 0
  // and the room. A title 120.3 wide gets 121, ends at 131 and puts the percentage at 129.
  chapter->setFrame({{kStateBarMargin, 0}, {std::max(0.0, std::min(room, std::ceil(needed))), height}});
  percent->setFrame({{chapter->frame().maxX() - 2, 0}, {kStateBarPercentWidth, height}});
}

void NVCustomStateBar::setPercentText(std::string text) { _percentLabel.lock()->setText(std::move(text)); }

void NVCustomStateBar::changerFontColor(const graphics::Color& color) {
  for (const auto& label : {_electricityLabel.lock(), _timeLabel.lock(), _chapterLabel.lock(), _percentLabel.lock()}) {
    label->setTextColor(color);
  }
  // Night is recognised by equality with the theme's night text colour; another colour, even a
  // similar grey, gives the day battery.
  const bool night = color == NVReaderThemeColors::nightText();
  _electricityBg.lock()->setImage(
      graphics::Image::named(night ? "icon_NVReader_statebar_battery_night" : "icon_NVReader_statebar_battery_day"));
}

void NVCustomStateBar::showStateBar() {
  // Weak, so a running animation does not keep the bar alive.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  ui::View::animate(kAnimationDuration, [weakSelf] {
    if (auto self = weakSelf.lock()) {
      ui::Rect frame = self->frame();
      frame.origin.y = 0;
      self->setFrame(frame);
    }
  });
}

void NVCustomStateBar::hideStateBarAnimation(bool animated) {
  std::weak_ptr<ui::View> weakSelf = sharedView();
  const auto hide = [weakSelf] {
    if (auto self = weakSelf.lock()) {
      ui::Rect frame = self->frame();
      // One bar height above the parent's top edge: y goes from 0 to -25.
      frame.origin.y = -kHeight;
      self->setFrame(frame);
    }
  };
  if (animated) {
    ui::View::animate(kAnimationDuration, hide);
  } else {
    hide();
  }
}

void NVCustomStateBar::refreshBattery() {
  const auto& device = foundation::Device::current();
  // While the state is not known the label keeps what it had.
  if (device.batteryState() == foundation::BatteryState::Unknown) return;
  // The cast cuts the fraction off: a level of 0.875 gives 87.5 and shows 87%.
  const long percent = static_cast<long>(device.batteryLevel() * 100);
  _electricityLabel.lock()->setText(std::to_string(percent) + "%");
}

void NVCustomStateBar::refreshCurrentTime() {
  // Shown in Shanghai time whatever zone the device is set to, with the main run loop's clock
  // giving the present moment.
  _timeLabel.lock()->setText(foundation::Dates::format(foundation::RunLoop::main().now(), "HH:mm", "Asia/Shanghai"));
}

// NotReachable hides the icon, so the two connected cases have to unhide it as well as change its
// picture. Unknown leaves it as it was.
void NVCustomStateBar::networkStatusChanged(net::Reachability::Status status) {
  auto icon = _netStatusIamgeView.lock();
  switch (status) {
    case net::Reachability::NotReachable:
      foundation::debugLog("无网络");
      icon->setHidden(true);
      break;
    case net::Reachability::ViaWWAN:
      icon->setHidden(false);
      icon->setImage(graphics::Image::named("iocn_NVReader_statusbar_mobile"));
      break;
    case net::Reachability::ViaWiFi:
      foundation::debugLog("WIFI网络");
      icon->setHidden(false);
      icon->setImage(graphics::Image::named("icon_NVReader_statusbar_wifi"));
      break;
    case net::Reachability::Unknown:
      foundation::debugLog("未知网络");
      break;
  }
}
