// The users who follow the logged-in user, page by page with a pull-up
// footer; a row opens that user's home page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/Fans/FansModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Acts as both data source and delegate of its own table, so the rows shown always come from
// _fansModelArr. It must be made through create(), because the callbacks and the table hold weak
// pointers that need a shared owner.
class FansListViewController : public FatherViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kNoMoreText = "没有更多了";

  static std::shared_ptr<FansListViewController> create();

  const std::vector<FansModel>& fansModelArr() const { return _fansModelArr; }
  std::shared_ptr<ui::TableView> fansListTableView() const { return _fansListTableView; }

  void viewDidLoad() override;
  // Appends the page that begins at `start`; asking twice for the same start would add its fans
  // twice.
  void requestByStart(const std::string& start);
  void refreshFooter();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  FansListViewController() = default;

 private:
  void pageFailed(const std::string& serverMessage);
  void pageReply(const foundation::Value& reply);

  std::string _userid;
  // The start of the next page, as text; empty before the first page that has a successor.
  std::string _endid;
  std::vector<FansModel> _fansModelArr;
  // Null until viewDidLoad has run.
  std::shared_ptr<ui::TableView> _fansListTableView;
};
