#include "app/BOOK/KPBRComicFooterViewController.h"

#include "app/General/Utility/AnalyticsEvents.h"
#include "app/My/UserManager.h"
#include "app/XFR/MHXfrComicHomeRequests.h"
#include "platform/foundation/StringFormat.h"

std::shared_ptr<KPBRComicFooterViewController> KPBRComicFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRComicFooterViewController> footer(new KPBRComicFooterViewController());
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

void KPBRComicFooterViewController::viewDidLoad() {
  KPBRFooterViewController::viewDidLoad();
  AnalyticsEvents::kp_eventWithEventID(kShownEvent);
}

void KPBRComicFooterViewController::fetchADInfo() {
  std::weak_ptr<KPBRComicFooterViewController> weak =
      std::static_pointer_cast<KPBRComicFooterViewController>(sharedController());
  MHXfrComicHomeRequests::getMainAdvertisingPositionByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(bookID()), foundation::Value("2"),
      foundation::Value("0"), foundation::Value("0"), {},
      [weak](foundation::Value& reply) {
        if (auto self = weak.lock()) self->takeADReply(reply);
      },
      [weak](const net::NetError&) {
        if (auto self = weak.lock()) self->layoutSubViews();
      },
      false);
}

void KPBRComicFooterViewController::MOBRwardBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_reward_button");
}
void KPBRComicFooterViewController::MOBShareBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_share_button");
}
void KPBRComicFooterViewController::MOBCommentBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_discuss_button");
}
void KPBRComicFooterViewController::MOBCollectBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_favorite_button");
}
void KPBRComicFooterViewController::MOBScoreBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_score_button");
}
void KPBRComicFooterViewController::MOBAllCommentBtn() {
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_tail_all_discuss_button");
}

void KPBRComicFooterViewController::MOBInterest(long position) {
  const std::string value = foundation::StringFormat::format("普通漫画最新章节尾页兴趣点%ld", {position + 1});
  AnalyticsEvents::kp_eventPV("event_ordinarycartoon_newview_interest_pv", "event_ordinarycartoon_newview_interest_uv",
                              foundation::Value{{"点击普通漫画最新章节尾页兴趣点", value}});
}
