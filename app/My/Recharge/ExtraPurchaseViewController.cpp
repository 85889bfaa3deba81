/*
 * Lets the user pick a pay app for a set amount and starts the payment. viewDidLoad builds the
 * table and the notice; a tapped row blocks touches and goes to prepareOrder, whose reply either
 * passes to ThirdPayHelper or frees the screen again. After a good reply the block stays until the
 * stop notification arrives. Set the notice before the view loads, and the amount before the table
 * asks for its header, since the setters refresh nothing.
 */
#include "app/My/Recharge/ExtraPurchaseViewController.h"

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/My/Recharge/ExtraPurchaseCell.h"
#include "app/My/Recharge/ThirdPayHelper.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr double kEPVCRowHeight = 62;
constexpr double kEPVCHeaderHeight = 47;
// The header and two rows exactly: 47 + 2 * 62 = 171. Another pay app needs a larger value here,
// as the notice panel starts right below the table.
constexpr double kEPVCTableHeight = 171;
constexpr long kEPVCBindPhoneCode = 51;

struct PayAppRow {
  const char* payType;
  const char* name;
  const char* hint;
  const char* icon;
};
constexpr PayAppRow kEPVCPayAppRows[] = {
    {ThirdPayHelper::kAlipayPlatform, "支付宝", "推荐已安装支付宝客户端的用户使用", "icon_appPay_zhifubao"},
    {ThirdPayHelper::kWeChatPlatform, "微信", "推荐已安装微信客户端的用户使用", "icon_app_weixin"},
};

}  // namespace

std::shared_ptr<ExtraPurchaseViewController> ExtraPurchaseViewController::create() {
  return std::shared_ptr<ExtraPurchaseViewController>(new ExtraPurchaseViewController());
}

graphics::AttributedString ExtraPurchaseViewController::amountLine(const std::string& rechargeAmount) {
  // The amount comes in fen, so "600" gives 6 yuan.
  const long yuan = foundation::intValue(Value(rechargeAmount)) / 100;
  const std::string line = "需支付  ¥ " + std::to_string(yuan) + "，请选择支付方式：";
  graphics::AttributedString text(line, graphics::TextAttributes()
                                            .withFont(graphics::Font::systemFont(14))
                                            .withForegroundColor(UIColorUtilitys::changeColorToRGB("656565")));
  // find gives a byte offset, while the text attributes count UTF-16 units. Before the sign stand
  // three Chinese characters and two blanks: 11 bytes in UTF-8, but 5 units.
  const std::size_t sign = foundation::text::utf16Index(line, line.find("¥"));
  // The length of the fen text fits because its two extra digits make up for the sign and the
  // blank: "600" is 3 long and so is "¥ 6", "1000" is 4 long and so is "¥ 10". This holds from 100
  // fen up.
  const foundation::text::Range red{sign, foundation::text::utf16Length(rechargeAmount)};
  text.setForegroundColor(red, UIColorUtilitys::changeColorToRGB("ff2a1f"));
  return text;
}

void ExtraPurchaseViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("充值支付");
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  const double width = ui::Screen::mainScreen().bounds().width();
  auto table = ui::TableView::create({0, 4, width, kEPVCTableHeight}, ui::TableViewStyle::grouped);
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  table->setBounces(false);
  table->setShowsVerticalScrollIndicator(false);
  table->setAccessibilityIdentifier("extraPurchaseTable");
  auto self = std::static_pointer_cast<ExtraPurchaseViewController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(table);

  auto notice = ui::Label::create();
  notice->setText(_noticeStr);
  notice->setFont(graphics::Font::systemFont(13));
  notice->setTextColor(UIColorUtilitys::changeColorToRGB("929292"));
  notice->setTextAlignment(graphics::TextAlignment::center);
  notice->setNumberOfLines(0);
  // The height of 10000 leaves the wrapped text room to grow; only the width limits it. The panel
  // then adds 10 above and below, so a text 16 high gives a panel of 36.
  const ui::Size fitted = notice->sizeThatFits({width - 20, 10000});
  auto panel = ui::View::create({0, table->frame().maxY(), width, fitted.height + 20});
  panel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  CALayerShadow::createShadow(*panel->layer());
  notice->setFrame({10, 10, width - 20, fitted.height});
  panel->addSubview(notice);
  view()->addSubview(panel);

  // This is the way out of the block after an order has gone to a pay app; prepareOrder itself
  // lifts it only when no payment was started.
  _stopRechargeObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      AppStoreHelper::kStopRechargeNotification, [this](const foundation::Notification&) {
        ui::StatusHUD::dismiss();
        setBlocked(false);
      });
}

