// The rewards given to one book, in the server's order: who gave which prop,
// how many and when; pulled down to reload, pulled up for the next page.
// book_type "0" a comic, "1" a novel. A page whose "end" is 0 is the last:
// its records are kept and paging stops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class AwardListModel;

class KPAwardListViewController : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static std::shared_ptr<KPAwardListViewController> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& book_type() const { return _book_type; }
  void setBook_type(std::string book_type) { _book_type = std::move(book_type); }
  const std::vector<std::shared_ptr<AwardListModel>>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;
  void downloadData();
  void downloadDataMore();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPAwardListViewController() = default;

 private:
  void requestPage(const std::string& start, bool more);
  void pageArrived(const foundation::Value& reply, bool more);
  // A page failed: with no rows the failure shows, else the rows stay and a
  // later page offers the retry at the list's end.
  void pageFailed(const std::string& serverMessage, bool more);
  void ensureTable();

  std::string _bookid;
  std::string _book_type;
  std::string _end;
  bool _noMore = false;
  std::vector<std::shared_ptr<AwardListModel>> _dataArray;
  std::shared_ptr<ui::TableView> _listTableView;
};
