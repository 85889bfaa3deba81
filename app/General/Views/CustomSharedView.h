// The share panel: a dimmed layer over a screen with a white card of
// platform buttons (two rows of three at most). A tap on a button closes the
// panel and hands the title, text, link and picture to that platform; a
// share the platform confirms is reported to shareTypeBlock as a platform
// word ("sina", "weixin_pyq", "weixin_hy", "qzone", "qq"). The web page's
// bridge uses a panel without showing it (shareToPlatforms).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/sdk/SocialShareService.h"
#include "platform/ui/View.h"

class CustomSharedView : public ui::View, public sdk::SocialShareUIDelegate {
 public:
  using ShareTypeBlock = std::function<void(const std::string& platformWord)>;

  static constexpr const char* kDefaultTitle = "Brimel漫画";
  static constexpr long kCardTag = 900;
  static constexpr long kFirstButtonTag = 910;
  static constexpr double kAnimationDuration = 0.3;

  // A panel with the screen view's frame; create() has a zero frame.
  static std::shared_ptr<CustomSharedView> CustomSharedViewcreateSharedViewWithFrame(const ui::Rect& frame);
  static std::shared_ptr<CustomSharedView> create(const ui::Rect& frame = {});

  // Shows the panel over the screen with one button per key; the keys of
  // apps that are not installed are removed from the list.
  void createSharedViewWithViewController(const std::shared_ptr<ui::ViewController>& controller,
                                          std::vector<std::string>& platforms);
  // Shares at once to "SINA", "QZONE", "QQ", "WEIXIN", "WEIXIN_CIRCLE" or
  // "COPY", without showing anything; viewController must be set.
  void shareToPlatforms(const std::string& platformName);
  // The action of every platform button.
  void sharedButtonClick(ui::Button& button);
  // Fades the card out, then takes the panel away.
  void unSharedTap();

  // --- Keys of the platforms ---
  const std::string& ShareToSina() const { return _shareToSina; }
  void setShareToSina(std::string key) { _shareToSina = std::move(key); }
  const std::string& ShareToQzone() const { return _shareToQzone; }
  void setShareToQzone(std::string key) { _shareToQzone = std::move(key); }
  const std::string& ShareToWechatSession() const { return _shareToWechatSession; }
  void setShareToWechatSession(std::string key) { _shareToWechatSession = std::move(key); }
  const std::string& ShareToWechatTimeline() const { return _shareToWechatTimeline; }
  void setShareToWechatTimeline(std::string key) { _shareToWechatTimeline = std::move(key); }
  const std::string& ShareToQQ() const { return _shareToQQ; }
  void setShareToQQ(std::string key) { _shareToQQ = std::move(key); }
  const std::string& ShareToCopyLink() const { return _shareToCopyLink; }
  void setShareToCopyLink(std::string key) { _shareToCopyLink = std::move(key); }

  // --- What is shared, read when a button is tapped ---
  const std::string& url() const { return _url; }
  void setUrl(std::string url) { _url = std::move(url); }
  const std::string& text() const { return _text; }
  void setText(std::string text) { _text = std::move(text); }
  const std::string& title() const { return _title; }
  void setTitle(std::string title) { _title = std::move(title); }
  const std::shared_ptr<const graphics::Image>& image() const { return _image; }
  void setImage(std::shared_ptr<const graphics::Image> image) { _image = std::move(image); }
  const ShareTypeBlock& shareTypeBlock() const { return _shareTypeBlock; }
  void setShareTypeBlock(ShareTypeBlock block) { _shareTypeBlock = std::move(block); }
  std::shared_ptr<ui::ViewController> viewController() const { return _viewController.lock(); }
  void setViewController(const std::shared_ptr<ui::ViewController>& controller) { _viewController = controller; }
  std::shared_ptr<ui::View> bgView() const { return _bgView.lock(); }

  // --- Touches: the card keeps its touches, any other closes the panel ---
  bool pointInside(ui::Point point, const ui::Event* event) const override;
  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event* event) override;

  // --- The share service's screens ---
  void didFinishShare(int responseCode) override;
  bool closeOauthWebViewController() override { return true; }

 protected:
  explicit CustomSharedView(const ui::Rect& frame);

 private:
  struct Platform {
    std::string key;
    const char* icon;
    const char* caption;
  };
  std::optional<Platform> platformForKey(const std::string& key) const;
  void layoutButtons(const std::vector<Platform>& platforms);
  void shareIcon(const std::string& icon, const char* copyMessage);
  void report(const std::string& word);

  std::string _shareToSina = "_ShareToSina";
  std::string _shareToQzone = "_ShareToQzone";
  std::string _shareToWechatSession = "_ShareToWechatSession";
  std::string _shareToWechatTimeline = "_ShareToWechatTimeline";
  std::string _shareToQQ = "_ShareToQQ";
  std::string _shareToCopyLink = "_ShareToCopyLink";

  std::string _url;
  std::string _text;
  std::string _title = kDefaultTitle;
  std::shared_ptr<const graphics::Image> _image;
  ShareTypeBlock _shareTypeBlock;
  std::weak_ptr<ui::ViewController> _viewController;
  std::weak_ptr<ui::View> _bgView;
};
