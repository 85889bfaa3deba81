/*
 * Adds a row of share toggles to the comment input bar and later sends a comment to the chosen
 * platforms. A tap flips the selected state of a button, and that state is the only record of the
 * choice: commentShare finds the buttons again by tag and reads it back. The public share fields
 * are copied at the moment of the call, so they must be filled before it.
 */
#include "app/Comments/CommentSharePlugInTabBarView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/CommentCustomShare.h"
#include "app/Shared/CommentKit/CommentShareChoice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<CommentSharePlugInTabBarView> CommentSharePlugInTabBarView::create() {
  return BaseView::getInstance<CommentSharePlugInTabBarView>();
}

void CommentSharePlugInTabBarView::loadSubViews() {
  // The base views go in first, so the caption and buttons added below lie over them; this is why
  // the separator is raised again at the end.
  CommentPlugInTabBarView::loadSubViews();
  const double width = screenWidth();
  auto caption = ui::Label::create({0, 53.5, width, 10});
  caption->setTextAlignment(graphics::TextAlignment::center);
  caption->setFont(graphics::Font::systemFont(10));
  caption->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  caption->setText("同时分享到");
  addSubview(caption);

  struct Toggle {
    const char* off;
    const char* on;
    const char* identifier;
  };
  const Toggle toggles[] = {{"comment_sinaShareHui", "comment_sinaShare", "commentShareSina"},
                            {"comment_qqZoneShareHui", "comment_qqZoneShare", "commentShareQQZone"},
                            {"comment_wechatShareHui", "comment_wechatShare", "commentShareWeChat"}};
  // The buttons belong to this view, so a strong capture in their actions would form a cycle and
  // keep the bar alive.
  const auto weak = std::weak_ptr<CommentSharePlugInTabBarView>(
      std::static_pointer_cast<CommentSharePlugInTabBarView>(sharedView()));
  for (int i = 0; i < 3; ++i) {
    // Centres three buttons of 22.5 with two gaps of 10, 87.5 in all. At a width of 360 they start
    // at 136.25, 168.75 and 201.25. Their top, 73.5, is 10 below the caption's bottom.
    auto button = ui::Button::create({(width - 67.5 - 20) * 0.5 + 32.5 * i, 53.5 + 10 + 10, 22.5, 22.5});
    button->setTag(kSinaTag + i);
    button->setAccessibilityIdentifier(toggles[i].identifier);
    button->setImage(graphics::Image::named(toggles[i].off));
    button->setImage(graphics::Image::named(toggles[i].on), ui::ControlState::selected);
    button->setAdjustsImageWhenHighlighted(false);
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->commentShareAction(sender);
    });
    addSubview(button);
  }
  bringSubviewToFront(separatorLine());
}

void CommentSharePlugInTabBarView::commentShareAction(ui::Control& sender) {
  if (sender.tag() < kSinaTag || sender.tag() > kWeChatFriendTag) return;
  sender.setSelected(!sender.isSelected());
}

void CommentSharePlugInTabBarView::commentShare() {
  // Looks through the direct subviews only, so the toggles must stay children of this view. A tag
  // found on no control counts as not ticked.
  auto ticked = [this](long tag) {
    for (const auto& view : subviews()) {
      if (view->tag() == tag) {
        if (auto control = std::dynamic_pointer_cast<ui::Control>(view)) return control->isSelected();
      }
    }
    return false;
  };
  const bool sina = ticked(kSinaTag);
  const bool qqZone = ticked(kQQZoneTag);
  const bool weChat = ticked(kWeChatFriendTag);
  // With nothing ticked, no event is logged and no share is prepared.
  if (!sina && !qqZone && !weChat) return;

  auto share = CommentCustomShare::create();
  share->setUrl(url);
  share->setImage(image);
  share->setText(text);
  share->setTitle(title);
  share->setCommentContent(commentContent);
  share->setShowViewController(showViewController.lock());
  // Logged once per call, however many platforms are ticked.
  AnalyticsEvents::kp_eventWithEventID(kShareEvent);
  CommentShareChoice::shareTo(*share, sina, qqZone, weChat);
}
