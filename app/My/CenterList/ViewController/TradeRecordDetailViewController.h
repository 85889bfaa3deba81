// "消费详情" or "充值详情": a trade record's order number, content, amount
// and time.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/Forward.h"

namespace ui {
class TableView;
}

class TradingRecordModel;
class TradingRecordDetailLabel;

class TradeRecordDetailViewController : public FatherViewController {
 public:
  static std::shared_ptr<TradeRecordDetailViewController> create();

  // 0 a consumption record, anything else a recharge.
  void setTradeRecordType(unsigned long type) { _tradeRecordType = type; }
  void setTradeRecordDetailModel(std::shared_ptr<TradingRecordModel> model) {
    _tradeRecordDetailModel = std::move(model);
  }

  void viewDidLoad() override;

 protected:
  TradeRecordDetailViewController() = default;

 private:
  unsigned long _tradeRecordType = 0;
  std::shared_ptr<TradingRecordModel> _tradeRecordDetailModel;
  std::shared_ptr<ui::TableView> _tableView;
};
