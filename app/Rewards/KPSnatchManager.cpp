/*
 * Polls the pay server for items, keeps them in a list and shows or hides the chest button and the
 * list sheet to match. A screen registers its book first; from then on each change made through
 * the three proxy methods ends in listChanged, which decides what is visible. A tap on the chest
 * opens the sheet, the sheet hands the chosen item to goToSnacthWithModel, and that leads to
 * login, a detail page or a claim. The claim's answer goes to a result card and may remove the
 * item. The _startID cursor ties polling to ignoreAll, which stores it per user.
 */
#include "app/Rewards/KPSnatchManager.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserManager.h"
#include "app/Rewards/KPPostSnacthResultView.h"
#include "app/Rewards/KPSnatchListDataModel.h"
#include "app/Rewards/KPSnatchView.h"
#include "app/Rewards/SnatchCoverView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// The view with this tag is raised again after the chest, so that it stays above it.
constexpr long kKPSMSplashAdTag = 1150;
// Reply codes after which an item leaves the list although the claim failed; after other failures
// it stays.
constexpr long kKPSMGoneCodes[] = {57, 58};

// The holder is allocated once and not freed, so no static destructor tears the manager down at
// exit while timers or callbacks may still refer to it.
std::shared_ptr<KPSnatchManager>& snatchSlot() {
  static auto* slot = new std::shared_ptr<KPSnatchManager>();
  return *slot;
}

std::shared_ptr<ui::Window> snatchWindow() {
  auto delegate = ui::Application::shared()->delegate();
  return delegate ? delegate->window() : nullptr;
}

// Ids arrive as text but are compared and tested for zero as numbers throughout this class.
long long snatchIdValue(const std::string& text) { return foundation::integerValue(Value(text)); }

std::string snatchURL(const char* action) { return MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=" + action; }

}  // namespace

std::shared_ptr<KPSnatchManager> KPSnatchManager::Snatch() {
  auto& slot = snatchSlot();
  if (!slot) slot.reset(new KPSnatchManager());
  return slot;
}

// The window owns the chest button, so dropping the manager alone would leave it on screen. Button
// and sheet are taken off first, while the manager can still reach them.
void KPSnatchManager::resetForTesting() {
  auto& slot = snatchSlot();
  if (!slot) return;
  if (auto chest = slot->_chestBtn.lock()) chest->removeFromSuperview();
  slot->takeSnatchViewOff();
  slot.reset();
}

std::string KPSnatchManager::userID() { return UserManager::userid(); }

// Built on first use and kept until removeObserver drops it. The manager owns the sheet, so the
// sheet gets only a weak link back; a strong one would keep both alive for good.
const std::shared_ptr<KPSnatchView>& KPSnatchManager::snatchView() {
  if (!_snatchView) {
    _snatchView = KPSnatchView::create(ui::Screen::mainScreen().bounds());
    _snatchView->setDelegate(weak_from_this());
  }
  return _snatchView;
}

// Returns the button in the window or makes a new one if that is gone; null when there is no
// window yet. A new button starts hidden at the origin: the caller sets its place, and showChest
// reveals it.
std::shared_ptr<ui::Button> KPSnatchManager::chestButton() {
  if (auto chest = _chestBtn.lock()) return chest;
  auto window = snatchWindow();
  if (!window) return nullptr;
  auto chest = ui::Button::create(ui::Rect{0, 0, kChestWidth, kChestHeight});
  chest->setImage(graphics::Image::named("icon_snatch_chest"));
  chest->setHidden(true);
  chest->setAccessibilityIdentifier("snatchChest");
  chest->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { showSnatchView(); });
  window->addSubview(chest);
  _chestBtn = chest;
  return chest;
}

void KPSnatchManager::showChest() {
  auto chest = chestButton();
  if (!chest) return;
  chest->setHidden(false);
  if (auto guide = SnatchCoverView::getInstanceWithCoverIamgesKey(kGuideKey, chest)) guide->show();
}

void KPSnatchManager::hideChest() {
  if (auto chest = _chestBtn.lock()) chest->setHidden(true);
}

