/*
 * Lays out one trade record as four fixed caption and value rows inside a table view. The rows are
 * added as plain subviews, so the table gets no data source here. The record and its type must be
 * set before the view loads, because viewDidLoad reads them once and no later setter call redraws
 * the rows.
 */
#include "app/My/CenterList/ViewController/TradeRecordDetailViewController.h"

#include "app/My/CenterList/ViewController/TradingRecordDetailLabel.h"
#include "app/My/CenterList/ViewController/TradingRecordModel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

std::shared_ptr<TradeRecordDetailViewController> TradeRecordDetailViewController::create() {
  return std::shared_ptr<TradeRecordDetailViewController>(new TradeRecordDetailViewController());
}

void TradeRecordDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(_tradeRecordType != 0 ? "充值详情" : "消费详情");
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64});
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setContentInset({0, 0, 64, 0});
  _tableView->setTableFooterView(ui::View::create());
  view()->addSubview(_tableView);
  // Without a record the page still shows its four captions; the values are empty and the amount
  // is just "金币".
  const TradingRecordModel empty;
  const TradingRecordModel& record = _tradeRecordDetailModel ? *_tradeRecordDetailModel : empty;
  struct Row {
    double y;
    const char* caption;
    std::string value;
  };
  // Each y is the one before plus the row height of 50, so the rows touch: 5 to 55, 55 to 105,
  // down to 205.
  const Row rows[] = {{5, "订单号", record.order_sn},
                      {55, "内容", record.title},
                      {105, "金额", record.coin + "金币"},
                      {155, "时间", record.committime}};
  for (const Row& row : rows) {
    auto line = TradingRecordDetailLabel::create({0, row.y, screen.width(), 50});
    line->setTexts(row.caption, row.value);
    _tableView->addSubview(line);
  }
}
