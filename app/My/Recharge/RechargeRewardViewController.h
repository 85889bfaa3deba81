// The coin recharge screen: the balance, six coin packs from the server, the
// amount to pay for the chosen pack and the pay button, which prepares an
// order with the pay server and buys the pack through AppStoreHelper. The
// screen waits, blocking touches, until "stopRecharge" ends the purchase.
// The success handler (from the props sheet) is told whether coins came.
// When the packs cannot be had, the network-error picture (with the
// server's message, if any) covers the screen; a tap asks again. A balance
// or notice that cannot be had says so in its place, and a tap there asks
// again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

class RechargeCollectionViewCell;
class RechargeCollectionViewModel;
class RechargeHeaderView;
namespace ui {
class ScrollView;
}

class RechargeRewardViewController : public FatherViewController, public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<RechargeRewardViewController> create();
  static std::shared_ptr<RechargeRewardViewController> initWithSuccessHandler(
      std::function<void(bool recharged)> successHandler);

  long coinCount() const { return _coinCount; }
  // The balance shown until the balance reply arrives.
  void setCoinCount(long coinCount) { _coinCount = coinCount; }

  const std::vector<std::shared_ptr<RechargeCollectionViewModel>>& dataArray() const { return _dataArray; }
  const std::string& noticeString() const { return _noticeString; }
  bool isWaiting() const { return _waiting; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void doBack() override;

  // The pay-app entries: the pay-app choice for the chosen pack, and an
  // Alipay payment of it started at once. No control of the screen calls them.
  void extraPurchase();
  void testZhifubao();

  // The end of a purchase ("stopRecharge").
  void StopRecharge(const foundation::Notification& notification);

  // KPNetErrorRefreshing
  void netErrorRefreshRequest() override;

 protected:
  RechargeRewardViewController() = default;

 private:
  void requestBalance();
  void requestGoods();
  void requestOrderNotice();
  // The notice came (none) or failed (the server's words, maybe none).
  void noticeArrived(std::optional<std::string> failure);
  void balanceFailed(const std::string& serverMessage);
  void showBalanceFailure();
  void askAgainForFailures();
  void goodsArrived(const foundation::Value& goods);
  void goodsFailed(const std::string& serverMessage);
  void buildPage();
  void buildFinePrint(double top);
  void selectGoods(std::size_t index);
  void refreshSubmitButton();
  void submitBtnClick();
  void startPurchase();
  void endWaiting();
  void accountListBtnClick();
  // A refused order: the bind-phone screen for its code, else the words.
  void refused(const foundation::Value& reply);
  void pushBindPhone();
  void hideBindPhoneStripIfBound();
  static bool phoneCountsAsBound();
  std::shared_ptr<RechargeCollectionViewModel> selectedGoods() const;

  long _coinCount = 0;
  std::vector<std::shared_ptr<RechargeCollectionViewModel>> _dataArray;
  std::string _noticeString;
  std::function<void(bool)> _successHandler;
  bool _waiting = false;
  bool _pageBuilt = false;
  bool _balanceFailed = false;
  std::optional<std::string> _noticeFailure;
  foundation::Subscription _stopRechargeObservation;
  std::weak_ptr<ui::ScrollView> _basicScrollView;
  std::weak_ptr<RechargeHeaderView> _headerView;
  std::weak_ptr<ui::View> _bindPhoneView;
  std::weak_ptr<ui::View> _rechargeCollectionView;
  std::vector<std::weak_ptr<RechargeCollectionViewCell>> _cells;
  std::weak_ptr<ui::Label> _resultLabel;
  std::weak_ptr<ui::Button> _submitBtn;
  std::weak_ptr<ui::View> _finePrint;
};
