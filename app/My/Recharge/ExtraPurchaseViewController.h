// "充值支付": the amount to pay and the two pay apps (Alipay, WeChat). A row
// asks the pay server to prepare an order of that amount for the app and
// hands it to ThirdPayHelper; the screen blocks touches until
// "stopRecharge" ends the payment.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ExtraPurchaseViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kDefaultNotice = "订单如有疑问，请联系客服";

  static std::shared_ptr<ExtraPurchaseViewController> create();

  // The amount in fen, sent as the buy count.
  void setRechargeAmount(std::string amount) { _rechargeAmount = std::move(amount); }
  void setNoticeStr(std::string notice) { _noticeStr = std::move(notice); }
  const std::string& noticeStr() const { return _noticeStr; }

  // "需支付  ¥ 6，请选择支付方式：" with the sign, the blank and the
  // amount's length in characters in red.
  static graphics::AttributedString amountLine(const std::string& rechargeAmount);

  void viewDidLoad() override;
  void cancelRecharge(const foundation::Value& preid, const foundation::Value& order,
                      const foundation::Value& payType);

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  ExtraPurchaseViewController() = default;

 private:
  void prepareOrder(const std::string& payType);
  void setBlocked(bool blocked);

  std::string _rechargeAmount = "0";
  std::string _noticeStr = kDefaultNotice;
  foundation::Subscription _stopRechargeObservation;
};
