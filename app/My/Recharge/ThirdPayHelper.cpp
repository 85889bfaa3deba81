/*
 * Carries one coin payment from the order to its end, with the order and its notice text held in a
 * single shared instance. Starting a payment records the order first and then hands the request to
 * the pay app. A failure or cancel from the pay app drops the order at once, while a reported
 * success changes nothing here. It is the pay server's answer to the confirmation that decides
 * which result card is shown and whether the order is forgotten. An order without a final answer
 * stays current and can be confirmed again.
 */
#include "app/My/Recharge/ThirdPayHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/AppServices/AppShellSettings.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/Shared/Wallet/KPRechargeSuccessView.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetError.h"
#include "platform/sdk/Alipay.h"
#include "platform/sdk/SocialShareService.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// Codes of the confirmation after which the order is dropped.
constexpr long kTPHDroppedOrderCodes[] = {5, 13, 53, 56, 67};

// "stopRecharge" without a payload: every waiting screen ends its wait.
void postStopRechargeWithoutPayload() {
  foundation::NotificationCenter::defaultCenter().post(AppStoreHelper::kStopRechargeNotification, nullptr);
}

// The pointer lives on the heap and is not deleted, so no destructor runs for it at process exit,
// when other statics may already be gone.
std::shared_ptr<ThirdPayHelper>& thirdPayHelperSlot() {
  static auto* slot = new std::shared_ptr<ThirdPayHelper>();
  return *slot;
}

// The order's value of key, or null when the order has none (left out of a request).
Value orderField(const Value& order, const char* key) {
  const Value* found = foundation::find(order, key);
  return found ? *found : Value();
}

// The order's row in the database of unconfirmed payments.
void deleteOrderRow(const Value& order) {
  DataBase::sharedDataBase().delThirdRechargeidWithUserid(foundation::stringValue(order, "userid"),
                                                          foundation::stringValue(order, "pay_type"),
                                                          foundation::stringValue(order, "order"));
}

}  // namespace

std::shared_ptr<ThirdPayHelper> ThirdPayHelper::shareInstance() {
  auto& slot = thirdPayHelperSlot();
  if (!slot) slot.reset(new ThirdPayHelper());
  return slot;
}

// Empties the slot, so the next shareInstance call creates a helper without an order.
void ThirdPayHelper::resetForTesting() { thirdPayHelperSlot().reset(); }

std::shared_ptr<ThirdPayHelper> ThirdPayHelper::startWXParam(const Value& data, const std::string& noticeString) {
  auto helper = shareInstance();
  helper->_noticeString = noticeString;
  const Value& extra = foundation::dictValue(data, "extra");
  sdk::WeChatPayRequest request;
  request.partnerId = foundation::stringValue(extra, "partnerid");
  request.prepayId = foundation::stringValue(extra, "prepayid");
  request.package = foundation::stringValue(extra, "package");
  request.nonceStr = foundation::stringValue(extra, "noncestr");
  // strtoul gives 0 for text that does not start with a number; the result is then narrowed to the
  // 32 bits of the request field.
  request.timeStamp = static_cast<std::uint32_t>(std::strtoul(foundation::stringValue(extra, "timestamp").c_str(), nullptr, 10));
  request.sign = foundation::stringValue(extra, "sign");
  request.notifyURL = foundation::stringValue(extra, "notify_url");
  auto& weChat = sdk::WeChatPay::shared();
  // Registers the app with WeChat only while no app id is set, so later payments skip this step.
  if (weChat.appId().empty()) weChat.registerApp(AppShellSettings::shared().weChatApp().appKey);
  // The order must be current before the request goes out, since a failed response cancels
  // whatever order is current at that moment.
  helper->startOrder(data, kWeChatPlatform, noticeString);
  weChat.sendReq(request);
  return helper;
}

std::shared_ptr<ThirdPayHelper> ThirdPayHelper::startAliPayParam(const Value& data, const std::string& noticeString) {
  auto helper = shareInstance();
  helper->_noticeString = noticeString;
  const std::string orderString = foundation::stringValue(foundation::dictValue(data, "extra"), "extra");
  helper->startOrder(data, kAlipayPlatform, noticeString);
  // The payment callback holds the helper weakly, so a pending payment does not keep alive an
  // instance that resetForTesting has dropped.
  std::weak_ptr<ThirdPayHelper> weak = helper;
  sdk::Alipay::shared().payOrder(orderString, kAppScheme, [weak](const Value& resultDic) {
    if (auto alive = weak.lock()) alive->handleZhifubaoCallBack(resultDic);
  });
  return helper;
}

void ThirdPayHelper::startOrder(const Value& data, const std::string& platform, const std::string& noticeString) {
  _noticeString = noticeString;
  DataBase::sharedDataBase().addThirdRechargeidWithUserid(foundation::stringValue(data, "userid"),
                                                          foundation::stringValue(data, "order"), platform,
                                                          foundation::stringValue(data, "preid"));
  // Replaces any earlier current order in memory; this method leaves the earlier order's database
  // row alone.
  _currentOrder = data;
}