// Only detaches the sheet; _snatchView keeps it for the next showing. The disappear handler is not
// called here, since the sheet reports just the dismissals made on the sheet itself.
void KPSnatchManager::takeSnatchViewOff() {
  if (_snatchView) _snatchView->removeFromSuperview();
}

// Registers the screen and its book, then places the chest. With an empty list the chest stays
// hidden at its new place, and listChanged reveals it once a poll brings an item.
void KPSnatchManager::addObserverOfSnatchByRefrenceView(const std::shared_ptr<ui::View>& view, long bookType,
                                                        const std::string& bookID, PushHandler pushHandler,
                                                        foundation::Point chestViewOrigin,
                                                        const std::string& identifier) {
  const bool reader = identifier == kComicReaderIdentifier || identifier == kNovelReaderIdentifier;
  // With the setting off, a reader is not registered at all, so later polls do not bring up the
  // chest for it. Other screens are not affected by the setting.
  if (reader && !APPSetManager::sharedAPPSetManager().appReadingOnlookersRemind()) return;
  auto manager = Snatch();
  manager->_identifiers.push_back(identifier);
  manager->_bookType = bookType;
  manager->_refrenceView = view;
  manager->_currentBookID = bookID;
  manager->_pushHandler = std::move(pushHandler);
  auto chest = manager->chestButton();
  if (!chest) return;
  chest->setFrame({chestViewOrigin.x, chestViewOrigin.y, kChestWidth, kChestHeight});
  if (manager->_list.empty()) return;
  manager->showChest();
  if (auto window = snatchWindow()) {
    // Order matters: the chest goes above the screen's views first, then the tagged view, if there
    // is one, goes above the chest.
    window->bringSubviewToFront(chest);
    if (auto splash = window->viewWithTag(kKPSMSplashAdTag)) window->bringSubviewToFront(splash);
  }
}

// Undoes a registration and clears what the screen had set: its handlers, return type, book and
// manual hiding. All copies of the identifier go, so a screen that registered twice needs one
// call. The chest is hidden only when no identifier is left.
void KPSnatchManager::removeObserver(const std::string& identifier) {
  auto manager = Snatch();
  manager->_manualHidden = false;
  manager->_returnType = 0;
  manager->_returnBookReadingVCHandler = nullptr;
  manager->_snatchListViewApperHandler = nullptr;
  manager->_snatchListViewDisapperHandler = nullptr;
  auto& identifiers = manager->_identifiers;
  identifiers.erase(std::remove(identifiers.begin(), identifiers.end(), identifier), identifiers.end());
  manager->_refrenceView.reset();
  manager->_currentBookID.clear();
  if (identifiers.empty()) manager->hideChest();
  manager->takeSnatchViewOff();
  // The sheet sizes its table once, when it is first shown. Dropping it here makes the next
  // showing build a new one for the item count and orientation of that moment.
  manager->_snatchView.reset();
}

// Hiding lasts through later polls, because listChanged checks the flag, until this is called with
// false or removeObserver clears it. Showing again still needs an item and a registered screen.
void KPSnatchManager::setChestBtnHidden(bool hidden) {
  auto manager = Snatch();
  manager->_manualHidden = hidden;
  if (hidden) {
    manager->hideChest();
  } else if (!manager->_list.empty() && !manager->_identifiers.empty()) {
    manager->showChest();
  }
}

// The stored value is an object that maps user ids to cursors. A user without an entry starts from
// "0".
std::string KPSnatchManager::storedStartID() const {
  const Value stored = foundation::UserDefaults::standardUserDefaults().objectForKey(kIgnoreKey);
  const Value* entry = foundation::find(stored, userID());
  if (!entry || entry->is_null()) return "0";
  return foundation::stringValue(*entry);
}

// The cursor must be loaded before the first request, which sends it. That request is made
// directly so that the list does not depend on the timer's first tick.
void KPSnatchManager::startTimer() {
  _useridObservation = UserManager::sharedManager().observeUserModelUserid(
      foundation::guard(weak_from_this(), [this](const std::string&, const std::string&) { userChanged(); }));
  _startID = storedStartID();
  _list.clear();
  _timer = foundation::Timer::repeating(kPollInterval, foundation::guard(weak_from_this(), [this] { requestSnacthList(); }));
  requestSnacthList();
}

