/*
 * Decides whether a reader should be asked to collect a book, shows the prompt card and carries
 * out the collecting. The decision saves the book in a process-wide record that the confirm path
 * reads later, so it has to come first. Confirming posts to the server when a user model exists
 * and otherwise writes to the local table. A successful collect ends in successDissmissVC, which
 * runs the completion block; the two cancel controls run the cancel block instead, and both ways
 * close through dismissVC.
 */
#include "app/BookCase/RemindCollectionViewController.h"

#include <utility>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// The book the decision was last asked about.
struct RemindPromptBook {
  std::string bookID;
  std::string viewType;
  Value thumb;
  Value updatetime;
  Value title;
};

RemindPromptBook& remindPromptBook() {
  static RemindPromptBook book;
  return book;
}

// With a non-zero user id the row must match both book and user; otherwise the lookup goes by book
// id alone. The ids are compared again on the returned row, so a result without a matching row
// means not collected.
bool remindBookIsCollected(const std::string& bookID) {
  const std::string userid = UserManager::userid();
  auto& dataBase = DataBase::sharedDataBase();
  if (foundation::intValue(Value(userid)) != 0) {
    const Value row = dataBase.selectDataWithItemBid(bookID, userid);
    return foundation::stringValue(row, "bookid") == bookID && foundation::stringValue(row, "userid") == userid;
  }
  const Value row = dataBase.selectDataWithItemBid(bookID);
  return !foundation::isNull(row, "bookid") && foundation::hasKey(row, "bookid") &&
         foundation::stringValue(row, "bookid") == bookID;
}

// A missing setting and one that reads as 0 both take the fallback, so a zero cannot make the
// prompt due for an unread book: "5" gives 5, "0" gives the fallback.
long remindThreshold(const std::optional<std::string>& setting, long fallback) {
  const long value = setting ? foundation::intValue(Value(*setting)) : 0;
  return value == 0 ? fallback : value;
}

// The literal text "null" counts as missing, so it does not appear on the card.
std::string remindTextOr(const std::optional<std::string>& text, const char* fallback) {
  if (!text || text->empty() || *text == "null") return fallback;
  return *text;
}

// Reduces the view type to two values for rows stored after a server reply: "0" stays "0",
// anything else, also an empty one, becomes "1".
std::string remindViewType() { return remindPromptBook().viewType == "0" ? "0" : "1"; }

}  // namespace

bool RemindCollectionViewController::remindCollectionViewShouldShowWithBookID(const std::string& bookID,
                                                                              const std::string& view_type,
                                                                              const Value& infoDict) {
  // Saved before the checks, so even a false answer replaces the book. Do not ask about another
  // book while a prompt is open, because its confirm button works on this record.
  auto& book = remindPromptBook();
  book.bookID = bookID;
  book.viewType = view_type;
  const Value* thumb = foundation::find(infoDict, "thumb");
  const Value* updatetime = foundation::find(infoDict, "updatetime");
  const Value* title = foundation::find(infoDict, "title");
  // Keys missing from infoDict are stored as null, which clears the values of the book asked about
  // before.
  book.thumb = thumb ? *thumb : Value();
  book.updatetime = updatetime ? *updatetime : Value();
  book.title = title ? *title : Value();

  if (remindBookIsCollected(bookID)) return false;
  auto& dataBase = DataBase::sharedDataBase();
  // The number of history rows for the book stands for the chapters read.
  const auto read = static_cast<long>(dataBase.selectReadedHistoryDataWithBookid(bookID).size());
  const auto& settings = APPSetManager::sharedAPPSetManager();
  const long smaller = remindThreshold(settings.appSetReadChapterA(), kDefaultSmallerChapterCount);
  const long greater = remindThreshold(settings.appSetReadChapterB(), kDefaultGreaterChapterCount);
  const Value record = dataBase.selectRemindCollectionTableDataWithBookid(bookID, "0");
  // The greater stage is tested first. With thresholds 3 and 10, 2 chapters give no prompt, 3 to 9
  // the smaller stage, 10 and more the greater one. A book first asked about at 12 chapters
  // therefore goes straight to the greater stage.
  const bool greaterStage = read >= greater;
  if (!greaterStage && read < smaller) return false;
  const char* stageKey = greaterStage ? "greaterNumber" : "smallerNumber";
  if (foundation::stringValue(record, stageKey) == "1") return false;
  // Marks the present stage "1" and the other "0": 4 chapters read write smaller "1", greater "0".
  // It is written before the prompt is shown, so a caller that gets true and shows nothing has
  // used up the stage. sendButtonEvent reads the same record to choose its event.
  dataBase.addDataInRemindCollectionTableWithBookid(bookID, "0", greaterStage ? "0" : "1", greaterStage ? "1" : "0");
  AnalyticsEvents::kp_eventWithEventID(greaterStage ? "event_collect_popup_10" : "event_collect_popup_3");
  return true;
}

