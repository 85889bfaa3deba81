/*
 * Runs the recharge screen from its first requests to the end of a purchase. The goods reply
 * builds the page once, while the balance can answer before or after that, so outcomes are kept in
 * _coinCount, _balanceFailed, _noticeString and _noticeFailure and read when the views are built.
 * Paying goes from submitBtnClick through startPurchase to AppStoreHelper, and the stop
 * notification brings control back to StopRecharge. _waiting marks that span, and endWaiting lifts
 * the HUD and the touch block that came with it. The view tree owns the views; the members hold
 * them weakly and lock them before use.
 */
#include "app/My/Recharge/RechargeRewardViewController.h"

#include <algorithm>

#include "app/AppServices/AppServices.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/CenterList/ViewController/TokenBillDetailViewController.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/Recharge/ExtraPurchaseViewController.h"
#include "app/My/Recharge/RechargeCollectionViewCell.h"
#include "app/My/Recharge/RechargeCollectionViewModel.h"
#include "app/My/Recharge/RechargeHeaderView.h"
#include "app/My/Recharge/ThirdPayHelper.h"
#include "app/My/UserBindPhoneViewController.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// The reply code on which refused opens the bind-phone screen instead of showing a message.
constexpr long kBindPhoneCode = 51;
constexpr std::size_t kGridTiles = 6;
constexpr double kHeaderHeight = 130;
constexpr double kStripHeight = 37;
constexpr const char* kBackground = "e6e6e6";
constexpr const char* kPurchaseStatus = "正在充值,请勿关闭应用";
// Stands in the fine print while the notice is empty, both before the server's notice arrives and
// when it arrives empty.
constexpr const char* kDefaultContact = "如Zibb币充值遇到问题，请联系客服：QQ:800012345";

// Makes one wrapping line of the fine print. The width is fixed first and the height measured from
// the text, so the caller can stack the next line from this one's maxY.
std::shared_ptr<ui::Label> fineLine(const std::string& text, double top, double width) {
  auto label = ui::Label::create(ui::Rect{12, top, width, 0});
  label->setFont(graphics::Font::systemFont(11));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  label->setNumberOfLines(0);
  label->setText(text);
  const ui::Size fitted = label->sizeThatFits({width, 10000});
  label->setFrame({12, top, width, fitted.height});
  return label;
}

}  // namespace

std::shared_ptr<RechargeRewardViewController> RechargeRewardViewController::create() {
  return std::shared_ptr<RechargeRewardViewController>(new RechargeRewardViewController());
}

// The handler is called from StopRecharge, and there only if this screen was waiting for a
// purchase. A screen made with plain create has no handler, which StopRecharge checks for.
std::shared_ptr<RechargeRewardViewController> RechargeRewardViewController::initWithSuccessHandler(
    std::function<void(bool recharged)> successHandler) {
  auto screen = create();
  screen->_successHandler = std::move(successHandler);
  return screen;
}

// --- Life cycle ---

void RechargeRewardViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("充值Zibb币");
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  auto records = ui::Button::create(ui::Rect{0, 0, 80, 40});
  records->setTitle(std::string("交易记录"));
  records->titleLabel()->setFont(graphics::Font::systemFont(15));
  records->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  records->setAccessibilityIdentifier("rechargeRecords");
  // The guard ties the callback to a weak pointer, so the button, which the screen's own
  // navigation item holds, does not keep the screen alive.
  records->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { accountListBtnClick(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(records));
  requestGoods();
  _stopRechargeObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      AppStoreHelper::kStopRechargeNotification,
      [this](const foundation::Notification& notification) { StopRecharge(notification); });
}

// Runs on each appearance, not just the first, so coming back from the login or bind-phone screen
// asks for the balance again and drops the strip once a phone is bound.
void RechargeRewardViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  requestBalance();
  hideBindPhoneStripIfBound();
}

void RechargeRewardViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The navigation controller's view also carries the other screens of the stack. A touch block
  // set by startPurchase would go with them if it were not lifted when this screen leaves.
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(true);
}

