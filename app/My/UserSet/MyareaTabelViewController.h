// The region picker's first level: the provinces of the region list (from
// the cache file, else from the server). A province opens its cities on the
// second level (MyareaSecondTableViewController), whose save closes both
// and lets the opener refresh through refBlock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MyareaTabelViewController : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static std::shared_ptr<MyareaTabelViewController> create();

  void setRefBlock(std::function<void()> block) { _refBlock = std::move(block); }

  // The whole region list, the provinces and each province's cities.
  const foundation::Value& dataSource() const { return _dataSource; }
  const foundation::Value& provinceArray() const { return _provinceArray; }
  const std::map<std::string, foundation::Value>& townDic() const { return _townDic; }

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MyareaTabelViewController() = default;

 private:
  void loadRegions();
  void takeRegions(foundation::Value regions);
  void buildTable();

  foundation::Value _dataSource = foundation::Value::array();
  foundation::Value _provinceArray = foundation::Value::array();
  std::map<std::string, foundation::Value> _townDic;
  std::string _myuserid;
  std::function<void()> _refBlock;
  std::shared_ptr<ui::TableView> _tableView;
};
