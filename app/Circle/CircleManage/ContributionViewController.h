// The week's contribution rank "贡献排行": users by the tickets they gave,
// the user's own row (with the gap to the one above) on top, then the rank
// list, refreshed by a pull down and paged by a pull up until a page's
// "end" is "0". A tap on an avatar opens that user's home page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ContributionViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr const char* kNoMoreText = "没有更多了";

  static std::shared_ptr<ContributionViewController> create();

  void viewDidLoad() override;

  void createTableView();
  void setUpRefresh();
  void refreshHeader();
  void refreshFooter();
  void getContributionRankRequest();
  void loadMoreContributionRankRequestByEndid(const std::string& endid);

  const std::string& cdn() const { return _cdn; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const foundation::Value& myListDic() const { return _myListDic; }
  const std::vector<foundation::Value>& contributionListArr() const { return _contributionListArr; }
  bool isNoMyRank() const { return _isNoMyRank; }

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;

 protected:
  ContributionViewController() = default;

 private:
  bool refusesWhenOffline();
  void endHeader();
  void endFooter(bool noMoreData);
  void openPersonalHomePage(const std::string& userid);

  std::string _cdn;
  std::shared_ptr<ui::TableView> _tableView;
  foundation::Value _myListDic = foundation::Value::object();
  std::vector<foundation::Value> _contributionListArr;
  std::string _endid = "0";
  // No own row until a reply names one.
  bool _isNoMyRank = true;
  // A pull down starts a new list; next-page replies of an older one are dropped.
  std::uint64_t _listGeneration = 0;
};
