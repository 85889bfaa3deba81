// The consumption records of the trade records ("消费").
#pragma once

#include <memory>

#include "app/My/CenterList/ViewController/TradingRecordListViewController.h"

class ConsumeTableViewController : public TradingRecordListViewController {
 public:
  static std::shared_ptr<ConsumeTableViewController> create();

 protected:
  ConsumeTableViewController();
};
