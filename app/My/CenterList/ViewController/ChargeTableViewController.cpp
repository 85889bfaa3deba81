/*
 * Gives the shared record list its recharge settings and the text for having no records;
 * everything else is inherited.
 */
#include "app/My/CenterList/ViewController/ChargeTableViewController.h"

std::shared_ptr<ChargeTableViewController> ChargeTableViewController::create() {
  return std::shared_ptr<ChargeTableViewController>(new ChargeTableViewController());
}

ChargeTableViewController::ChargeTableViewController() : TradingRecordListViewController({"1", "你还没有充值记录哦", 1}) {}