void RemindCollectionViewController::resetForTesting() { remindPromptBook() = RemindPromptBook{}; }

std::shared_ptr<RemindCollectionViewController> RemindCollectionViewController::showRemindCollectionViewOnVC(
    const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
    std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
    std::optional<std::string> confirmText, std::function<void()> compelte, std::function<void()> cancel) {
  std::shared_ptr<RemindCollectionViewController> prompt(new RemindCollectionViewController());
  prompt->_completionBlock = std::move(compelte);
  prompt->_cancelBlock = std::move(cancel);
  prompt->_handleVC = screen;
  prompt->_orientation = orientation;
  // The texts must be in place before prepareShow, because loading the view there copies them into
  // the labels and buttons.
  prompt->_mainTitle = remindTextOr(mainTitle, kDefaultMainTitle);
  prompt->_secondaryTitle = remindTextOr(secondaryTitle, kDefaultSecondaryTitle);
  prompt->_confirmText = remindTextOr(confirmText, kDefaultConfirmText);
  prompt->_cancelText = remindTextOr(cancelText, kDefaultCancelText);
  prompt->prepareShow();
  return prompt;
}

void RemindCollectionViewController::prepareShow() {
  // The screen is held weakly, so the prompt does not keep it alive; if it is gone, nothing is
  // shown.
  auto screen = _handleVC.lock();
  if (!screen) return;
  ui::Rect bounds = screen->view()->bounds();
  // Landscape swaps the sides of the screen's bounds: 375 by 667 becomes 667 by 375.
  if (_orientation == 3) bounds = ui::Rect{bounds.x(), bounds.y(), bounds.height(), bounds.width()};
  // The first call of view() loads the view and runs viewDidLoad, which creates the
  // _backgroundView used below.
  view()->setFrame(bounds);
  view()->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  screen->addChildViewController(sharedController());
  screen->view()->addSubview(view());
  _backgroundView->setAlpha(0);
  // The animation holds its own pointer to the card, since dismissVC may clear _backgroundView
  // before the fade ends.
  auto card = _backgroundView;
  ui::View::animate(0.2, [card] { card->setAlpha(1); });
  layoutCard();
}

void RemindCollectionViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  _backgroundView = ui::View::create();
  _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _backgroundView->layer()->setCornerRadius(10);
  view()->addSubview(_backgroundView);

  _titleImageView = ui::ImageView::create(graphics::Image::named("icon_remindCollection_tip"));
  // Added to the root view, not to the card, because it stands above the card's top edge. The
  // card's fade-in therefore does not affect it.
  view()->addSubview(_titleImageView);
  _cancelImageView = ui::ImageView::create(graphics::Image::named("icon_unlock_cancel"));
  _cancelImageView->setUserInteractionEnabled(true);
  _cancelImageView->setAccessibilityIdentifier("remindCollectionClose");
  // The guard is given a weak pointer, so a handler stored in the prompt's own view does not keep
  // the prompt alive in a cycle.
  _cancelImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { dismissTipsViewController(); })));
  view()->addSubview(_cancelImageView);

  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(15));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  _titleLabel->setText(_mainTitle);
  _backgroundView->addSubview(_titleLabel);

  _secondTitleLabel = ui::Label::create();
  _secondTitleLabel->setFont(graphics::Font::systemFont(13));
  _secondTitleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _secondTitleLabel->setTextAlignment(graphics::TextAlignment::left);
  _secondTitleLabel->setNumberOfLines(2);
  _secondTitleLabel->setText(_secondaryTitle);
  _backgroundView->addSubview(_secondTitleLabel);

  _cancelButton = ui::Button::create();
  _cancelButton->setTitle(_cancelText);
  _cancelButton->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
  _cancelButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _cancelButton->layer()->setBorderWidth(0.5);
  _cancelButton->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("bfbfbf"));
  _cancelButton->layer()->setCornerRadius(4);
  _cancelButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { dismissTipsViewController(); });
  _backgroundView->addSubview(_cancelButton);

  _confirmButton = ui::Button::create();
  _confirmButton->setTitle(_confirmText);
  _confirmButton->setTitleColor(UIColorUtilitys::changeColorToRGB("5b4912"));
  _confirmButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _confirmButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _confirmButton->layer()->setCornerRadius(4);
  _confirmButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { addCollection(); });
  _backgroundView->addSubview(_confirmButton);
}

void RemindCollectionViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void RemindCollectionViewController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  // Centres the card again whenever the bounds change.
  layoutCard();
}

void RemindCollectionViewController::layoutCard() {
  // Layout can also run after dismissVC has cleared the card, and then there is nothing left to
  // place.
  if (!_backgroundView) return;
  const ui::Rect bounds = view()->bounds();
  // Centres the card in the view: for 320 by 568, left is (320 - 280) / 2 = 20 and top is (568 -
  // 137) / 2 = 215.5.
  const double left = (bounds.width() - kCardWidth) / 2;
  const double top = (bounds.height() - kCardHeight) / 2;
  const double centreX = bounds.width() / 2;
  _backgroundView->setFrame(ui::Rect{left, top, kCardWidth, kCardHeight});
  // 180 wide and 90 high, centred with a shift of 1 to the right, its lower edge on the card's
  // top. In a 320 by 568 view it starts at x 71, y 125.5.
  _titleImageView->setFrame(ui::Rect{centreX + 1 - 90, top - 90, 180, 90});
  // Ends 25 before the card's right edge and also rests on its top: with left at 20, x is 20 + 280
  // - 25 - 22 = 253.
  _cancelImageView->setFrame(ui::Rect{left + kCardWidth - 25 - 22, top - 47, 22, 47});
  _titleLabel->setFrame(ui::Rect{20, 15, kCardWidth - 40, 18});
  _secondTitleLabel->setFrame(ui::Rect{20, 43, kCardWidth - 40, 40});
  // From here on, positions are relative to the card. The buttons lie 10 to either side of its
  // middle at 140: cancel covers 40 to 130, confirm 150 to 240. Both start at y 87 and end 20
  // above the lower edge.
  _cancelButton->setFrame(ui::Rect{kCardWidth / 2 - 10 - 90, kCardHeight - 20 - 30, 90, 30});
  _confirmButton->setFrame(ui::Rect{kCardWidth / 2 + 10, kCardHeight - 20 - 30, 90, 30});
}

// Collecting.

void RemindCollectionViewController::addCollection() {
  const auto& book = remindPromptBook();
  // A user model sends the collect to the server, and the rest then happens in the reply handler.
  // The steps below are for the logged-out case.
  if (UserManager::sharedManager().userModel()) {
    postCollectDataWithString(MHXfrSettings::shared().comicBase() + "add_collect.php?");
    return;
  }
  auto& dataBase = DataBase::sharedDataBase();
  // Tested before adding, so a list already at the limit takes no further book; the card stays
  // open with the limit message.
  if (dataBase.selectAllDataWithLocalTable().size() >= KPCollectManager::kLocalCollectionLimit) {
    toast(kLimitText);
    return;
  }
  BookCaseItem item;
  // The fields come from the record saved by the decision, so no request is needed to build the
  // local row.
  item.setValueForKey("bid", Value(book.bookID));
  item.setValueForKey("title", book.title);
  item.setValueForKey("thumb", book.thumb);
  item.setValueForKey("updatetime", book.updatetime);
  item.setValueForKey("view_type", Value(book.viewType));
  dataBase.addCollectLoaclDataWithItem(item);
  toast(kCollectedText);
  sendButtonEvent();
  // The toast is shown on this controller, so closing waits one second to leave it readable.
  foundation::dispatch::after(1, foundation::guard(weak_from_this(), [this] { successDissmissVC(); }));
}

