// The comic home's rank page: one row per rank board of the server (its
// picture, name and the app's slogan for it). A tap opens the board: the
// coin-spending rank for "5", the potential rank for "1", else the rank
// pager. The boards are asked once when the view loads and again from the
// network-error picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class KPRankHomeController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<KPRankHomeController> create();

  // The slogan of a board id ("" for one the app does not know).
  static std::string slogan(long rank_id);

  bool scrollViewToTop() const { return _scrollViewToTop; }
  void setScrollViewToTop(bool toTop);
  std::shared_ptr<ui::TableView> tableView();
  const std::vector<foundation::Value>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;
  void downloadData();
  void netErrorRefreshRequest() override;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPRankHomeController() = default;

 private:
  void boardsArrived(const foundation::Value& reply);
  std::shared_ptr<ui::ViewController> screenForBoard(long rank_id) const;

  std::vector<foundation::Value> _dataArray;
  std::string _src_host;
  bool _scrollViewToTop = false;
  std::shared_ptr<ui::TableView> _tableView;
};
