/*
 * Runs the unlock sheet over a parent controller, from opening through login, recharge or purchase
 * to closing. A submit takes one of three ways: the login screen without a user, a recharge when
 * the coins fall short, otherwise a purchase in two requests, prepare and confirm. A started
 * recharge reports back through a notification, which rebuilds the card with the new balance and
 * submits again if that now suffices. _param holds the data and _enough the verdict that createUI
 * draws from it. Paths that end the sheet close it first and call the opener's handler afterwards.
 */
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"

#include <cmath>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/View.h"

using foundation::Value;

namespace {

constexpr double kSheetFadeDuration = 0.25;
constexpr double kSheetDimAlpha = 0.65;

// Goes through pushToVC, so nothing happens unless the given controller sits in a navigation
// controller.
void sheetPushBindPhone(const std::shared_ptr<ui::ViewController>& father) {
  KPUnlockChapterViewController::pushToVC(AppScreens::shared().bindPhone(), father);
}

}  // namespace

// --- Opening ---

std::shared_ptr<KPUnlockChapterViewController> KPUnlockChapterViewController::makeSheet(
    const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam) {
  auto sheet = std::shared_ptr<KPUnlockChapterViewController>(new KPUnlockChapterViewController());
  sheet->_parentVC = fatherVC;
  sheet->_oriention = oriention;
  // Anything that is not an object is replaced by an empty one, so later lookups and the balance
  // written by rebuildWithCoin work on an object.
  sheet->_param = initParam.is_object() ? initParam : Value::object();
  return sheet;
}

// Opens the sheet for a purchase. The handler, the auto-unlock flag and the discount are stored
// before the view loads, because viewDidLoad calls createUI, which reads the last two.
std::shared_ptr<KPUnlockChapterViewController> KPUnlockChapterViewController::addInFatherVC(
    const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam,
    bool needDisplayAutoUnlock, double discount, CompleteHandler completeHandler) {
  auto sheet = makeSheet(fatherVC, oriention, initParam);
  sheet->_completeHandler = std::move(completeHandler);
  sheet->_needDisplayAutoUnlock = needDisplayAutoUnlock;
  // Kept in (0, 1]; none, nonsense and 0 mean no discount.
  if (!(discount > 0) || discount > 1) discount = 1;
  sheet->_discount = discount;
  sheet->_enough = sheet->currentCoin() >= sheet->calculatePrice();
  sheet->loadViewIfNeeded();
  // Needs the loaded view, since it fades the backdrop that createUI made.
  sheet->showInFather();
  if (sheet->_enough && !sheet->_needDisplayAutoUnlock) {
    // Auto-unlock is on and the coins suffice: buy without asking.
    sheet->_silent = true;
    // Besides keeping the card out of sight, the hidden view is what confirmPurchase later checks
    // to tell that the user saw no sheet.
    sheet->view()->setHidden(true);
    sheet->submitBtnHandler(nullptr);
  }
  return sheet;
}

std::shared_ptr<KPUnlockChapterViewController> KPUnlockChapterViewController::addInFatherVC(
    const std::shared_ptr<ui::ViewController>& fatherVC, const Value& initParam, bool needDisplayAutoUnlock,
    double discount, CompleteHandler completeHandler) {
  return addInFatherVC(fatherVC, kPortrait, initParam, needDisplayAutoUnlock, discount, std::move(completeHandler));
}

// Opens the sheet with a login callback and no completion handler, which is why the closing paths
// test each callback before calling it.
std::shared_ptr<KPUnlockChapterViewController> KPUnlockChapterViewController::noAccountAddInFatherVC(
    const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam,
    LoginSuccess loginSuceess) {
  auto sheet = makeSheet(fatherVC, oriention, initParam);
  sheet->_loginSuceess = std::move(loginSuceess);
  sheet->_enough = false;
  sheet->loadViewIfNeeded();
  sheet->showInFather();
  return sheet;
}

std::shared_ptr<KPUnlockChapterViewController> KPUnlockChapterViewController::noAccountAddInFatherVC(
    const std::shared_ptr<ui::ViewController>& fatherVC, const Value& initParam, LoginSuccess loginSuceess) {
  return noAccountAddInFatherVC(fatherVC, kPortrait, initParam, std::move(loginSuceess));
}