// The navigation controller is fetched before the base class goes back, so the dismissal does not
// depend on this screen still being attached to it afterwards. The protector holds the screen
// until both steps are done.
void RechargeRewardViewController::doBack() {
  auto protector = shared_from_this();
  auto navigation = navigationController();
  FatherViewController::doBack();
  if (navigation) navigation->dismissViewController(true);
}

// --- Requests ---

void RechargeRewardViewController::requestBalance() {
  MHXfrNetworkAPI::getUserCoinOrRechargeCount(
      Value(UserManager::userid()), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_recharge_or_task_points", Value("2"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // The coin is optional so that a missing value differs from zero: a
                          // balance of 0 is shown as a balance, while a reply without usable data
                          // or without a coin goes to balanceFailed with the server's message.
                          const auto coin = MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)
                                                ? MHXfrReply::number(foundation::dictValue(reply["data"], "data"), "coin")
                                                : std::nullopt;
                          if (!coin) {
                            balanceFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // Cleared before the header is looked up, so the flag is right even when
                          // the page is not built yet; buildPage then takes _coinCount and shows
                          // no failure.
                          _balanceFailed = false;
                          _coinCount = static_cast<long>(*coin);
                          if (auto header = _headerView.lock()) header->refreshWithCoinCount(_coinCount);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { balanceFailed({}); }), true);
}

void RechargeRewardViewController::balanceFailed(const std::string& serverMessage) {
  // The balance shown before is no longer known: its place says so.
  _balanceFailed = true;
  showBalanceFailure();
  if (!serverMessage.empty()) UIViewControllerKP_helper::showMessage(*this, serverMessage);
}

// Called both when the balance fails and at the end of the header's setup in buildPage. If the
// failure comes before the header exists, this returns and the flag carries it over to the second
// call.
void RechargeRewardViewController::showBalanceFailure() {
  auto header = _headerView.lock();
  if (!header || !_balanceFailed) return;
  header->showBalanceFailure(foundation::guard(weak_from_this(), [this] { askAgainForFailures(); }));
}

// Shared by the balance's and the notice's failure places. The flags stay set until the new
// replies arrive, so a request that fails again leaves its place tappable.
void RechargeRewardViewController::askAgainForFailures() {
  // A tap on one failure asks again for everything that failed.
  if (_balanceFailed) requestBalance();
  if (_noticeFailure) requestOrderNotice();
}

// The packs and the balance each wait under the spinner: it shows until
// the last of them came, whatever they answered.
void RechargeRewardViewController::requestGoods() {
  MHXfrNetworkAPI::getChargeGoodsListByUserid(
      Value("0"), Value("0"), Value("0"), MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=get_charge_goods_list",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            goodsArrived(reply["data"]["data"]);
                            return;
                          }
                          goodsFailed(MHXfrReply::message(reply));
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { goodsFailed({}); }), true);
}

// The message shows in either case, but the error picture comes only while there is no page, so a
// late failure does not cover packs that are already on screen.
void RechargeRewardViewController::goodsFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, "获取充值项目失败,请稍后重试");
  if (!_pageBuilt) UIViewControllerKP_helper::isRequestError(*this, serverMessage);
}

// The tap on the error picture lands here. The balance is asked for along with the packs, since it
// may have failed in the same outage.
void RechargeRewardViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  requestGoods();
  requestBalance();
}

void RechargeRewardViewController::requestOrderNotice() {
  MHXfrNetworkAPI::getOrderConnectDesByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=get_order_connect_des",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const Value* notice = foundation::find(reply, "data");
                          // The notice counts as received only if the code is zero and data is a
                          // string. An empty string passes too, and the fine print then falls back
                          // to kDefaultContact.
                          if (!MHXfrReply::isCodeZero(reply) || !notice || !notice->is_string()) {
                            noticeArrived(MHXfrReply::message(reply));
                            return;
                          }
                          _noticeString = notice->get<std::string>();
                          noticeArrived(std::nullopt);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { noticeArrived(std::string()); }), false);
}

