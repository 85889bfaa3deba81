// The bill of the logged-in user: the point bill ("Zibb坷垃账单") or the
// coin bill ("Zibb币账单"), newest first, extended page by page by pulling
// up. A page whose "end" is 0 is the last: its records are kept and the
// footer shows that nothing more follows. When the first page cannot be
// had, the network-error picture (with the server's message, if any) covers
// the screen; a tap asks again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PointModel;
class TokenBillModel;

class ZibbKeLaBillViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<ZibbKeLaBillViewController> create(bool isPoint);

  bool isPoint() const { return _isPoint; }
  std::size_t recordCount() const { return _isPoint ? _rewardModelArr.size() : _tokenBillArr.size(); }

  void viewDidLoad() override;

  void requestPointByStart(const std::string& start);
  void requestByStart(const std::string& start);
  // The pull-up action: the next page of the screen's form.
  void refreshFooter();

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // KPNetErrorRefreshing
  void netErrorRefreshRequest() override;

 protected:
  explicit ZibbKeLaBillViewController(bool isPoint) : _isPoint(isPoint) {}

 private:
  void buildTable();
  void pageArrived(foundation::Value& reply);
  void pageFailed(const std::string& serverMessage);
  void stopFooter();
  // A bill that has ended without a record shows the shared empty view,
  // not a bare "no more" footer.
  void showEmptyViewIfNoRecords();

  bool _isPoint;
  std::string _userid;
  std::string _endid;
  bool _noMore = false;
  std::vector<std::shared_ptr<TokenBillModel>> _tokenBillArr;
  std::vector<std::shared_ptr<PointModel>> _rewardModelArr;
  std::shared_ptr<ui::TableView> _tokenBillTableView;
  std::weak_ptr<ui::View> _emptyView;
};
