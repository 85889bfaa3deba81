/*
 * Adapts the shared chapter-end footer to paged comics by overriding its hooks: the ad request,
 * the comment panel and the analytics calls. The base class drives the flow: its viewDidLoad lays
 * out the views and starts the requests, and that layout asks commentVC for the panel it embeds.
 * The panel's callbacks hold the footer weakly and come back to push reply or comment screens, or
 * to refit the panel under its title.
 */
#include "app/BOOK/KPBRComicFooterViewController.h"

#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrComicHomeRequests.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<KPBRComicFooterViewController> KPBRComicFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRComicFooterViewController> footer(new KPBRComicFooterViewController());
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

void KPBRComicFooterViewController::viewDidLoad() {
  // The base call comes first, so the views are stacked and the requests started before the
  // showing is counted.
  KPBRFooterViewController::viewDidLoad();
  AnalyticsEvents::kp_eventWithEventID(kShownEvent);
}

// Passing true makes a failed ad request lay the footer out again, which also tells the host to
// adjust its frame.
void KPBRComicFooterViewController::fetchADInfo() { requestAD("2", true); }

namespace {

// The record of a chosen comment, in the order the reply screen reads it,
// ending at the first value the model lacks.
foundation::Value comicFooterCommentRecord(const TMCommentModel& model) {
  const std::pair<const char*, foundation::Value> fields[] = {
      {"content", model.content},         {"creat_at", model.creat_at},
      {"floor_id", model.floor_id},       {"head", model.head},
      {"id", model.ID},                   {"reply_count", model.reply_count},
      {"user_type", model.user_type},     {"userid", model.userid},
      {"username", model.username},       {"top_index", model.top_index},
      {"user_lv_title", model.user_lv_title}, {"user_title", model.user_title},
      {"is_praise", model.is_praise},     {"support", model.support}};
  foundation::Value record = foundation::Value::object();
  for (const auto& [key, value] : fields) {
    const bool missing = value.is_null() || (value.is_string() && value.get<std::string>().empty());
    // Stopping here, rather than skipping the field, means the order of the table matters: with an
    // empty floor_id the record holds just content and creat_at, even if the later fields are
    // filled.
    if (missing) break;
    record[key] = value;
  }
  return record;
}

}  // namespace

std::shared_ptr<ui::ViewController> KPBRComicFooterViewController::commentVC() {
  // The base getter hands back the panel stored by setCommentVC below, so a second call neither
  // builds another panel nor replaces its callbacks.
  if (auto panel = KPBRFooterViewController::commentVC()) return panel;
  // The footer keeps the panel and the panel keeps these callbacks, so a strong pointer here would
  // form a cycle and neither would be freed.
  std::weak_ptr<KPBRComicFooterViewController> weak =
      std::static_pointer_cast<KPBRComicFooterViewController>(sharedController());
  AppScreens::CommentPanelOpening panelOpening;
  panelOpening.bookID = bookID();
  panelOpening.comicType = 0;
  panelOpening.selected = [weak](const std::shared_ptr<TMCommentModel>& model) {
    auto self = weak.lock();
    if (!self || !model) return;
    auto reply = AppScreens::shared().commentReplies({self->bookID(), comicFooterCommentRecord(*model), nullptr});
    if (auto navigation = self->navigationController()) navigation->pushViewController(reply, true);
  };
  panelOpening.frameAdjusted = [weak] {
    if (auto self = weak.lock()) self->fitCommentPanelUnderTitle();
  };
  panelOpening.more = [weak](const std::string&) {
    auto self = weak.lock();
    if (!self) return;
    auto host = self->deleagate();
    // The title is asked of the host at the moment of the tap; with no host the comments screen
    // opens with an empty title.
    const std::string title = host ? foundation::stringValue(host->getShareInfo(), "bookTitle") : std::string();
    AppScreens::ComicCommentsOpening opening;
    opening.bookID = self->bookID();
    opening.novelInfoPlistDic = foundation::Value{{"title", title}};
    auto comments = AppScreens::shared().comicComments(opening);
    if (auto navigation = self->navigationController()) navigation->pushViewController(comments, true);
    self->MOBAllCommentBtn();
  };
  auto panel = AppScreens::shared().commentPanel(panelOpening);
  setCommentVC(panel);
  return panel;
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
  // Positions count from 0 while the analytics text counts from 1, so the first tile, position 0,
  // is reported with the number 1.
  const std::string value = foundation::StringFormat::format("普通漫画最新章节尾页兴趣点%ld", {position + 1});
  AnalyticsEvents::kp_eventPV("event_ordinarycartoon_newview_interest_pv", "event_ordinarycartoon_newview_interest_uv",
                              foundation::Value{{"点击普通漫画最新章节尾页兴趣点", value}});
}
