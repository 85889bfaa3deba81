/*
 * Shows the stored novel reading history as table rows and opens or deletes its books.
 * loadHistoryData turns the database marks into models in _dataArray, which the cell, edit,
 * selection and delete methods then index by row. Selecting a row opens the detail page, while
 * continuing to read goes through NVReaderOpening.
 */
#include "app/BookCase/NovelHistoryViewController.h"

#include <algorithm>

#include "app/BookCase/NVReaderOpening.h"
#include "app/BookCase/NovelHistoryCell.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// A text the mark does not have becomes a null Value, not an empty string.
Value novelHistoryText(const E_Mark::Text& text) { return text ? Value(*text) : Value(); }

}  // namespace

std::shared_ptr<NovelHistoryViewController> NovelHistoryViewController::create() {
  return std::shared_ptr<NovelHistoryViewController>(new NovelHistoryViewController());
}

void NovelHistoryViewController::loadHistoryData() {
  // The models are built anew, so edit states kept in the old ones are dropped with them.
  _dataArray.clear();
  for (const auto& mark : NVDataBase::dataBase().selectNVLocalHistoryAll()) {
    if (!mark) continue;
    auto model = std::make_shared<NVCaseModel>();
    model->bid = novelHistoryText(mark->bookID);
    model->sid = novelHistoryText(mark->volumeID);
    model->cid = novelHistoryText(mark->chapterID);
    model->originalParagraphIdx = novelHistoryText(mark->originalParagraphIdx);
    model->title = novelHistoryText(mark->bookTitle);
    model->thumb = novelHistoryText(mark->thumbUrl);
    model->chapterNumber = novelHistoryText(mark->chapterNumber);
    model->chapter_title = novelHistoryText(mark->chapterTitle);
    _dataArray.push_back(std::move(model));
  }
  reloadTable();
}

std::shared_ptr<ui::TableViewCell> NovelHistoryViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = historyCell<NovelHistoryCell>(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end gives back a cell that is not filled, instead of reading outside the array.
  if (row < _dataArray.size()) cell->setNVDataModel(_dataArray[row], indexPath);
  return cell;
}

// at() throws std::out_of_range for a bad row, so callers must pass an index into the present
// _dataArray.
unsigned NovelHistoryViewController::editStateAt(std::size_t row) const { return _dataArray.at(row)->editeState; }
void NovelHistoryViewController::setEditStateAt(std::size_t row, unsigned state) {
  _dataArray.at(row)->editeState = state;
}

void NovelHistoryViewController::didSelectWithPushVC(std::size_t row) {
  const auto& model = _dataArray.at(row);
  auto detail = AppScreens::shared().novelDetail(foundation::stringValue(model->bid));
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void NovelHistoryViewController::didContinueReadingBtnClick(const std::string& bookID) {
  // Status 0 is treated as offline: the message is shown and the reader does not open.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // The button reports a book id, not a row, so the model is searched for; an id no longer in the
  // list does nothing.
  auto found = std::find_if(_dataArray.begin(), _dataArray.end(),
                            [&](const auto& model) { return foundation::stringValue(model->bid) == bookID; });
  if (found == _dataArray.end()) return;
  // The row gives title and thumb, while forBook reads the position from the database again.
  NVReaderOpening::open(NVReaderOpening::forBook(bookID, (*found)->title, (*found)->thumb), sharedController());
}

void NovelHistoryViewController::deleteDataSource(const std::vector<std::size_t>& rows, bool all) {
  auto& dataBase = NVDataBase::dataBase();
  // eraseRows gets the array together with two database deletions: one clears the whole history,
  // the other removes a single book by its id.
  eraseRows(
      _dataArray, rows, all, [&] { dataBase.deleteNVLocalBookHistoryAll(); },
      [&](const NVCaseModel& model) { dataBase.deleteNVLocalBookHistoryByBookid(foundation::stringValue(model.bid)); });
}
