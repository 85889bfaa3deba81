// A list page of a class screen: the books of one tag (label_id) in one
// order ("type": "1" popularity, "0" update, "2" finished). A pull-down asks
// the first page again (its rows replace the list when it has any); a
// pull-up asks the next from the kept "end", and a kept "end" of 0 (or none)
// shows "没有更多了" without asking. The comic and novel pages differ in
// their request, their row and what a tap opens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ClassficationRecord;

class ClassListPageController : public FatherViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  using Reply = std::function<void(const foundation::Value& reply)>;
  using Failure = std::function<void()>;

  const std::string& label_id() const { return _label_id; }
  void setLabel_id(std::string label_id) { _label_id = std::move(label_id); }
  const std::string& type() const { return _type; }
  bool isGxClass() const { return _type == "0"; }
  const foundation::Value& end() const { return _end; }
  const std::vector<std::shared_ptr<ClassficationRecord>>& dataArray() const { return _dataArray; }
  const std::shared_ptr<ui::TableView>& tableView() const { return _tableView; }

  void viewDidLoad() override;
  void requestData();
  void requestMoreData();
  // The footer after a page: the list's end when "end" says so, else ready for more.
  void showEndOrMore();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit ClassListPageController(std::string type) : _type(std::move(type)) {}

  virtual void sendRequest(const std::string& start, Reply reply, Failure failure) = 0;
  virtual std::shared_ptr<ClassficationRecord> recordOf(const foundation::Value& item) const = 0;
  virtual std::shared_ptr<ui::TableViewCell> makeCell() const = 0;
  virtual double rowHeight() const = 0;
  virtual void open(const ClassficationRecord& record) = 0;

 private:
  void firstPageArrived(const foundation::Value& reply);
  void firstPageFailed(const std::string& serverMessage);
  void nextPageFailed(const std::string& serverMessage);
  void nextPageArrived(const foundation::Value& reply);

  const std::string _type;
  std::string _label_id;
  foundation::Value _end;
  std::vector<std::shared_ptr<ClassficationRecord>> _dataArray;
  std::shared_ptr<ui::TableView> _tableView;
};