void KPSnatchManager::userChanged() {
  // Emptied directly: the chest keeps its state until the list next changes.
  _list.clear();
  // Each user has a separate cursor, so it is read again before the request; otherwise the new
  // user's list would start from the previous user's position.
  _startID = storedStartID();
  requestSnacthList();
}

// Sends the current cursor as the starting point. A network error is dropped silently: list and
// cursor stay as they are, and the next poll asks again from the same point.
void KPSnatchManager::requestSnacthList() {
  MHXfrNetworkAPI::getSnacthListByUserid(
      Value(userID()), Value(_startID), Value("0"), Value("0"), snatchURL("get_take_give_list"),
      foundation::guard(weak_from_this(), [this](Value& reply) { listArrived(reply); }), [](const net::NetError&) {},
      false);
}

// A reply with a non-zero code changes nothing. Otherwise its "end" becomes the start of the next
// request, and its entries are added to those already held rather than replacing them.
void KPSnatchManager::listArrived(const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  _startID = foundation::stringValue(data, "end");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    auto model = KPSnatchListDataModel::parseWithDic(item);
    // Claimed items are left out, and so is an id already held, so an item sent in two replies
    // appears once.
    if (model->hadToken || listArrayExistModelWithIndexId(model->indexID)) continue;
    appendThroughProxy(model);
  }
}

bool KPSnatchManager::listArrayExistModelWithIndexId(const std::string& indexID) const {
  const long long wanted = snatchIdValue(indexID);
  return std::any_of(_list.begin(), _list.end(),
                     [wanted](const auto& model) { return snatchIdValue(model->indexID) == wanted; });
}

void KPSnatchManager::appendThroughProxy(const std::shared_ptr<KPSnatchListDataModel>& model) {
  _list.push_back(model);
  listChanged();
}

// Finds the item by pointer, not by id. If it is no longer held, for example because the list was
// cleared while a claim was under way, nothing changes and listChanged is not run.
void KPSnatchManager::removeThroughProxy(const std::shared_ptr<KPSnatchListDataModel>& model) {
  const auto found = std::find(_list.begin(), _list.end(), model);
  if (found == _list.end()) return;
  _list.erase(found);
  listChanged();
}

void KPSnatchManager::clearThroughProxy() {
  _list.clear();
  listChanged();
}

// The one place that matches the screen to the list. The chest needs an item, a registered screen
// and no manual hiding; if one of these is lacking, the open sheet goes as well. Claiming the last
// item therefore removes both.
void KPSnatchManager::listChanged() {
  if (!_list.empty() && !_identifiers.empty() && !_manualHidden) {
    showChest();
    return;
  }
  hideChest();
  takeSnatchViewOff();
}

void KPSnatchManager::addReturnBookReadingVCType(unsigned long type, std::function<void()> handler) {
  _returnType = type;
  _returnBookReadingVCHandler = std::move(handler);
}

void KPSnatchManager::addSnatchListViewWillAppear(std::function<void()> appear, std::function<void()> disappear) {
  _snatchListViewApperHandler = std::move(appear);
  _snatchListViewDisapperHandler = std::move(disappear);
}

void KPSnatchManager::showSnatchView() { snatchView()->showWithDataSource(_list); }

void KPSnatchManager::snatchListViewWillAppear() {
  if (_snatchListViewApperHandler) _snatchListViewApperHandler();
}

void KPSnatchManager::snatchListViewWillDisappear() {
  if (_snatchListViewDisapperHandler) _snatchListViewDisapperHandler();
}

// Empties the list and remembers the cursor, so that after a restart polling resumes behind the
// ignored items.
void KPSnatchManager::ignoreAll() {
  clearThroughProxy();
  // At cursor 0 there is no position worth storing.
  if (snatchIdValue(_startID) == 0) return;
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  const Value stored = defaults.objectForKey(kIgnoreKey);
  // Starts from the stored object so that other users' cursors survive. With {"7": "40"} stored,
  // user 9 at "120" leaves {"7": "40", "9": "120"}. User id 0 adds no entry.
  Value ignored = stored.is_object() ? stored : Value::object();
  const std::string user = userID();
  if (snatchIdValue(user) > 0) ignored[user] = _startID;
  defaults.setObject(kIgnoreKey, ignored);
  defaults.synchronize();
}

