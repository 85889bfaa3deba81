// The recharge records of the trade records ("充值").
#pragma once

#include <memory>

#include "app/My/CenterList/ViewController/TradingRecordListViewController.h"

class ChargeTableViewController : public TradingRecordListViewController {
 public:
  static std::shared_ptr<ChargeTableViewController> create();

 protected:
  ChargeTableViewController();
};
