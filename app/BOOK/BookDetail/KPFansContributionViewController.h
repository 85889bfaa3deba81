// The fans ranking of one book: the readers by the coins they gave, best
// first, under a cover picture, and above them the user's own place when the
// server sends it. It pages with a footer pull; a row opens that reader's
// personal home page. The opener sets isStory (YES for a novel), bookid and
// titleName (the navigation title) and pushes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPTuhaoRankModel;

class KPFansContributionViewController : public FatherViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "fansCell";
  static constexpr const char* kNoMoreText = "没有更多消息了";

  static std::shared_ptr<KPFansContributionViewController> create();

  bool isStory() const { return _isStory; }
  void setIsStory(bool isStory) { _isStory = isStory; }
  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& titleName() const { return _titleName; }
  void setTitleName(std::string title) { _titleName = std::move(title); }
  const std::string& userid() const { return _userid; }
  const std::string& end() const { return _end; }
  const std::vector<std::shared_ptr<KPTuhaoRankModel>>& fansContributionModelArr() const {
    return _fansContributionModelArr;
  }
  const std::vector<std::shared_ptr<KPTuhaoRankModel>>& myContributionModelArr() const {
    return _myContributionModelArr;
  }
  const std::shared_ptr<ui::TableView>& fansContributionListTableView() const { return _tableView; }

  void viewDidLoad() override;

  void requestByStart(const std::string& start);
  void getUserID();
  void showUIHUD();
  void setUpRefresh();
  void refreshFooter();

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
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPFansContributionViewController() = default;

 private:
  bool hasOwnRecord() const { return !_myContributionModelArr.empty(); }
  void handleReply(const foundation::Value& reply, bool first);
  // A page failed: with no rows the failure shows, else the rows stay.
  void pageFailed(const std::string& serverMessage, bool first);

  bool _isStory = false;
  std::string _bookid;
  std::string _titleName;
  std::string _userid = "0";
  std::string _end;
  std::vector<std::shared_ptr<KPTuhaoRankModel>> _fansContributionModelArr;
  std::vector<std::shared_ptr<KPTuhaoRankModel>> _myContributionModelArr;
  std::shared_ptr<ui::TableView> _tableView;
};