// Records the outcome, then replaces the fine print alone. The old top is read from its frame and
// not computed again, because hideBindPhoneStripIfBound may have moved it up since buildPage.
void RechargeRewardViewController::noticeArrived(std::optional<std::string> failure) {
  _noticeFailure = std::move(failure);
  auto fine = _finePrint.lock();
  if (!fine) return;
  // The fine print again, its last line the notice or the failure in its place.
  const double top = fine->frame().y();
  fine->removeFromSuperview();
  buildFinePrint(top);
}

// The first usable list wins: once the page is built, a further reply, say from a repeated tap on
// the error picture, is ignored, so the tiles and the user's choice stay as they are.
void RechargeRewardViewController::goodsArrived(const Value& goods) {
  if (_pageBuilt) return;
  _dataArray.clear();
  for (const Value& item : goods) _dataArray.push_back(RechargeCollectionViewModel::modelWithDictionary(item));
  // With six or more packs the third one starts out chosen. With five or fewer none is, and
  // refreshSubmitButton leaves the pay button disabled until a tile is tapped.
  if (_dataArray.size() > 5) _dataArray[2]->isSelect = true;
  UIViewControllerKP_helper::removeErrorImage(*this);
  buildPage();
  // The notice is asked for after the page exists, so its answer finds the fine print to replace.
  // Until then the fine print shows the default contact line.
  requestOrderNotice();
  refreshSubmitButton();
}

// --- The page ---