// Does nothing when either controller is null or the parent has no navigation controller, so
// callers need no checks of their own.
void KPUnlockChapterViewController::pushToVC(const std::shared_ptr<ui::ViewController>& vc,
                                             const std::shared_ptr<ui::ViewController>& fatherVC) {
  if (!vc || !fatherVC) return;
  if (auto navigation = fatherVC->navigationController()) navigation->pushViewController(vc, true);
}

KPUnlockChapterViewController::~KPUnlockChapterViewController() = default;

void KPUnlockChapterViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::clear());
  view()->setAccessibilityIdentifier("unlockSheet");
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The observers capture a bare this, so the subscriptions must not outlive the sheet; they are
  // held in its own member.
  _subscriptions.push_back(center.addObserver(
      kStopRechargeNotification, [this](const foundation::Notification& notification) { StopRecharge(notification); }));
  _subscriptions.push_back(center.addObserver(
      UserManager::kLoginFinishNotification,
      [this](const foundation::Notification& notification) { loginFinished(notification); }));
  createUI();
}

void KPUnlockChapterViewController::showInFather() {
  auto father = parentVC();
  if (!father) return;
  auto self = std::static_pointer_cast<KPUnlockChapterViewController>(sharedController());
  if (!father->view()->window()) {
    // The card cannot be shown; a silent purchase still runs and reports.
    foundation::debugLog("错误：窗口为空！");
    // The sheet still joins the parent's children although it has no place on screen. Network
    // replies reach it only through a weak reference, so something has to keep it alive until they
    // arrive.
    father->addChildViewController(self);
    didMoveToParentViewController(father.get());
    return;
  }
  view()->setFrame(father->view()->bounds());
  father->addChildViewController(self);
  father->view()->addSubview(view());
  didMoveToParentViewController(father.get());
  // Only the backdrop fades, from 0 to 0.65; the card is there at once. The animation holds its
  // own pointer to the backdrop and does not depend on the sheet.
  _bgView->setAlpha(0);
  ui::View::animate(kSheetFadeDuration, [bg = _bgView] { bg->setAlpha(kSheetDimAlpha); });
}

void KPUnlockChapterViewController::closeSheet() {
  // Leaving the parent may drop the last owner, so this reference keeps the sheet alive to the end
  // of the method. Callers that use members afterwards hold one of their own.
  auto protector = sharedController();
  // Checked first because asking for view() on a controller whose view is not loaded would load it
  // just to remove it.
  if (isViewLoaded()) view()->removeFromSuperview();
  willMoveToParentViewController(nullptr);
  removeFromParentViewController();
}

// --- State ---

long KPUnlockChapterViewController::currentCoin() const {
  return foundation::integerValue(Value(foundation::stringValue(_param, "currentCoin")));
}

// A user id that parses to 0 counts as logged out.
bool KPUnlockChapterViewController::isLoggedIn() const {
  return foundation::intValue(Value(UserManager::userid())) != 0;
}

// False as long as the box has not been made, so the check on the first build uses the full price.
bool KPUnlockChapterViewController::autoUnlockTicked() const {
  return _selecAutoUnlockBtn && _selecAutoUnlockBtn->isSelected();
}

std::vector<std::string> KPUnlockChapterViewController::chapterIDs() const {
  std::vector<std::string> ids;
  for (const Value& entry : foundation::arrayValue(_param, "chaptersInfo")) {
    ids.push_back(foundation::stringValue(entry, "chapterID"));
  }
  return ids;
}

// Rounds each chapter up before adding. Three chapters at 9 with a 0.85 discount cost 7.65 each,
// so 8 each and 24 together, while rounding the sum of 22.95 would give 23. The discount applies
// only while the box is ticked.
long KPUnlockChapterViewController::calculatePrice() const {
  const bool discounted = autoUnlockTicked();
  long total = 0;
  for (const Value& entry : foundation::arrayValue(_param, "chaptersInfo")) {
    const float price = foundation::floatValue(Value(foundation::stringValue(entry, "price")));
    double cost = price;
    if (discounted) cost *= _discount;
    // Single precision first: 30 x 0.8 read from text is 24, not 25.
    const float rounded = std::ceil(static_cast<float>(cost));
    total = static_cast<long>(static_cast<float>(total) + rounded);
  }
  return total;
}

