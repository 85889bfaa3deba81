// The novel page of the reading history: the nvLocalBookHistory rows (no
// user column: every user sees them), newest first.
#pragma once

#include <memory>
#include <vector>

#include "app/BookCase/HistoryPageController.h"

class NVCaseModel;

class NovelHistoryViewController : public HistoryPageController {
 public:
  static std::shared_ptr<NovelHistoryViewController> create();

  const std::vector<std::shared_ptr<NVCaseModel>>& dataArray() const { return _dataArray; }
  void loadHistoryData() override;
  std::size_t rowCount() const override { return _dataArray.size(); }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // The catalogue with the novel reader over it, at the stored position.
  void didContinueReadingBtnClick(const std::string& bookID) override;

 protected:
  NovelHistoryViewController() = default;
  unsigned editStateAt(std::size_t row) const override;
  void setEditStateAt(std::size_t row, unsigned state) override;
  void didSelectWithPushVC(std::size_t row) override;
  void deleteDataSource(const std::vector<std::size_t>& rows, bool all) override;

 private:
  std::vector<std::shared_ptr<NVCaseModel>> _dataArray;
};
