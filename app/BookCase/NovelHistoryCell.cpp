/*
 * Fills a history row with a novel's data, using the layout and drawing of the comic row.
 * setNVDataModel handles what depends on the position, then setNvDataModel keeps the model and
 * fills the texts.
 */
#include "app/BookCase/NovelHistoryCell.h"

#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/ui/View.h"

std::shared_ptr<NovelHistoryCell> NovelHistoryCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<NovelHistoryCell> cell(new NovelHistoryCell(style, std::move(reuseIdentifier)));
  // Runs after construction, when virtual calls reach this class's overrides.
  cell->configUI();
  return cell;
}

NovelHistoryCell::NovelHistoryCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ComicHistoryCell(style, std::move(reuseIdentifier)) {}

void NovelHistoryCell::setNVDataModel(const std::shared_ptr<NVCaseModel>& model, const ui::IndexPath& indexPath) {
  // Set on both outcomes, since a reused cell may have been row 0 before.
  lineView()->setHidden(indexPath.row == 0);
  setRow(indexPath.row);
  setNvDataModel(model);
}

void NovelHistoryCell::setNvDataModel(const std::shared_ptr<NVCaseModel>& model) {
  _nvDataModel = model;
  // A null model is still stored, so rowBookId then gives an empty string.
  if (!model) return;
  const std::string chapterTitle = foundation::stringValue(model->chapter_title);
  fillRow(foundation::stringValue(model->thumb), "icon_cover_home01", foundation::stringValue(model->title),
          chapterTitle, chapterTitle, model->editeState);
}

std::string NovelHistoryCell::rowBookId() const {
  return _nvDataModel ? foundation::stringValue(_nvDataModel->bid) : std::string();
}
