// One list of the trade records (consumption or recharge), grouped by month,
// newest first: the first page when the list first shows, newer records on
// a pull down, older pages on a pull up or on their own as the user nears
// the end. A row opens the record's detail page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/My/CenterList/ViewController/TradingRecordSections.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class TradingRecordListViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  // What makes the consumption and the recharge list differ.
  struct Kind {
    const char* isType;     // "0" consumption, "1" recharge
    const char* emptyText;  // shown when the list holds nothing
    unsigned long detailType;
  };

  static constexpr int kRowsBeforeEnd = 7;
  static constexpr std::size_t kMinRowsForAutoLoad = 8;

  void viewDidLoad() override;

  void loadOriginalData();
  void loadNewData();
  void loadMoreData();

  const TradingRecordSections& sections() const { return _sections; }
  const std::shared_ptr<ui::TableView>& tableView() const { return _tableView; }
  const Kind& kind() const { return _kind; }

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit TradingRecordListViewController(Kind kind) : _kind(kind) {}

 private:
  enum class Page { first, newer, more };
  void request(Page page, const std::string& start);
  void pageArrived(Page page, const foundation::Value& reply);
  void pageFailed(Page page);
  void checkEmpty();
  void showFailureTip();
  void stopHeader();
  void stopFooter();

  Kind _kind;
  std::string _userid;
  std::optional<std::string> _endid;
  bool _ifLoadMore = false;
  bool _noMoreData = false;
  // An older page is on its way: a footer pulled meanwhile waits for it.
  bool _moreInFlight = false;
  TradingRecordSections _sections;
  std::shared_ptr<ui::TableView> _tableView;
};