void RechargeRewardViewController::buildPage() {
  // Builds from top to bottom, each part placed from the frame of the one above: header,
  // bind-phone strip if needed, grid, amount, pay button, fine print. Setting the flag first
  // closes the door to a second build through goodsArrived.
  _pageBuilt = true;
  const double width = view()->bounds().width();
  auto scroll = ui::ScrollView::create(ui::Rect{0, 0, width, view()->bounds().height()});
  scroll->setBounces(false);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setShowsVerticalScrollIndicator(false);
  scroll->setBackgroundColor(UIColorUtilitys::changeColorToRGB(kBackground));
  view()->addSubview(scroll);
  _basicScrollView = scroll;

  auto header = RechargeHeaderView::create(ui::Rect{0, 0, width, kHeaderHeight});
  // _coinCount is whatever is known by now: the balance reply if it came first, else the value
  // from setCoinCount, else 0.
  header->refreshWithCoinCount(_coinCount);
  scroll->addSubview(header);
  _headerView = header;
  // Must follow both the refresh, which would put the balance back over the failure text, and the
  // assignment of _headerView, through which the header is found.
  showBalanceFailure();

  // Without the strip the grid starts at 130 + 18 = 148. With it the grid touches the strip's
  // lower edge at 130 + 37 = 167. hideBindPhoneStripIfBound relies on this difference of 19.
  double gridTop = kHeaderHeight + 18;
  if (!phoneCountsAsBound()) {
    auto strip = ui::View::create(ui::Rect{0, kHeaderHeight, width, kStripHeight});
    strip->setBackgroundColor(UIColorUtilitys::changeColorToRGB(kBackground));
    strip->setAccessibilityIdentifier("rechargeBindPhone");
    auto warning = ui::ImageView::create(graphics::Image::named("icon_award_exclamation"));
    warning->setFrame({12, (kStripHeight - 19) / 2, 19, 19});
    strip->addSubview(warning);
    auto text = ui::Label::create();
    text->setFont(graphics::Font::systemFont(12));
    text->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
    text->setText("为确保账户安全,充值前请绑定手机");
    text->sizeToFit();
    // Text and arrow are centred on the warning picture. Its top is (37 - 19) / 2 = 9, so its
    // middle is 18.5 and the arrow, 15 high, starts at 11.
    text->setFrame({warning->frame().maxX() + 8, warning->frame().midY() - text->frame().height() / 2,
                    text->frame().width(), text->frame().height()});
    strip->addSubview(text);
    auto arrow = ui::ImageView::create(graphics::Image::named("icon_award_arrow_left"));
    arrow->setFrame({text->frame().maxX() + 6, warning->frame().midY() - 7.5, 10, 15});
    strip->addSubview(arrow);
    strip->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { pushBindPhone(); })));
    scroll->addSubview(strip);
    _bindPhoneView = strip;
    gridTop = strip->frame().maxY();
  }

  const bool pad = foundation::Device::current().model() == "iPad";
  // Three tiles with one-point gaps between them. At a width of 320 each is (320 - 2) / 3 = 106
  // wide and the columns start at 0, 107 and 214, ending exactly at 320. On an iPad 4 is taken off
  // instead of 2, which leaves 2 points free at the right.
  const double itemWidth = (width - (pad ? 4 : 2)) / 3;
  const double itemHeight = itemWidth * 190 / 240;
  // Room for two rows is kept even when fewer tiles are shown, so the amount and the button below
  // sit at the same place for any number of packs.
  auto grid = ui::View::create(ui::Rect{0, gridTop, width, 2 * (width / 3 * 190 / 240) + 1});
  grid->setBackgroundColor(UIColorUtilitys::changeColorToRGB(kBackground));
  _cells.clear();
  // Six tiles at most; fewer goods show fewer tiles.
  const std::size_t shown = std::min(kGridTiles, _dataArray.size());
  for (std::size_t i = 0; i < shown; ++i) {
    // Fills row by row: tile 4, for example, lands in column 1 of row 1.
    const double column = static_cast<double>(i % 3);
    const double row = static_cast<double>(i / 3);
    auto cell = RechargeCollectionViewCell::create(
        ui::Rect{column * (itemWidth + 1), row * (itemHeight + 1), itemWidth, itemHeight});
    cell->setModel(_dataArray[i]);
    cell->setAccessibilityIdentifier("rechargeGoods" + std::to_string(i));
    // The tile's number is also its index in _dataArray, which is what selectGoods expects. That
    // holds because the array does not change once the page is built.
    cell->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, i](ui::GestureRecognizer&) { selectGoods(i); })));
    grid->addSubview(cell);
    _cells.push_back(cell);
  }
  scroll->addSubview(grid);
  _rechargeCollectionView = grid;

  auto result = ui::Label::create();
  result->setFont(graphics::Font::systemFont(12));
  result->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  result->setText("需要支付:");
  result->setAccessibilityIdentifier("rechargeAmount");
  result->sizeToFit();
  result->setFrame({12, grid->frame().maxY() + 16, result->frame().width(), result->frame().height()});
  scroll->addSubview(result);
  _resultLabel = result;

  auto submit = ui::Button::create(ui::Rect{20, result->frame().maxY() + 18, width - 40, 40});
  submit->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  submit->layer()->setCornerRadius(6);
  submit->setTitle(std::string("立即充值"));
  submit->titleLabel()->setFont(graphics::Font::systemFont(14));
  submit->setTitleColor(UIColorUtilitys::changeColorToRGB("5b4912"));
  submit->setAccessibilityIdentifier("rechargeSubmit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { submitBtnClick(); });
  scroll->addSubview(submit);
  _submitBtn = submit;

  // The fine print comes last, as it alone is rebuilt later and its lower edge sets the scroll
  // view's content height.
  buildFinePrint(submit->frame().maxY() + 18);
}

// Lays out the fine print at the given top in its own coordinates, so only the container's frame
// depends on the page. Its last line is the notice, the default contact or a failure view with a
// retry, depending on _noticeFailure and _noticeString. It does not remove an earlier fine print;
// noticeArrived does that before calling.
void RechargeRewardViewController::buildFinePrint(double top) {
  auto scroll = _basicScrollView.lock();
  if (!scroll) return;
  const double width = view()->bounds().width();
  auto fine = ui::View::create(ui::Rect{0, top, width, 0});
  fine->setBackgroundColor(UIColorUtilitys::changeColorToRGB(kBackground));
  auto title = fineLine("温馨提示：", 0, width - 24);
  auto rate = fineLine("1.Zibb币充值兑换比例为: 100Zibb币 = 1元人民币", title->frame().maxY() + 12, width - 24);
  auto policy = fineLine("2.根据苹果政策规定，苹果设备上充值的Zibb币将不能在其他平台设备上进行使用",
                         rate->frame().maxY() + 5, width - 24);
  const double contactTop = policy->frame().maxY() + 15;
  std::shared_ptr<ui::View> last;
  // An engaged optional means failure even if its text is empty, so the test is on presence and
  // not on the words.
  if (_noticeFailure) {
    last = ReplyStates::sectionFailureView({12, contactTop, width - 24, 40}, *_noticeFailure,
                                           foundation::guard(weak_from_this(), [this] { askAgainForFailures(); }),
                                           "notice");
  } else {
    auto contact = fineLine(_noticeString.empty() ? std::string(kDefaultContact) : _noticeString, contactTop, width - 24);
    contact->setAccessibilityIdentifier("rechargeContact");
    last = contact;
  }
  for (const auto& line : std::initializer_list<std::shared_ptr<ui::View>>{title, rate, policy, last}) {
    fine->addSubview(line);
  }
  // The container began with height 0. Its height is known only now, from the last line's lower
  // edge, and the content size depends on it in turn.
  fine->setFrame({0, top, width, last->frame().maxY()});
  scroll->addSubview(fine);
  _finePrint = fine;
  scroll->setContentSize({width, fine->frame().maxY()});
}

