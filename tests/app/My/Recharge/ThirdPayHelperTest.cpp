// Recharging through the pay apps as a user does it: choosing a pay app for
// the amount, paying (or not) in the pay app stand-in, coming back to the
// app with its return link, and the pay server's confirmation.
#include <gtest/gtest.h>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/Recharge/ExtraPurchaseViewController.h"
#include "app/My/Recharge/ThirdPayHelper.h"
#include "app/Shared/Wallet/KPRechargeSuccessView.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/Alipay.h"
#include "platform/sdk/PayAppTrip.h"
#include "platform/sdk/WeChatPay.h"
#include "platform/ui/Application.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

// Both pay apps and ThirdPayHelper keep their state in objects shared by the whole process: the
// current order, the requests seen and the next scripted result. The fixture therefore clears all
// three before and after each test, so that an order left unpaid in one test can't be confirmed in
// the next.
class ThirdPayHelperTest : public WalletFixture {
 protected:
  ThirdPayHelperTest() {
    ThirdPayHelper::resetForTesting();
    sdk::Alipay::resetForTesting();
    sdk::WeChatPay::resetForTesting();
  }
  ~ThirdPayHelperTest() override {
    ThirdPayHelper::resetForTesting();
    sdk::Alipay::resetForTesting();
    sdk::WeChatPay::resetForTesting();
  }

  // The amount is in fen, as a string: "600" is 6 yuan. The screen is pushed without animation and
  // settled, so its rows can be tapped as soon as this returns.
  std::shared_ptr<ExtraPurchaseViewController> openChoice(const std::string& amount) {
    auto choice = ExtraPurchaseViewController::create();
    choice->setRechargeAmount(amount);
    _navigation->pushViewController(choice, false);
    settle();
    return choice;
  }
  // Taps a pay app's row and waits for the trip there and back.
  void payWith(const std::string& payType) {
    // The result card of an earlier payment goes first.
    advance(KPRechargeSuccessView::kShowSeconds + 0.5);
    // A failed ASSERT here leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(ui::testing::tap(find("extraPurchase" + payType)));
    // The order of the waits matters. The first lets prepare_buy answer, which has to happen
    // before the pay app opens; without it isAway() would still be false and the next wait would
    // end before the trip began. The last one covers the buy_end or buy_cancel sent on return.
    waitForRequests();
    waitUntil([] { return !sdk::PayAppTrip::isAway(); });
    waitForRequests();
  }
  bool hasOrder() const { return ThirdPayHelper::shareInstance()->currentOrder().has_value(); }
};

TEST_F(ThirdPayHelperTest, PayingWithAlipayCreditsTheCoinsOnReturn) {
  logIn("101");
  openChoice("600");
  EXPECT_TRUE(shows("充值支付"));
  EXPECT_TRUE(shows("支付宝"));
  EXPECT_TRUE(shows("微信"));
  EXPECT_TRUE(shows("订单如有疑问，请联系客服"));
  payWith(ThirdPayHelper::kAlipayPlatform);
  ASSERT_EQ(sdk::Alipay::shared().orders().size(), 1u);
  EXPECT_EQ(_server->lastCall("prepare_buy").parameter("pay_type"), "1");
  EXPECT_EQ(_server->lastCall("prepare_buy").parameter("buy_count"), "600");
  // Back in the foreground the order is confirmed and credited once.
  EXPECT_EQ(_server->lastCall("buy_end").parameter("pay_type"), "1");
  // Reader 101 starts with 100 coins and 600 fen buy 600, so one credit gives 700; a second would
  // show as 1300.
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_FALSE(hasOrder());
  EXPECT_TRUE(shows("充值成功"));
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
  EXPECT_TRUE(_server->calls("buy_cancel").empty());
  // A later return to the foreground asks nothing.
  const std::size_t confirmations = _server->calls("buy_end").size();
  // With no order held the check returns false and sends nothing, which the unchanged buy_end
  // count below confirms.
  EXPECT_FALSE(ThirdPayHelper::shareInstance()->didHasUnCompeleteOrderIfHasShallToRequestWheatherCompelte({}));
  ui::Application::shared()->enterBackground();
  ui::Application::shared()->enterForeground();
  drain();
  EXPECT_EQ(_server->calls("buy_end").size(), confirmations);
}