// Sends the confirmation and returns before the answer arrives. True therefore means that there
// was an order to ask about, not that it was paid.
bool ThirdPayHelper::didHasUnCompeleteOrderIfHasShallToRequestWheatherCompelte(const std::function<void(bool)>&) {
  if (!_currentOrder) return false;
  // A copy, because the current order may be replaced or dropped before the reply comes; the reply
  // has to be matched with the order it was asked for.
  const Value order = *_currentOrder;
  MHXfrNetworkAPI::completeRecharge_userid(
      orderField(order, "userid"), orderField(order, "preid"), orderField(order, "order"), Value(""), Value(""),
      orderField(order, "pay_type"), Value("0"), Value("0"), {},
      foundation::guard(weak_from_this(), [this, order](Value& reply) { confirmAnswered(reply, order); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          // A network error says nothing about the payment, so the order and its
                          // row are kept for another confirmation.
                          KPRechargeSuccessView::showResult(false, {}, _noticeString);
                          postStopRechargeWithoutPayload();
                        }),
      true);
  return true;
}

// Sorts the answer into three cases. Code 0 forgets the order and shows success with the new
// balance. A code from the list, such as 13, forgets it and shows a failure. A code outside both,
// such as 7, shows a failure but keeps the order, so it can be confirmed again.
void ThirdPayHelper::confirmAnswered(const Value& reply, const Value& order) {
  ui::StatusHUD::dismiss();
  // Posted before the code is examined, so the waiting screens are told to stop whatever the
  // answer says.
  postStopRechargeWithoutPayload();
  const long code = foundation::integerValue(reply, "code");
  if (MHXfrReply::isCodeZero(reply)) {
    forgetOrder(order);
    const std::string balance = foundation::stringValue(foundation::dictValue(reply, "data"), "cur_coin");
    KPRechargeSuccessView::showResult(true, balance, _noticeString);
    return;
  }
  if (std::find(std::begin(kTPHDroppedOrderCodes), std::end(kTPHDroppedOrderCodes), code) != std::end(kTPHDroppedOrderCodes)) {
    forgetOrder(order);
  }
  KPRechargeSuccessView::showResult(false, {}, _noticeString);
}

// Deletes the order's row, and forgets it when it is still the current one
// (a newer payment may have started since it was confirmed).
void ThirdPayHelper::forgetOrder(const Value& order) {
  deleteOrderRow(order);
  if (_currentOrder && foundation::stringValue(*_currentOrder, "order") == foundation::stringValue(order, "order")) {
    _currentOrder.reset();
  }
}

// Drops the order locally and also tells the pay server. The local part does not depend on that
// request: without a logged-in user nothing is sent, yet the row and the current order still go.
void ThirdPayHelper::cancelCurrentOrder() {
  auto helper = shareInstance();
  if (!helper->_currentOrder) return;
  const Value order = *helper->_currentOrder;
  deleteOrderRow(order);
  helper->cancelRecharge(orderField(order, "preid"), orderField(order, "order"), orderField(order, "pay_type"));
  helper->_currentOrder.reset();
}

// Drops the order like cancelCurrentOrder, but sends nothing to the pay server.
void ThirdPayHelper::deleteCurrentOrder() {
  auto helper = shareInstance();
  if (!helper->_currentOrder) return;
  const Value order = *helper->_currentOrder;
  deleteOrderRow(order);
  helper->_currentOrder.reset();
}

void ThirdPayHelper::cancelRecharge(const Value& preid, const Value& order, const Value& payType) {
  const std::string userid = UserManager::userid();
  // An id that does not read as a positive number, such as "0", counts as not logged in.
  if (foundation::intValue(Value(userid)) <= 0) return;
  // Both handlers are empty: the outcome of the cancel is ignored, and no retry follows.
  MHXfrNetworkAPI::cancelToRecharge_userid(Value(userid), preid, order, payType, Value("0"), Value("0"), {},
                                           [](Value&) {}, [](const net::NetError&) {}, false);
}

// Other statuses, success among them, leave the order in place for the server's confirmation to
// settle.
void ThirdPayHelper::handleZhifubaoCallBack(const Value& resultDic) {
  const long status = foundation::integerValue(resultDic, "resultStatus");
  if (status == sdk::Alipay::kFailed || status == sdk::Alipay::kCancelled || status == sdk::Alipay::kNetworkError) {
    cancelCurrentOrder();
  }
}

void ThirdPayHelper::onPayResponse(const sdk::WeChatPayResponse& response) {
  if (response.errCode != sdk::WeChatPay::kSuccess) cancelCurrentOrder();
}

// Passes the shared instance as the delegate, so a pay response in the link arrives at
// onPayResponse.
bool ThirdPayHelper::handleWeChatReturn(const std::string& url) {
  return sdk::WeChatPay::shared().handleOpenURL(url, *shareInstance());
}

void ThirdPayHelper::handleAlipayReturn(const std::string& url) {
  sdk::Alipay::shared().processOrderWithPaymentResult(url, [](const Value& resultDic) {
    // Looks the instance up when the result arrives, so this path does not depend on the helper
    // that started the payment.
    ThirdPayHelper::shareInstance()->handleZhifubaoCallBack(resultDic);
  });
}