// Keeps at most one pack chosen by clearing every flag before setting the new one. A tap on the
// chosen pack changes nothing, so a choice can be moved but not taken back.
void RechargeRewardViewController::selectGoods(std::size_t index) {
  if (index >= _dataArray.size() || _dataArray[index]->isSelect) return;
  for (const auto& goods : _dataArray) goods->isSelect = false;
  _dataArray[index]->isSelect = true;
  refreshSubmitButton();
  for (const auto& held : _cells) {
    // isSelect was changed on the model, not through the cell, so each cell is handed its own
    // model again to show the new state.
    if (auto cell = held.lock()) cell->setModel(cell->model());
  }
}

std::shared_ptr<RechargeCollectionViewModel> RechargeRewardViewController::selectedGoods() const {
  for (const auto& goods : _dataArray) {
    if (goods->isSelect) return goods;
  }
  return nullptr;
}

// Brings the button and the amount in line with the chosen pack. With none chosen the button is
// disabled and darkened, and the amount label keeps its last text. It does nothing before the page
// is built.
void RechargeRewardViewController::refreshSubmitButton() {
  auto submit = _submitBtn.lock();
  auto result = _resultLabel.lock();
  if (!submit || !result) return;
  const auto selected = selectedGoods();
  submit->setEnabled(selected != nullptr);
  submit->setBackgroundColor(UIColorUtilitys::changeColorToRGB(selected ? "ffc107" : "6e4a06"));
  submit->setTitleColor(UIColorUtilitys::changeColorToRGB(selected ? "5b4912" : "ffcf41"));
  if (!selected) return;
  const std::string prefix = "需要支付：";
  // 100 coins cost 1 yuan, as the fine print says, so a pack of 600 coins shows 6. The division is
  // on integers and drops any remainder.
  const std::string amount = std::to_string(foundation::integerValue(Value(selected->coin)) / 100);
  graphics::AttributedString text(prefix + amount + " 元",
                                  graphics::TextAttributes()
                                      .withFont(graphics::Font::systemFont(12))
                                      .withForegroundColor(UIColorUtilitys::changeColorToRGB("333333")));
  // The range is counted in UTF-16 units, not in the bytes of the std::string, where each Chinese
  // character takes three. The prefix is 5 units long, so an amount of 30 gets the range starting
  // at 5 with length 2.
  const foundation::text::Range range{foundation::text::utf16Length(prefix), foundation::text::utf16Length(amount)};
  text.setForegroundColor(range, UIColorUtilitys::changeColorToRGB("f99c17"));
  text.setFont(range, graphics::Font::systemFont(16));
  result->setAttributedText(text);
  result->sizeToFit();
}

// --- Paying ---

void RechargeRewardViewController::submitBtnClick() {
  if (!selectedGoods()) {
    UIViewControllerKP_helper::showMessage(*this, "请先选择充值项目");
    return;
  }
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (foundation::integerValue(Value(UserManager::userid())) < 1) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(KPLoginViewController::loginVCWithLocalData(), true);
    }
    return;
  }
  startPurchase();
}

