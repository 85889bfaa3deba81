// One page of a user's collection: the comics three across or the novels
// two across; a cover opens the book's detail page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PersonalBookRowCell;
class PersonalHomePageViewModel;

class PersonalCollectionGrid : public FatherViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static std::shared_ptr<PersonalCollectionGrid> create(bool novels, std::string targetID);

  bool isNovels() const { return _novels; }
  const std::vector<foundation::Value>& dataArray() const { return _dataArray; }
  std::string emptyText() const;

  void viewDidLoad() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PersonalCollectionGrid(bool novels, std::string targetID);

 private:
  std::size_t perRow() const { return _novels ? 2 : 3; }
  std::vector<foundation::Value> rowBooks(long row) const;
  void openBook(const foundation::Value& book);

  bool _novels;
  std::string _targetID;
  std::vector<foundation::Value> _dataArray;
  std::shared_ptr<PersonalHomePageViewModel> _viewModel;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<PersonalBookRowCell> _prototype;
};
