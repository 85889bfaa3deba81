// The region picker: the provinces, then a province's cities on a second
// level (MyareaSecondTableViewController); a city is saved on the server,
// both levels close and the opener refreshes through refBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MyareaTabelViewController : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static std::shared_ptr<MyareaTabelViewController> create();

  // The list of one level: the provinces (parent empty) or a province's cities.
  void setLevel(foundation::Value regions, foundation::Value parentDic);
  void setRefBlock(std::function<void()> block) { _refBlock = std::move(block); }

  const foundation::Value& dataSource() const { return _dataSource; }

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MyareaTabelViewController() = default;

 private:
  bool isCityLevel() const { return !_parentDic.is_null(); }
  void buildTable();
  void loadRegions();
  void saveCity(const foundation::Value& city);
  void saveReply(const foundation::Value& reply);

  foundation::Value _allRegions = foundation::Value::array();
  foundation::Value _dataSource = foundation::Value::array();
  foundation::Value _parentDic;
  std::string _myuserid;
  std::function<void()> _refBlock;
  std::shared_ptr<ui::TableView> _tableView;
};
