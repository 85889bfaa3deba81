// The comment input bar of the comic, chapter and novel comment lists: the
// comment input bar with a share row ("同时分享到" over toggles for Weibo,
// QQ zone and WeChat moments, tags 1000-1002) between the input row and the
// keyboard or face panel. After its post succeeded, the owner fills the
// share fields and calls commentShare, which shares to the ticked platforms.
#pragma once

#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "platform/graphics/Forward.h"

namespace ui {
class Control;
}

class CommentSharePlugInTabBarView : public CommentPlugInTabBarView {
 public:
  static constexpr double kShareRowHeight = 55;
  static constexpr long kSinaTag = 1000;
  static constexpr long kQQZoneTag = 1001;
  static constexpr long kWeChatFriendTag = 1002;
  static constexpr const char* kShareEvent = "event_discuss_share_num";

  static std::shared_ptr<CommentSharePlugInTabBarView> create();

  std::string url;
  std::string text;
  std::string title;
  std::string commentContent;
  std::shared_ptr<const graphics::Image> image;
  std::weak_ptr<ui::ViewController> showViewController;

  // Flips a toggle; other senders are ignored.
  void commentShareAction(ui::Control& sender);
  void commentShare();

 protected:
  friend class BaseView;
  CommentSharePlugInTabBarView() = default;

  void loadSubViews() override;
  double facePanelGap() const override { return kShareRowHeight; }
  double keyboardGap() const override { return isPlazza() ? 0 : kShareRowHeight; }
};
