// The page of one plaza star: the star's works as work rows with paging, a
// search of the star's works and a follow button. Without a star it lists
// works under the title "全部大神".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaFollowButton;
class PlazaTableCellFrame;

// Has to be owned by a shared_ptr, as its callbacks are tied to it through weak_from_this; create
// is the way to get one.
class PlazaStarDetailController : public FatherViewController,
                                  public KPNetErrorRefreshing,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static std::shared_ptr<PlazaStarDetailController> create();

  const std::optional<std::string>& dashen_id() const { return _dashen_id; }
  // Reaches the follow button only when called before viewDidLoad; the page requests read the id
  // each time they are sent.
  void setDashen_id(std::string id) { _dashen_id = std::move(id); }
  const std::optional<std::string>& dashen_name() const { return _dashen_name; }
  // Read at each appearance; a name set while the page is showing waits for the next one.
  void setDashen_name(std::string name) { _dashen_name = std::move(name); }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void netErrorRefreshRequest() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PlazaStarDetailController();

 private:
  void createTablelView();
  // Replaces the rows, while the method below appends to them.
  void downloadDashenWorksData();
  void downLoadDashenWorksMoreData();
  std::vector<std::shared_ptr<PlazaTableCellFrame>> rowsOf(const foundation::Value& data) const;

  std::optional<std::string> _dashen_id;
  std::optional<std::string> _dashen_name;
  // One frame per row, in table order.
  std::vector<std::shared_ptr<PlazaTableCellFrame>> _dataArray;
  // Cursor for the next page: the end value of the last page read, left alone when a further page
  // turns out to be the last.
  std::string _end;
  // Handed to starWorks with each page; empty until the CDN list arrives.
  foundation::Value _cdnArray = foundation::Value::array();
  std::shared_ptr<ui::TableView> _tableView;
  // Set in create, not in the constructor, so the other methods use it without a null check.
  std::shared_ptr<PlazaFollowButton> _follow;
};