// Blocks the screen, has the server prepare an order, then hands it to AppStoreHelper. Each
// failing branch ends the wait itself. After StartBuy the wait stays on until StopRecharge ends
// it.
void RechargeRewardViewController::startPurchase() {
  _waiting = true;
  // The mask blocks touches for this wait only; later HUDs keep their own.
  ui::StatusHUD::showWithStatus(kPurchaseStatus, ui::StatusHUDMaskType::gradient);
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(false);
  if (auto submit = _submitBtn.lock()) submit->setEnabled(false);
  const auto selected = selectedGoods();
  // Copied once and captured, so the purchase starts under the same user the order was prepared
  // for, even if the login changes before the reply.
  const std::string userid = UserManager::userid();
  MHXfrNetworkAPI::prepareToRecharge_userid(
      Value(userid), Value(selected ? selected->price : std::string("0")), Value("0"), Value("0"), Value("0"), {},
      foundation::guard(weak_from_this(),
                        [this, userid](Value& reply) {
                          if (auto submit = _submitBtn.lock()) submit->setEnabled(true);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            refused(reply);
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          const auto buyCount = foundation::integerValue(data, "buy_count");
                          for (std::size_t i = 0; i < _dataArray.size(); ++i) {
                            // The pack is found by the amount the server confirmed, not by the
                            // current selection. With prices 6, 30 and 68 and a buy_count of 30,
                            // index 1 goes to StartBuy. The first match wins, and the search
                            // covers all packs, not just the six with tiles.
                            if (foundation::integerValue(Value(_dataArray[i]->price)) != buyCount) continue;
                            auto helper = AppStoreHelper::sharedInstance();
                            helper->setNoticeString(_noticeString);
                            helper->StartBuy(static_cast<long>(i), userid, foundation::stringValue(data, "order"),
                                             foundation::stringValue(data, "preid"));
                            return;
                          }
                          // The server prepared an amount no pack has: nothing to buy.
                          endWaiting();
                          UIViewControllerKP_helper::showMessage(*this, "充值项目已变更,请重新选择");
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endWaiting();
                          UIViewControllerKP_helper::showMessage(*this, "充值失败");
                        }),
      false);
}

// Takes the new balance, then ends the wait and reports to the success handler. A missing payload
// is treated like an empty count: the balance stays and the handler hears false. The protector
// keeps the screen alive while the handler runs, which may let go of it.
void RechargeRewardViewController::StopRecharge(const foundation::Notification& notification) {
  auto protector = shared_from_this();
  const Value* payload = notification.objectAs<Value>();
  const std::string coinCount = payload ? foundation::stringValue(*payload, "coinCount") : std::string();
  // An empty count came with a refused confirmation: the header keeps its balance.
  if (!coinCount.empty()) {
    _coinCount = static_cast<long>(foundation::integerValue(Value(coinCount)));
    if (auto header = _headerView.lock()) header->refreshWithCoinCount(_coinCount);
  }
  // A payload with the restoreOrder key updates the balance but is not the end of this screen's
  // purchase, so the wait and the handler are left alone.
  if (payload && foundation::hasKey(*payload, "restoreOrder")) return;
  // Read before endWaiting clears it. Without this a notification that arrives while the screen is
  // not waiting would call the handler for a purchase not begun here.
  const bool wasWaiting = _waiting;
  endWaiting();
  if (wasWaiting && _successHandler) _successHandler(!coinCount.empty());
}

void RechargeRewardViewController::endWaiting() {
  _waiting = false;
  ui::StatusHUD::dismiss();
  // Enabled again only with a pack chosen, the same rule as in refreshSubmitButton.
  if (auto submit = _submitBtn.lock()) submit->setEnabled(selectedGoods() != nullptr);
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(true);
}

// --- Elsewhere ---

void RechargeRewardViewController::accountListBtnClick() {
  if (auto navigation = navigationController()) navigation->pushViewController(TokenBillDetailViewController::create(), true);
}