void RemindCollectionViewController::postCollectDataWithString(const std::string& url) {
  const std::string userid = UserManager::userid();
  // Copied and captured by the handler, so the stored row belongs to the book that was posted even
  // if the shared record changes before the reply.
  const std::string bookID = remindPromptBook().bookID;
  const Value parameters{{"userid", userid},
                         {"bid", bookID},
                         {"device", foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID")}};
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      url, parameters,
      foundation::guard(weak_from_this(),
                        [this, userid, bookID](const std::shared_ptr<net::Task>&, const std::string& data) {
                          const Value reply = MHXfrReply::object(data);
                          // Code 14 closes the prompt as a success but writes no row and sends no
                          // button event. The message goes through HudHelpers, not toast, because
                          // this controller is closed at once.
                          if (MHXfrReply::hasCode(reply, 14)) {
                            successDissmissVC();
                            HudHelpers::show(kCollectedText, 1.5);
                            return;
                          }
                          // Another non-zero code changes nothing, and the card stays open.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          auto item = std::make_shared<BookCaseItem>();
                          item->setValuesForKeysWithDictionary(foundation::dictValue(reply, "data"));
                          // Set after the reply's own fields, so these values win over what the
                          // server sent under the same keys.
                          item->setValueForKey("userid", Value(userid));
                          item->setValueForKey("bpush", Value("1"));
                          item->setValueForKey("view_type", Value(remindViewType()));
                          // A reply without a usable bid gets the posted id, so that the row can
                          // be found by book later.
                          if (item->bid.empty() || item->bid == "(null)") item->bid = bookID;
                          auto& dataBase = DataBase::sharedDataBase();
                          // Deleting first keeps a repeated collect from leaving two rows for the
                          // same book and user.
                          dataBase.deleteCollectUserDataWithBid(bookID, userid);
                          dataBase.addCollectUserDataWithItem(*item);
                          MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
                          // Sent after the row is stored, because its reply updates the push state
                          // of that row.
                          addOrDeletePushAlert("1");
                          toast(kCollectedText);
                          sendButtonEvent();
                          foundation::dispatch::after(
                              1, foundation::guard(weak_from_this(), [this] { successDissmissVC(); }));
                        }),
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
}

void RemindCollectionViewController::addOrDeletePushAlert(const std::string& push) {
  // The values are copied and the handler does not capture this. The prompt closes about a second
  // after collecting, and a later reply can still update the database.
  const std::string userid = UserManager::userid();
  const std::string bookID = remindPromptBook().bookID;
  const std::string viewType = remindViewType();
  const Value parameters{{"userid", userid},
                         {"push", push},
                         {"auto", "1"},
                         {"list", KPCollectManager::bookIdListText({bookID})},
                         {"device", foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID")}};
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      MHXfrSettings::shared().comicBase() + "change_book_push.php", parameters,
      [userid, bookID, viewType](const std::shared_ptr<net::Task>&, const std::string& data) {
        const Value reply = MHXfrReply::object(data);
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value& replyData = foundation::dictValue(reply, "data");
        auto& dataBase = DataBase::sharedDataBase();
        // A positive "insert" means the reply's data is used as a collected row. It replaces the
        // stored one by the same steps as in postCollectDataWithString.
        if (foundation::intValue(replyData, "insert") > 0) {
          auto item = std::make_shared<BookCaseItem>();
          item->setValuesForKeysWithDictionary(replyData);
          item->setValueForKey("userid", Value(userid));
          item->setValueForKey("bpush", Value("1"));
          item->setValueForKey("view_type", Value(viewType));
          if (item->bid.empty() || item->bid == "(null)") item->bid = bookID;
          dataBase.deleteCollectUserDataWithBid(bookID, userid);
          dataBase.addCollectUserDataWithItem(*item);
          MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
        }
        // Comes after the replacement above, so the state lands on the new row. 1 is stored as
        // "1", another value as "0", and a reply without "push" leaves the row as it is.
        if (foundation::hasKey(replyData, "push")) {
          dataBase.updataWithCollectBid(bookID, userid, foundation::intValue(replyData, "push") == 1 ? "1" : "0");
        }
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
}

void RemindCollectionViewController::sendButtonEvent() {
  // Reads the stage that the decision recorded, so the button event matches the popup event sent
  // earlier. With neither stage marked, no event is sent.
  const Value record = DataBase::sharedDataBase().selectRemindCollectionTableDataWithBookid(remindPromptBook().bookID, "0");
  if (foundation::intValue(record, "greaterNumber") == 1) {
    AnalyticsEvents::kp_eventWithEventID("event_collect_popup_10_button");
  } else if (foundation::intValue(record, "smallerNumber") == 1) {
    AnalyticsEvents::kp_eventWithEventID("event_collect_popup_3_button");
  }
}

void RemindCollectionViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// Closing.

void RemindCollectionViewController::successDissmissVC() {
  // Holds a reference until the end, since the block or the removal from the parent may release
  // the last other owner while this method still runs.
  auto protector = sharedController();
  if (_completionBlock) _completionBlock();
  dismissVC();
}

void RemindCollectionViewController::dismissTipsViewController() {
  // Shared by the cancel button and the close image. The reference is held for the same reason as
  // in successDissmissVC.
  auto protector = sharedController();
  if (_cancelBlock) _cancelBlock();
  dismissVC();
}

void RemindCollectionViewController::dismissVC() {
  // A null card marks a prompt that is already closed. The delayed close can fire after the user
  // has closed the card by hand, and it then must not take the views down again.
  if (!_backgroundView) return;
  view()->setAlpha(0.9);
  _backgroundView->setAlpha(0);
  _backgroundView->removeFromSuperview();
  _backgroundView = nullptr;
  view()->removeFromSuperview();
  // Done last, because the parent may be what keeps the prompt alive.
  if (parentViewController()) removeFromParentViewController();
}
