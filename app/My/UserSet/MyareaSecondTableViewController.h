// The region picker's second level: the cities of one province. A tap
// saves the province and city on the server, pops back to the personal
// information screen and runs refBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Serves as data source and delegate of its own table and carries what the caller hands over: the
// province, its cities and a block to run after the reply. Set parentDic and dataSource before the
// view loads, because the title is read at that point and the setters don't reload the table.
// Entries of both are read by their class_id and class_name keys. A dataSource left unset is an
// empty array and gives a table without rows. Instances come from create(), as the constructor is
// protected and the guarded callbacks need a shared owner.
class MyareaSecondTableViewController : public FatherViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  static std::shared_ptr<MyareaSecondTableViewController> create();

  const foundation::Value& parentDic() const { return _parentDic; }
  void setParentDic(foundation::Value province) { _parentDic = std::move(province); }
  const foundation::Value& dataSource() const { return _dataSource; }
  void setDataSource(foundation::Value cities) { _dataSource = std::move(cities); }
  void setRefBlock(std::function<void()> block) { _refBlock = std::move(block); }

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MyareaSecondTableViewController() = default;

 private:
  void saveCity(const foundation::Value& city);
  void saveReply(const foundation::Value& reply);

  foundation::Value _parentDic = foundation::Value::object();
  foundation::Value _dataSource = foundation::Value::array();
  std::string _myuserid;
  std::function<void()> _refBlock;
  std::shared_ptr<ui::TableView> _tableView;
};