void RechargeRewardViewController::extraPurchase() {
  auto choice = ExtraPurchaseViewController::create();
  const auto selected = selectedGoods();
  // With no pack chosen the amount handed over is "0", as this entry does not check the selection
  // the way submitBtnClick does.
  choice->setRechargeAmount(selected ? selected->price : std::string("0"));
  choice->setNoticeStr(_noticeString);
  if (auto navigation = navigationController()) navigation->pushViewController(choice, true);
}

// Prepares the order as startPurchase does, but with the Alipay platform, and passes the reply's
// data straight to ThirdPayHelper without matching a pack. On success just the HUD goes and the
// button is enabled; _waiting stays set, so a later StopRecharge still reaches the handler.
void RechargeRewardViewController::testZhifubao() {
  _waiting = true;
  ui::StatusHUD::show();
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(false);
  if (auto submit = _submitBtn.lock()) submit->setEnabled(false);
  const auto selected = selectedGoods();
  MHXfrNetworkAPI::prepareToRecharge_userid(
      Value(UserManager::userid()), Value(selected ? selected->price : std::string("0")),
      Value(ThirdPayHelper::kAlipayPlatform), Value("0"), Value("0"), {},
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (auto submit = _submitBtn.lock()) submit->setEnabled(true);
                          ui::StatusHUD::dismiss();
                          if (MHXfrReply::isCodeZero(reply)) {
                            ThirdPayHelper::startAliPayParam(foundation::dictValue(reply, "data"), _noticeString);
                            return;
                          }
                          refused(reply);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endWaiting();
                          UIViewControllerKP_helper::showMessage(*this, "充值失败");
                        }),
      false);
}

void RechargeRewardViewController::refused(const Value& reply) {
  // The wait ends before anything is shown: the bind-phone screen is pushed into the same
  // navigation view whose touches were blocked.
  endWaiting();
  if (foundation::integerValue(reply, "code") == kBindPhoneCode) {
    pushBindPhone();
    return;
  }
  // The order was refused: the server's words, else the plain ones.
  const std::string message = MHXfrReply::message(reply);
  UIViewControllerKP_helper::showMessage(*this, message.empty() ? std::string("充值失败") : message);
}

void RechargeRewardViewController::pushBindPhone() {
  auto bind = UserBindPhoneViewController::create();
  bind->setType("0");
  bind->setIsFromLoginVC(false);
  if (auto navigation = navigationController()) navigation->pushViewController(bind, true);
}

// Decides whether the strip is needed. If the isNotInReviewStatus hook is set and answers false,
// the phone counts as bound whatever the user has. Otherwise the number must be longer than 10
// units, so 11 digits pass and 10 do not; with no user it is not bound.
bool RechargeRewardViewController::phoneCountsAsBound() {
  const auto& inReview = AppServices::shared().isNotInReviewStatus;
  if (inReview && !inReview()) return true;
  auto user = UserManager::sharedManager().userModel();
  return user && foundation::text::utf16Length(user->mobile()) > 10;
}

void RechargeRewardViewController::hideBindPhoneStripIfBound() {
  auto strip = _bindPhoneView.lock();
  auto scroll = _basicScrollView.lock();
  if (!strip || !scroll || !phoneCountsAsBound()) return;
  // Closes the gap down to the 18 points buildPage leaves without a strip: 37 - 18 = 19, which
  // takes the grid from 167 to 148.
  const double shift = strip->frame().height() - 18;
  auto header = _headerView.lock();
  std::vector<std::shared_ptr<ui::View>> moving;
  for (const auto& subview : scroll->subviews()) {
    // Everything below the strip moves up by the same amount; the header above it stays.
    if (subview != strip && subview != header) moving.push_back(subview);
  }
  std::weak_ptr<ui::View> weakStrip = strip;
  ui::View::animate(
      0.3,
      [strip, moving, shift] {
        strip->setHidden(true);
        for (const auto& view : moving) {
          ui::Rect frame = view->frame();
          view->setFrame({frame.x(), frame.y() - shift, frame.width(), frame.height()});
        }
      },
      [weakStrip](bool) {
        if (auto gone = weakStrip.lock()) gone->removeFromSuperview();
      });
  // Forgotten at once and not when the animation ends, so another appearance within those 0.3
  // seconds finds no strip and does not shift the page a second time.
  _bindPhoneView.reset();
}
