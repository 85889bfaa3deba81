/*
 * Shows a card of share buttons and routes a tap to the share service, the Weibo helper or the
 * pasteboard. createSharedViewWithViewController() turns the caller's keys into platforms, grows
 * the card and, once that animation ends, lets layoutButtons() fill it. A tap starts the closing
 * and passes an icon name to shareIcon(), which shareToPlatforms() also reaches without a card.
 * Successful answers end in report(), which calls the owner's callback.
 */
#include "app/General/Views/CustomSharedView.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"

namespace {

// An icon name is more than a picture: it travels as the button's title and selects the branch in
// shareIcon(), so two platforms must not share one.
constexpr const char* kIconWeibo = "icon_app_weibo";
constexpr const char* kIconTimeline = "icon_app_pengyouquan";
constexpr const char* kIconWechat = "icon_app_weixin";
constexpr const char* kIconQzone = "icon_app_qqzone";
constexpr const char* kIconQQ = "icon_app_qq";
constexpr const char* kIconCopyLink = "icon_app_copyLink";

}  // namespace

std::shared_ptr<CustomSharedView> CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(const ui::Rect& frame) {
  return create(frame);
}

std::shared_ptr<CustomSharedView> CustomSharedView::create(const ui::Rect& frame) {
  return std::shared_ptr<CustomSharedView>(new CustomSharedView(frame));
}

CustomSharedView::CustomSharedView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  setUserInteractionEnabled(true);
}

void CustomSharedView::createSharedViewWithViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                          std::vector<std::string>& platforms) {
  if (!controller) return;
  // The dimming covers the navigation bar too when it shows; a screen
  // outside a navigation controller takes the panel on its own view.
  auto navigation = controller->navigationController();
  if (navigation && !navigation->isNavigationBarHidden()) {
    navigation->view()->addSubview(sharedView());
  } else {
    controller->view()->addSubview(sharedView());
  }
  _viewController = controller;

  const ui::Rect bounds = this->bounds();
  auto card = ui::View::create({bounds.width() / 2, bounds.height() / 2, 0, 0});
  card->setTag(kCardTag);
  card->setAlpha(0);
  card->setClipsToBounds(true);
  card->setUserInteractionEnabled(true);
  card->layer()->setCornerRadius(5);
  card->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(card);
  _bgView = card;

  auto& service = sdk::SocialShareService::shared();
  auto drop = [&platforms](const std::string& key) {
    platforms.erase(std::remove(platforms.begin(), platforms.end(), key), platforms.end());
  };
  if (!service.isWXAppInstalled()) {
    drop(_shareToWechatSession);
    drop(_shareToWechatTimeline);
  }
  if (!service.isQQInstalled()) {
    drop(_shareToQQ);
    drop(_shareToQzone);
  }

  std::vector<Platform> shown;
  // A key that matches no platform gets no button but stays in the caller's list; a repeated key
  // gets a button each time.
  for (const auto& key : platforms) {
    if (auto platform = platformForKey(key)) shown.push_back(*platform);
  }

  // The shorter side sizes the card, so it suits both orientations. On 375 by 667 the card is 335
  // wide and 375 / 4 + 20 = 113.75 high for up to three buttons, or 375 / 2 + 40 = 227.5 for more.
  const double side = std::min(bounds.width(), bounds.height());
  const double height = shown.size() > 3 ? side / 2 + 40 : side / 4 + 20;
  std::weak_ptr<CustomSharedView> weak = std::static_pointer_cast<CustomSharedView>(sharedView());
  // The buttons wait for the end of the animation because layoutButtons() measures the card's
  // final bounds. The completion holds the panel weakly and has its own copy of the list, as the
  // local one is gone by then.
  ui::View::animate(
      kAnimationDuration,
      [card, bounds, side, height] {
        card->setFrame({0, 0, side - 40, height});
        card->setCenter({bounds.width() / 2, bounds.height() / 2});
        card->setAlpha(1);
      },
      [weak, shown](bool) {
        if (auto panel = weak.lock()) panel->layoutButtons(shown);
      });
}

std::optional<CustomSharedView::Platform> CustomSharedView::platformForKey(const std::string& key) const {
  // Read per call: a caller may have replaced a key's value.
  const Platform table[] = {
      {_shareToSina, kIconWeibo, "新浪微博"},     {_shareToWechatTimeline, kIconTimeline, "朋友圈"},
      {_shareToWechatSession, kIconWechat, "微信"}, {_shareToQzone, kIconQzone, "QQ空间"},
      {_shareToQQ, kIconQQ, "QQ"},                {_shareToCopyLink, kIconCopyLink, "复制链接"},
  };
  // The first row wins if two keys were given the same value. The row is returned as a copy, since
  // the table lives only for this call.
  for (const auto& platform : table) {
    if (platform.key == key) return platform;
  }
  return std::nullopt;
}

