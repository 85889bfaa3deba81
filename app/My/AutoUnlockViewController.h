// "自动解锁": the comics for which the logged-in user has auto-unlock on,
// with the discount each enjoys. Switching a row off asks first and then
// switches the comic's setting off on the server; nothing here switches a
// setting on. Shows the first page of the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Utility/PageInFlight.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class AutoUnlockChapterModel;

class AutoUnlockViewController : public FatherViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static std::shared_ptr<AutoUnlockViewController> create();

  void viewDidLoad() override;

  void requestByStart(const std::string& start);
  // The page after those shown, from endid, unless the last one came.
  void requestNextPage();
  void requestById(const std::string& cid);
  void mySwitchClicked(ui::Control& sender);

  const std::vector<std::shared_ptr<AutoUnlockChapterModel>>& autoUnlockChapterData() const {
    return _autoUnlockChapterData;
  }
  long long endid() const { return _endid; }

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;

 protected:
  AutoUnlockViewController() = default;

 private:
  const std::shared_ptr<ui::TableView>& tableView();
  void listArrived(const foundation::Value& reply);
  void listFailed(const std::string& serverMessage, bool firstPage);
  void switchedOff(const std::string& cid, const foundation::Value& reply);
  void showEmptyTip();
  std::string requestURL(const char* action) const;

  std::string _userid;
  long long _endid = 0;
  bool _lastPageCame = false;
  PageInFlight _nextPage;
  std::vector<std::shared_ptr<AutoUnlockChapterModel>> _autoUnlockChapterData;
  std::shared_ptr<ui::TableView> _tableView;
};
