// The other novels of a novel's author: the first page handed over by the
// detail page, then further pages from the novel API on each pull-up; a tap
// opens the work's detail page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVListModel;
namespace ui {
class TableView;
}

class NVSameAuthorWorksViewController : public FatherViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  static std::shared_ptr<NVSameAuthorWorksViewController> create();

  // Set by the opener: the novel (whose author is meant, and which the list
  // leaves out), the work records of the first page and that page's "end".
  std::string bookId;
  std::vector<foundation::Value> dataArr;
  std::string firstEnd;

  const std::vector<std::shared_ptr<NVListModel>>& dataArray() const { return _dataArray; }
  // Where the next pull-up starts.
  const std::string& nextEnd() const { return _nextEnd; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }

  // Asks for the page from end.
  void toRequestMoreDataWithEnd(const std::string& end);

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVSameAuthorWorksViewController() = default;

 private:
  void handleReply(const foundation::Value& reply);
  void updateSeparators();

  std::vector<std::shared_ptr<NVListModel>> _dataArray;
  std::string _nextEnd;
  std::weak_ptr<ui::TableView> _tableView;
};