// The checks run in order: login, network, then the book. The first two return with the sheet
// still in place.
void KPSnatchManager::goToSnacthWithModel(const std::shared_ptr<KPSnatchListDataModel>& model) {
  if (!model) return;
  if (snatchIdValue(userID()) == 0) {
    auto login = AppScreens::shared().login();
    if (!login) return;
    // Back to the list once the user has logged in.
    _loginObservation = foundation::NotificationCenter::defaultCenter().addObserver(
        UserManager::kLoginFinishNotification, foundation::guard(weak_from_this(), [this](const foundation::Notification&) {
          // Clearing the subscription at once would destroy the callback that is running, so it is
          // put off to a later turn of the main queue. After that, further logins no longer open
          // the list.
          foundation::dispatch::main().async(foundation::guard(weak_from_this(), [this] { _loginObservation = {}; }));
          showSnatchView();
        }));
    if (_pushHandler) _pushHandler(login);
    return;
  }
  if (net::Reachability::shared()->status() == net::Reachability::NotReachable) {
    HudHelpers::show("网络连接失败,请检查网络设置", 0.5);
    return;
  }
  // The sheet covers the window and would hide the result card or the pushed page.
  takeSnatchViewOff();
  // Both id and type must match, so comic 12 and novel 12 count as different books. With no book
  // on view the answer is always no, and the item's detail page opens.
  const bool sameBook = !_currentBookID.empty() && snatchIdValue(model->bookID) == snatchIdValue(_currentBookID) &&
                        model->bookType == _bookType;
  if (sameBook) {
    claim(model);
    return;
  }
  auto& screens = AppScreens::shared();
  auto detail = model->bookType == 0 ? screens.comicDetail(model->bookID) : screens.novelDetail(model->bookID);
  if (detail && _pushHandler) _pushHandler(detail);
}

// The countdown is not checked here; the row's button holds back taps while it runs. The callback
// owns the item, so it outlives a list cleared in the meantime. On a network error the item stays
// listed and can be tried again.
void KPSnatchManager::claim(const std::shared_ptr<KPSnatchListDataModel>& model) {
  MHXfrNetworkAPI::postSnacthByUserid(
      Value(userID()), Value(model->indexID), Value(std::to_string(model->bookType)), Value("0"), Value("0"),
      snatchURL("take_give_item"),
      foundation::guard(weak_from_this(), [this, model](Value& reply) { claimAnswered(model, reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { showResult(false, 0); }), true);
}

void KPSnatchManager::claimAnswered(const std::shared_ptr<KPSnatchListDataModel>& model, const Value& reply) {
  if (MHXfrReply::isCodeZero(reply)) {
    // The points sit at data.get_score.add_score in the reply.
    const Value& score = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
    showResult(true, foundation::integerValue(score, "add_score"));
    dropItem(model);
    return;
  }
  HudHelpers::show(foundation::stringValue(reply, "msg"), 0.5);
  const long code = foundation::integerValue(reply, "code");
  if (std::find(std::begin(kKPSMGoneCodes), std::end(kKPSMGoneCodes), code) != std::end(kKPSMGoneCodes)) dropItem(model);
  showResult(false, 0);
}

// The sheet works on its own copy of the list, so the item has to be taken out of both.
// _snatchView is read directly because snatchView() would build a sheet just to delete from it.
void KPSnatchManager::dropItem(const std::shared_ptr<KPSnatchListDataModel>& model) {
  removeThroughProxy(model);
  if (_snatchView) _snatchView->deleteModel(model);
}

void KPSnatchManager::showResult(bool success, long points) {
  // The return handler is looked up when the button is tapped, not when the card appears. If the
  // screen has been removed by then, the tap calls nothing.
  auto handler = foundation::guard(weak_from_this(), [this](unsigned long) {
    if (_returnBookReadingVCHandler) _returnBookReadingVCHandler();
  });
  if (success) {
    KPPostSnacthResultView::showSuccessViewWithScore(points, _returnType, handler);
  } else {
    KPPostSnacthResultView::showFailureViewType(_returnType, handler);
  }
}