void CustomSharedView::layoutButtons(const std::vector<Platform>& platforms) {
  auto card = bgView();
  if (!card) return;
  const double width = card->bounds().width();
  const double height = card->bounds().height();
  // A button is half as wide as its column, a third of the card. A card 335 wide gives a side of
  // 55.8 and centres at 55.8, 167.5 and 279.2.
  const double side = (width / 3) / 2;
  const std::size_t count = platforms.size();
  std::weak_ptr<CustomSharedView> weak = std::static_pointer_cast<CustomSharedView>(sharedView());
  for (std::size_t i = 0; i < count; ++i) {
    const Platform& platform = platforms[i];
    const std::size_t column = i < 3 ? i : i - 3;
    auto button = ui::Button::create({0, 0, side, side}, ui::ButtonType::custom);
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    button->setImage(graphics::Image::named(platform.icon));
    // The title is drawn in a clear colour: it carries the icon name to sharedButtonClick() and
    // isn't meant to be seen.
    button->setTitle(std::string(platform.icon));
    button->setTitleColor(graphics::Color::clear());
    // A single row is lifted 10 points, half the caption's height, which centres button and
    // caption together: 113.75 / 2 - 10 = 46.9. With two rows, a card 227.5 high has centres at
    // 51.9 and 155.6.
    double centerY = i < 3 ? (count <= 3 ? height / 2 - 10 : height / 4 - 5) : height * 3 / 4 - 15;
    button->setCenter({side + 2 * side * static_cast<double>(column), centerY});
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto panel = weak.lock()) panel->sharedButtonClick(static_cast<ui::Button&>(sender));
    });

    const ui::Rect frame = button->frame();
    auto caption = ui::Label::create({frame.x(), frame.maxY(), frame.width(), 20});
    caption->setFont(graphics::Font::systemFont(11));
    caption->setTextAlignment(graphics::TextAlignment::center);
    caption->setText(platform.caption);
    card->addSubview(button);
    card->addSubview(caption);
  }
}

void CustomSharedView::sharedButtonClick(ui::Button& button) {
  auto protector = sharedView();
  // This only starts the fade; the share goes out at once, without waiting for the panel to leave.
  unSharedTap();
  shareIcon(button.title().value_or(""), "复制链接成功");
}

void CustomSharedView::shareToPlatforms(const std::string& platformName) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"SINA", kIconWeibo}, {"QZONE", kIconQzone},          {"QQ", kIconQQ},
      {"WEIXIN", kIconWechat}, {"WEIXIN_CIRCLE", kIconTimeline}, {"COPY", kIconCopyLink},
  };
  // The match is exact, and an unknown name falls out of the loop without any effect.
  for (const auto& [name, icon] : kNames) {
    if (platformName == name) {
      shareIcon(icon, "该链接已复制");
      return;
    }
  }
}

void CustomSharedView::shareIcon(const std::string& icon, const char* copyMessage) {
  const std::string link = _url;
  const std::string content = _text;
  auto image = _image;
  auto host = viewController();
  // The answers hold the panel until they arrive.
  auto self = std::static_pointer_cast<CustomSharedView>(sharedView());
  auto& service = sdk::SocialShareService::shared();

  // Called only within this method, so it may capture the locals by reference; the answer can come
  // later and therefore takes its own copies of self and the word. A response other than success
  // is dropped unreported.
  auto post = [&](sdk::SharePlatform platform, bool withTitle, const char* word) {
    if (withTitle) service.setShareTitle(platform, _title);
    service.setShareUrl(platform, link);
    service.postSNS(platform, content, image, host, [self, word = std::string(word)](int responseCode) {
      if (responseCode == sdk::kResponseSuccess) self->report(word);
    });
  };

  if (icon == kIconWeibo) {
    KPSinaHelper::shareWeiboWithText(content, image, [self](bool success) {
      if (success) self->report("sina");
    });
  } else if (icon == kIconQQ) {
    post(sdk::SharePlatform::qq, true, "qq");
  } else if (icon == kIconWechat) {
    post(sdk::SharePlatform::wechatSession, true, "weixin_hy");
  } else if (icon == kIconTimeline) {
    post(sdk::SharePlatform::wechatTimeline, false, "weixin_pyq");
  } else if (icon == kIconQzone) {
    post(sdk::SharePlatform::qzone, true, "qzone");
  } else if (icon == kIconCopyLink) {
    // No service answers for a copied link, so nothing goes to report(); the short notice is the
    // user's only sign.
    ui::Pasteboard::general().setString(link);
    HudHelpers::show(copyMessage, 0.5);
  }
}

void CustomSharedView::report(const std::string& word) {
  if (_shareTypeBlock) _shareTypeBlock(word);
}

void CustomSharedView::unSharedTap() {
  auto card = bgView();
  std::weak_ptr<CustomSharedView> weak = std::static_pointer_cast<CustomSharedView>(sharedView());
  // The panel leaves its parent only after the fade has ended. The card may be null here, as on a
  // panel that was never shown.
  ui::View::animate(
      kAnimationDuration,
      [card] {
        if (card) card->setAlpha(0);
      },
      [weak](bool) {
        if (auto panel = weak.lock()) panel->removeFromSuperview();
      });
}

// Claims points outside the frame as well, so a touch beside a small or zero-sized panel can still
// close it.
bool CustomSharedView::pointInside(ui::Point /*point*/, const ui::Event* /*event*/) const { return true; }

std::shared_ptr<ui::View> CustomSharedView::hitTest(ui::Point point, const ui::Event* event) {
  auto hit = ui::View::hitTest(point, event);
  auto card = bgView();
  // Covers the card and what lies on it. Any other touch begins the closing and is kept by the
  // panel, so it doesn't reach the screen below.
  if (hit && card && hit->isDescendantOf(card.get())) return hit;
  unSharedTap();
  return sharedView();
}

void CustomSharedView::touchesEnded(const ui::TouchSet& /*touches*/, const ui::Event* /*event*/) {}

// Reports a word that none of the branches in shareIcon() uses.
void CustomSharedView::didFinishShare(int responseCode) {
  if (responseCode == sdk::kResponseSuccess) report("tx_weibo");
}