TEST_F(ThirdPayHelperTest, AlipayResultsThatCancelTheOrder) {
  logIn("101");
  struct Case {
    int status;
    bool cancelled;
  };
  // Only kProcessing keeps the order, because that payment may still go through. The other three
  // results end it and send one buy_cancel.
  for (const Case& c : {Case{sdk::Alipay::kProcessing, false}, Case{sdk::Alipay::kFailed, true},
                        Case{sdk::Alipay::kCancelled, true}, Case{sdk::Alipay::kNetworkError, true}}) {
    // The kProcessing round leaves its order behind. Dropping it here makes hasOrder() speak for
    // the current round alone.
    ThirdPayHelper::deleteCurrentOrder();
    // The server's log runs on through all rounds, so each round compares with the count it
    // started from.
    const std::size_t cancels = _server->calls("buy_cancel").size();
    sdk::Alipay::shared().setNextResultStatus(c.status);
    openChoice("600");
    payWith(ThirdPayHelper::kAlipayPlatform);
    EXPECT_EQ(coinsOf("101"), 100) << c.status;
    EXPECT_EQ(_server->calls("buy_cancel").size(), cancels + (c.cancelled ? 1 : 0)) << c.status;
    EXPECT_EQ(hasOrder(), !c.cancelled) << c.status;
    EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled()) << c.status;
    _navigation->popToRootViewController(false);
  }
}

TEST_F(ThirdPayHelperTest, AnUnpaidOrderIsConfirmedAgainAtTheNextReturn) {
  logIn("101");
  sdk::Alipay::shared().setNextResultStatus(sdk::Alipay::kProcessing);
  openChoice("3000");
  payWith(ThirdPayHelper::kAlipayPlatform);
  ASSERT_TRUE(hasOrder());
  EXPECT_TRUE(shows("充值失败"));
  // The order id has to be read now: once the order is credited, currentOrder() is empty.
  const std::string order = foundation::stringValue(*ThirdPayHelper::shareInstance()->currentOrder(), "order");
  // The payment goes through later; the next return to the app credits it.
  ASSERT_TRUE(_server->context().chapterShop().markPayAppPaid(order));
  // Going to the background and back stands for the user's next return to the app, which asks
  // about the held order again. 100 coins plus 3000 make the 3100 expected below.
  ui::Application::shared()->enterBackground();
  ui::Application::shared()->enterForeground();
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 3100);
  EXPECT_FALSE(hasOrder());
}

TEST_F(ThirdPayHelperTest, WeChatPayCreditsOrCancels) {
  logIn("103");
  openChoice("600");
  payWith(ThirdPayHelper::kWeChatPlatform);
  ASSERT_EQ(sdk::WeChatPay::shared().requests().size(), 1u);
  EXPECT_EQ(sdk::WeChatPay::shared().requests().front().package, "Sign=WXPay");
  // At one coin per fen, reader 103 goes from 300 to 900 here. The cancelled payment further down
  // must leave the 900 as they are.
  EXPECT_EQ(coinsOf("103"), 900);
  EXPECT_FALSE(hasOrder());

  _navigation->popToRootViewController(false);
  sdk::WeChatPay::shared().setNextResult(sdk::WeChatPay::kUserCancel);
  openChoice("600");
  payWith(ThirdPayHelper::kWeChatPlatform);
  EXPECT_EQ(coinsOf("103"), 900);
  // The count covers both payments of this test, so it also shows that the successful one sent no
  // cancel.
  EXPECT_EQ(_server->calls("buy_cancel").size(), 1u);
  EXPECT_EQ(_server->lastCall("buy_cancel").parameter("pay_type"), "2");
  EXPECT_FALSE(hasOrder());
}

