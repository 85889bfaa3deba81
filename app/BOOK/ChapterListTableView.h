// The reader's chapter list: every chapter of the book with its lock,
// unlock or downloaded mark and the current chapter highlighted, a header
// counting the chapters with a sort button that reverses the order, and a
// choice handed to the select handler. It is its own data source and
// delegate. Each panel starts in reading order and keeps its own order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class Button;
}

class ChapterListTableView : public ui::TableView,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 40;
  static constexpr double kHeaderHeight = 60;
  static constexpr double kFooterHeight = 20;
  static constexpr double kSortDuration = 0.5;

  static std::shared_ptr<ChapterListTableView> create(const foundation::Rect& frame);

  const std::vector<foundation::Value>& chapterListArray() const { return _chapterListArray; }
  void setChapterListArray(std::vector<foundation::Value> chapters) { _chapterListArray = std::move(chapters); }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const foundation::Value& chapterDic() const { return _chapterDic; }
  void setChapterDic(foundation::Value chapter) { _chapterDic = std::move(chapter); }
  void setSelectHandler(std::function<void(const std::string& chapterID)> handler) {
    _selectHandler = std::move(handler);
  }
  // 0 reading order (the arrow turned half round), 1 reversed.
  int sortFlag() const { return _sortFlag; }
  void handleSortButtonAction(ui::Button& button);

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  // TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;

 protected:
  explicit ChapterListTableView(const foundation::Rect& frame);

 private:
  void markDownloadedChapters();
  double arrowAngle() const;

  std::vector<foundation::Value> _chapterListArray;
  std::string _bookID;
  foundation::Value _chapterDic = foundation::Value::object();
  std::function<void(const std::string&)> _selectHandler;
  int _sortFlag = 0;
};
