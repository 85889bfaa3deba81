// The comic page of the reading history: the readingHistory rows of the
// current user id (the logged-out rows are stored under "0"), newest first.
#pragma once

#include <memory>
#include <vector>

#include "app/BookCase/HistoryPageController.h"

class BookCaseItem;

class ComicHistoryViewController : public HistoryPageController {
 public:
  static std::shared_ptr<ComicHistoryViewController> create();

  const std::vector<std::shared_ptr<BookCaseItem>>& dataArray() const { return _dataArray; }
  void loadHistoryData() override;
  std::size_t rowCount() const override { return _dataArray.size(); }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // The paged reader for view type 0, else the vertical one, at the stored
  // chapter.
  void didContinueReadingBtnClick(const std::string& bookID) override;

 protected:
  ComicHistoryViewController() = default;
  unsigned editStateAt(std::size_t row) const override;
  void setEditStateAt(std::size_t row, unsigned state) override;
  void didSelectWithPushVC(std::size_t row) override;
  void deleteDataSource(const std::vector<std::size_t>& rows, bool all) override;
  void beforeDelete() override;

 private:
  std::vector<std::shared_ptr<BookCaseItem>> _dataArray;
};
