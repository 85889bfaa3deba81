// The vertical reader's actions that no control of its own calls: grading,
// a recommended comic, an advert picture, the reward sheet and a failed
// collect.
#include <cstdint>
#include <memory>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Views/RequestPraiseViewController.h"
#include "app/XFR/MHXfrComicCommentRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

using foundation::Value;

// Sends the button's tag as the grade for this book. If the hook returns false, nothing is sent
// and the button keeps its colour.
void VertComicReadingViewController::submitBtnClicked(ui::Button& button) {
  if (!UIViewControllerKP_helper::APIHook(*this, true)) return;
  button.setBackgroundColor(UIColorUtilitys::changeColorToRGB("d1d1d1"));
  // A negative tag becomes 0 before the cast; without the clamp, -1 would turn into a huge
  // unsigned number.
  const auto stars = static_cast<unsigned long>(std::max<long>(0, button.tag()));
  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  // Held weakly because the button may be released before the reply comes, and the request should
  // not keep it alive.
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  // Shared by both callbacks, so the button stops taking touches after an accepted grade, a
  // refused one and a failed request alike.
  const auto finish = [weakButton] {
    if (auto pressed = weakButton.lock()) pressed->setUserInteractionEnabled(false);
  };
  MHXfrComicCommentRequests::postMyScore(
      stars, Value(UserManager::userid()), Value(bookID()), Value(device),
      foundation::guard(weak_from_this(),
                        [this, finish](Value& reply) {
                          finish();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "打分失败");
                            return;
                          }
                          UIViewControllerKP_helper::showMessage(*this, "打分成功");
                          // This closure is run later by the praise view, outside the guard above,
                          // and therefore needs a weak reference of its own.
                          std::weak_ptr<ui::ViewController> weakSelf = sharedController();
                          RequestPraiseViewController::showRequestPraiseViewOnVC(
                              sharedController(), std::nullopt, std::nullopt, nullptr, [weakSelf] {
                                if (auto self = weakSelf.lock()) {
                                  UIViewControllerKP_helper::showMessage(*self, "Zibb娘好像生气了，脸更红了");
                                }
                              });
                        }),
      foundation::guard(weak_from_this(),
                        [this, finish](const net::NetError&) {
                          finish();
                          UIViewControllerKP_helper::showMessage(*this, "打分失败");
                        }),
      true);
}

// Opens the detail page that fits the comic: a "view_type" of 1 leads to the vertical page, 0 to
// the ordinary one. The ID and the basic info are set before the push, so the page has them when
// it loads.
void VertComicReadingViewController::commandComicClicked(const Value& comic) {
  const Value basicInfo{{"bookid", foundation::stringValue(comic, "bookid")},
                        {"title", foundation::stringValue(comic, "title")},
                        {"updatetime", foundation::stringValue(comic, "updatetime")}};
  std::shared_ptr<KPBaseBookDetailViewController> detail;
  if (foundation::intValue(comic, "view_type") != 0) {
    detail = TMBookDetailViewController::create();
  } else {
    detail = BookDetailViewController::create();
  }
  detail->setBookId(Value(foundation::stringValue(comic, "bookid")));
  detail->setBasicInfoDic(basicInfo);
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Reports the tap first and then opens the target, so a tap on an advert of unknown type is still
// counted. Without a view the advert is an empty object, and nothing opens.
void VertComicReadingViewController::advertisementImageViewClicked(ui::GestureRecognizer& recognizer) {
  auto pictureView = recognizer.view();
  const Value advert = pictureView ? pictureView->userInfo() : Value::object();
  // Joins ID and title with one backslash: ID 5 and title "Spring" are reported as 5\Spring.
  const std::string label = foundation::stringValue(advert, "id") + "\\" + foundation::stringValue(advert, "title");
  AnalyticsEvents::kp_eventPV("event_ad_kpmarkstarview_tailview_pv", "event_ad_kpmarkstarview_tailview_uv",
                              Value{{"点击条漫每章节尾页广告事件", label}});
  const std::string type = foundation::stringValue(advert, "type");
  const std::string value = foundation::stringValue(advert, "value");
  std::shared_ptr<ui::ViewController> target;
  // The meaning of "value" depends on the type: an address for "1", a book ID for "2" and a
  // novel's ID for "3".
  if (type == "1") {
    target = AppScreens::shared().makeScreen(AppRoute::webPage(value));
  } else if (type == "2") {
    auto detail = BookDetailViewController::create();
    detail->setBookId(Value(value));
    target = detail;
  } else if (type == "3") {
    target = AppScreens::shared().makeScreen(AppRoute{AppRoute::Destination::novelDetail, value, {}, {}});
  } else if (type == "4") {
    // A type "4" advert opens the book of the screen's own advert, as it always has.
    auto detail = TMBookDetailViewController::create();
    // The value of the tapped picture is not used here. The dictionary starts as an empty object
    // and changes only through setAdvertisementDict.
    detail->setBookId(Value(foundation::stringValue(_advertisementDict, "value")));
    target = detail;
  }
  // Still null for types other than the four above, and then the reader stays where it is.
  if (target) {
    if (auto navigation = navigationController()) navigation->pushViewController(target, true);
  }
}

void VertComicReadingViewController::rewardBtnClikced(ui::Button& /*button*/) { awardBtnHandler(nullptr); }

// Changes only the button of an open bar. With the bar hidden there is nothing to reset, because
// showTopBottorBar reads the collect state from the database before it builds a new one.
void VertComicReadingViewController::collectFailue() {
  if (auto bar = bottomBar()) {
    if (auto button = bar->collectionBtn()) button->setSelected(false);
  }
}