// --- Buying ---

void KPUnlockChapterViewController::submitBtnHandler(const std::shared_ptr<ui::Button>& /*sender*/) {
  auto self = std::static_pointer_cast<KPUnlockChapterViewController>(sharedController());
  if (!isLoggedIn()) {
    pushToVC(AppScreens::shared().login(), self);
    return;
  }
  if (!_enough) {
    inPurchase();
    return;
  }
  // Taken once and carried through both requests, so the chapters confirmed and reported to the
  // opener are those of this submit even if _param is replaced meanwhile.
  const std::vector<std::string> ids = chapterIDs();
  MHXfrNetworkAPI::preparePayByUserid(
      Value(UserManager::userid()), Value("0"), MHXfrSettings::shared().payBase() + "app/?c=Pay&a=prepare_pay",
      foundation::guard(weak_from_this(),
                        [this, ids](Value& reply) {
                          const int code = foundation::intValue(reply, "code");
                          if (MHXfrReply::isCodeZero(reply)) {
                            // The identifier from the prepare reply ties the confirmation to this
                            // payment; without a successful first step nothing is confirmed.
                            confirmPurchase(foundation::stringValue(foundation::dictValue(reply, "data"), "pay_ident"),
                                            ids);
                          } else if (code == kBindPhoneCode) {
                            sheetPushBindPhone(sharedController());
                          } else {
                            UIViewControllerKP_helper::showMessage(*this, "解锁失败");
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { UIViewControllerKP_helper::showMessage(*this, "解锁失败"); }),
      true);
}

void KPUnlockChapterViewController::confirmPurchase(const std::string& payIdent, const std::vector<std::string>& ids) {
  Value idList = Value::array();
  for (const std::string& id : ids) idList.push_back(id);
  MHXfrNetworkAPI::confirmBuyChapterByUserid(
      Value(UserManager::userid()), idList, Value(payIdent), Value(autoUnlockTicked() ? "1" : "-1"),
      foundation::guard(weak_from_this(),
                        [this, ids](Value& reply) {
                          // closeSheet can release the last owner, yet the handler is read from
                          // the sheet afterwards.
                          auto protector = sharedController();
                          const bool paid = MHXfrReply::isCodeZero(reply);
                          // Chapters that were already bought count as unlocked for the opener,
                          // but the success message appears only for a real payment.
                          if (paid || foundation::intValue(reply, "code") == kAlreadyBoughtCode) {
                            closeSheet();
                            if (_completeHandler) _completeHandler(true, ids);
                            if (paid) HudHelpers::show("解锁成功", 1.5);
                            return;
                          }
                          if (isViewLoaded() && view()->isHidden()) {
                            // A purchase the user never saw: tell them, and the caller.
                            const std::string message = foundation::stringValue(reply, "msg");
                            HudHelpers::show(message.empty() ? "解锁失败" : message, 1);
                            closeSheet();
                            if (_completeHandler) _completeHandler(false, {});
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { UIViewControllerKP_helper::showMessage(*this, "解锁失败"); }),
      true);
}

// --- Recharging ---

void KPUnlockChapterViewController::inPurchase() {
  ui::StatusHUD::showWithStatus("正在充值,请勿关闭应用", ui::StatusHUDMaskType::gradient);
  view()->setUserInteractionEnabled(false);
  const auto selected = selectedChargeTile();
  long productIndex = 0;
  // The place in the tile list equals the place in chargeInfo, so selecting the second tile gives
  // product index 1.
  for (std::size_t i = 0; i < _chargeCellBtns.size(); ++i) {
    if (_chargeCellBtns[i] == selected) productIndex = static_cast<long>(i);
  }
  const std::string buyCount = std::to_string(selected ? selected->tag() : 0);
  // Captured by the reply, so the purchase starts for the same user the order was made for, even
  // if the login changes in between.
  const std::string userid = UserManager::userid();
  MHXfrNetworkAPI::prepareToRecharge_userid(
      Value(userid), Value(buyCount), Value("0"), Value("0"), Value("0"), {},
      foundation::guard(weak_from_this(),
                        [this, productIndex, userid](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) {
                            const Value& data = foundation::dictValue(reply, "data");
                            AppStoreHelper::sharedInstance()->StartBuy(productIndex, userid,
                                                                       foundation::stringValue(data, "order"),
                                                                       foundation::stringValue(data, "preid"));
                            return;
                          }
                          // The lock is lifted before any message or screen appears, otherwise the
                          // sheet would stay unresponsive behind it.
                          endRecharge();
                          if (foundation::intValue(reply, "code") == kBindPhoneCode) {
                            sheetPushBindPhone(parentVC());
                            return;
                          }
                          // The order was refused: the server's words, else the plain ones.
                          const std::string message = MHXfrReply::message(reply);
                          UIViewControllerKP_helper::showMessage(*this,
                                                                 message.empty() ? std::string("充值失败") : message);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endRecharge();
                          UIViewControllerKP_helper::showMessage(*this, "充值失败");
                        }),
      false);
}

// Undoes both halves of the lock set by inPurchase.
void KPUnlockChapterViewController::endRecharge() {
  ui::StatusHUD::dismiss();
  if (isViewLoaded()) view()->setUserInteractionEnabled(true);
}

// Stores the new balance and builds the card again, since the balance decides which blocks appear
// and how wide the card is. The auto-unlock tick survives; the charge tiles are made anew, so a
// tile picked by hand gives way to the default.
void KPUnlockChapterViewController::rebuildWithCoin(const Value& coinCount) {
  Value param = _param;
  param["currentCoin"] = coinCount;
  _param = std::move(param);
  // Loops over a copy, because removing a view changes the list of subviews being walked.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(view()->subviews())) subview->removeFromSuperview();
  createUI();
}

// Receives the end of a recharge. A payload with restoreOrder only refreshes the balance and
// leaves the lock on; otherwise the lock goes, with or without a new balance.
void KPUnlockChapterViewController::StopRecharge(const foundation::Notification& notification) {
  auto protector = sharedController();
  const Value* payload = notification.objectAs<Value>();
  // An empty balance comes with a refused confirmation: nothing to show.
  const bool hasCoin = payload && !foundation::stringValue(*payload, "coinCount").empty();
  if (payload && foundation::hasKey(*payload, "restoreOrder")) {
    // An earlier purchase was confirmed; this recharge goes on.
    if (hasCoin) rebuildWithCoin(Value(foundation::stringValue(*payload, "coinCount")));
    return;
  }
  endRecharge();
  if (!hasCoin) return;
  rebuildWithCoin(Value(foundation::stringValue(*payload, "coinCount")));
  // The rebuild has just recomputed _enough. If the balance rises from 10 to 610 against a price
  // of 30, the purchase goes ahead without a second tap.
  if (_enough) submitBtnHandler(nullptr);
}

// --- Closing ---

void KPUnlockChapterViewController::cancelGesHandler() {
  auto protector = sharedController();
  closeSheet();
  if (_completeHandler) _completeHandler(false, {});
  if (_loginSuceess) _loginSuceess(false);
}

void KPUnlockChapterViewController::loginFinished(const foundation::Notification& /*notification*/) {
  // Held because the callback is still read from the sheet after closeSheet has detached it.
  auto protector = sharedController();
  closeSheet();
  // The caller runs its check again for the new user.
  if (_loginSuceess) _loginSuceess(true);
}

// --- Taps ---

void KPUnlockChapterViewController::autouUnlockBtnHandler(const std::shared_ptr<ui::Button>& sender) {
  if (!sender) return;
  sender->setSelected(!sender->isSelected());
  refreshTotalLabelText();
}

void KPUnlockChapterViewController::chargeBtnsHandler(const std::shared_ptr<ui::Button>& sender) {
  selectChargeTile(sender);
}
