/*
 * Gives the shared record list its consumption settings and the text for having no records;
 * everything else is inherited.
 */
#include "app/My/CenterList/ViewController/ConsumeTableViewController.h"

std::shared_ptr<ConsumeTableViewController> ConsumeTableViewController::create() {
  return std::shared_ptr<ConsumeTableViewController>(new ConsumeTableViewController());
}

ConsumeTableViewController::ConsumeTableViewController() : TradingRecordListViewController({"0", "你还没有消费记录哦", 0}) {}