void ExtraPurchaseViewController::setBlocked(bool blocked) {
  // Blocks the navigation controller's whole view, not just this screen's, so the navigation bar
  // is covered too and the user can't go back while an order is pending.
  if (auto navigation = navigationController()) navigation->view()->setUserInteractionEnabled(!blocked);
}

void ExtraPurchaseViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the checks, so the row doesn't stay highlighted when one of them returns early.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(std::size(kEPVCPayAppRows))) return;
  // Checked before setBlocked, so an offline tap leaves the screen usable.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  setBlocked(true);
  prepareOrder(kEPVCPayAppRows[indexPath.row].payType);
}

// Asks the server for an order and acts on its reply later. The callbacks hold the screen through
// a weak pointer and take payType by copy, because the caller's string is gone by the time the
// reply comes.
void ExtraPurchaseViewController::prepareOrder(const std::string& payType) {
  MHXfrNetworkAPI::prepareToRecharge_userid(
      Value(UserManager::userid()), Value(_rechargeAmount), Value(payType), Value("0"), Value("0"), {},
      foundation::guard(weak_from_this(),
                        [this, payType](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) {
                            const Value& data = foundation::dictValue(reply, "data");
                            // Whatever is not Alipay goes to WeChat, so a third entry in
                            // kEPVCPayAppRows would need a branch of its own here.
                            if (payType == ThirdPayHelper::kAlipayPlatform) {
                              ThirdPayHelper::startAliPayParam(data, _noticeStr);
                            } else {
                              ThirdPayHelper::startWXParam(data, _noticeStr);
                            }
                            // Returns with touches still blocked, as the payment is now under way.
                            return;
                          }
                          // Must come before the push below: the new screen sits in the same
                          // navigation view and would not react to touches otherwise.
                          setBlocked(false);
                          // This code leads to the bind-phone screen in place of a failure
                          // message.
                          if (foundation::integerValue(reply, "code") == kEPVCBindPhoneCode) {
                            auto bind = AppScreens::shared().bindPhone();
                            if (bind && navigationController()) navigationController()->pushViewController(bind, true);
                            return;
                          }
                          const std::string message = MHXfrReply::message(reply);
                          UIViewControllerKP_helper::showMessage(*this, message.empty() ? std::string("充值失败") : message);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          setBlocked(false);
                          UIViewControllerKP_helper::showMessage(*this, "充值失败");
                        }),
      true);
}

void ExtraPurchaseViewController::cancelRecharge(const Value& preid, const Value& order, const Value& payType) {
  ThirdPayHelper::shareInstance()->cancelRecharge(preid, order, payType);
}

long ExtraPurchaseViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(std::size(kEPVCPayAppRows));
}

double ExtraPurchaseViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kEPVCRowHeight; }

double ExtraPurchaseViewController::heightForHeaderInSection(ui::TableView&, long) { return kEPVCHeaderHeight; }

// Nearly nothing rather than zero, which a grouped table in UIKit takes as a request for its
// default footer height.
double ExtraPurchaseViewController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> ExtraPurchaseViewController::viewForHeaderInSection(ui::TableView& tableView, long) {
  auto header = ui::View::create({0, 0, tableView.bounds().width(), kEPVCHeaderHeight});
  header->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fff5d7"));
  auto line = ui::Label::create();
  line->setAttributedText(amountLine(_rechargeAmount));
  line->setFrame({23, 0, tableView.bounds().width() - 23, kEPVCHeaderHeight});
  line->setAccessibilityIdentifier("extraPurchaseAmount");
  header->addSubview(line);
  return header;
}

std::shared_ptr<ui::TableViewCell> ExtraPurchaseViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ExtraPurchaseCell>(tableView.dequeueReusableCell(ExtraPurchaseCell::kIdentifier));
  // The cast also gives null when nothing could be reused, so both cases end in a new cell.
  if (!cell) cell = ExtraPurchaseCell::create();
  // The remainder keeps the index inside the array for whatever row is asked: row 2 would show
  // entry 0 again.
  const PayAppRow& row = kEPVCPayAppRows[static_cast<std::size_t>(indexPath.row) % std::size(kEPVCPayAppRows)];
  cell->setPayApp(row.icon, row.name, row.hint);
  cell->setAccessibilityIdentifier(std::string("extraPurchase") + row.payType);
  return cell;
}