TEST_F(ThirdPayHelperTest, ConfirmationCodesThatDropTheOrder) {
  logIn("101");
  // Code "7" is the counterexample: the confirmation fails and the failure card shows as for the
  // others, but the order stays for a later try. The other five codes drop it.
  for (const char* code : {"5", "13", "53", "56", "67", "7"}) {
    ThirdPayHelper::deleteCurrentOrder();
    // The setting makes the server answer buy_end with this code, although the payment in the pay
    // app itself succeeds.
    _server->context().setSetting("buy_end.code", code);
    openChoice("600");
    payWith(ThirdPayHelper::kAlipayPlatform);
    EXPECT_EQ(hasOrder(), std::string(code) == "7") << code;
    EXPECT_TRUE(shows("充值失败")) << code;
    _navigation->popToRootViewController(false);
  }
}

TEST_F(ThirdPayHelperTest, ALoggedOutCancelForgetsTheOrderWithoutAsking) {
  // The payment is started directly, without logging in or opening the choice screen, so an order
  // is held while nobody is logged in. Cancelling must then clear it locally, and no buy_cancel
  // may go out even after the main loop has been drained.
  ThirdPayHelper::startAliPayParam(
      Value{{"userid", "101"}, {"order", "O1"}, {"preid", "P1"}, {"pay_type", "1"}, {"extra", {{"extra", ""}}}}, "");
  ASSERT_TRUE(hasOrder());
  ThirdPayHelper::cancelCurrentOrder();
  drain();
  EXPECT_FALSE(hasOrder());
  EXPECT_TRUE(_server->calls("buy_cancel").empty());
}

TEST_F(ThirdPayHelperTest, TheReturnLinksOfBothPayApps) {
  const std::string weChat = sdk::WeChatPay::returnLink("wx0a1b2c3d4e5f6a7b", -2);
  EXPECT_EQ(weChat, "wx0a1b2c3d4e5f6a7b://pay/?returnKey=&ret=-2");
  Value result;
  // This is a round trip: the status 6001 is written into the link and read back as the string
  // "6001". The callback has run by the time the call returns, since result is checked straight
  // after.
  sdk::Alipay::shared().processOrderWithPaymentResult(sdk::Alipay::returnLink(ThirdPayHelper::kAppScheme, 6001),
                                                      [&](const Value& dic) { result = dic; });
  EXPECT_EQ(foundation::stringValue(result, "resultStatus"), "6001");
  EXPECT_TRUE(sdk::Alipay::returnLink("brimel.varnex", 9000).starts_with("brimel.varnex://safepay/?"));
}

TEST(ExtraPurchaseAmountTest, TheAmountIsShownInYuanWithItsSignInRed) {
  struct Case {
    const char* fen;
    const char* line;
    std::size_t red;
  };
  // The red part runs from the sign to the last digit: "¥ 6" is three units (sign, space, digit)
  // and "¥ 198" is five. The fen are divided by 100 for display, so "19800" reads 198.
  for (const Case& c : {Case{"600", "需支付  ¥ 6，请选择支付方式：", 3}, Case{"19800", "需支付  ¥ 198，请选择支付方式：", 5}}) {
    const auto text = ExtraPurchaseViewController::amountLine(c.fen);
    EXPECT_EQ(text.string(), c.line);
    // find() gives a byte offset, but attributes are indexed in UTF-16 units. Before the sign
    // stand three Chinese characters and two spaces: 11 bytes in UTF-8, but index 5 in UTF-16.
    const std::size_t sign = foundation::text::utf16Index(c.line, std::string(c.line).find("¥"));
    const auto red = UIColorUtilitys::changeColorToRGB("ff2a1f");
    for (std::size_t i = 0; i < c.red; ++i) EXPECT_EQ(text.attributesAt(sign + i).foregroundColor, red) << c.fen;
    // The unit just after the amount is the comma, which must have another colour; this catches a
    // red range that is too long.
    EXPECT_NE(text.attributesAt(sign + c.red).foregroundColor, red) << c.fen;
  }
}

}  // namespace
