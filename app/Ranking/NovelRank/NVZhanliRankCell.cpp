/*
 * Builds a rank row on the inherited novel row, showing the place on a button instead of the index
 * label and rewriting the value line with the contribution whenever a model is set.
 */
#include "app/Ranking/NovelRank/NVZhanliRankCell.h"

#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<NVZhanliRankCell> NVZhanliRankCell::create(std::string reuseIdentifier) {
  std::shared_ptr<NVZhanliRankCell> cell(new NVZhanliRankCell(std::move(reuseIdentifier)));
  cell->createUI();
  cell->setFrameWithModel();
  cell->_indexLabel->setHidden(true);
  const double width = RankingRows::screenWidth();
  // On a screen 360 wide the button starts at 360 - 12 - 44 = 304 and sits 15 down.
  cell->_indexBtn = ui::Button::create({width - width / 30 - 44, width / 24, 44, 40});
  cell->_indexBtn->setUserInteractionEnabled(false);
  cell->_indexBtn->titleLabel()->setFont(graphics::Font::systemFont(16));
  cell->_indexBtn->setAccessibilityIdentifier("rankIndexButton");
  cell->_bg_view->addSubview(cell->_indexBtn);
  return cell;
}

void NVZhanliRankCell::setRanModel(std::shared_ptr<NVRankModel> model) {
  _ranModel = std::move(model);
  const NVRankModel empty;
  // A null model is shown as an empty one, so a reused row does not keep the last book.
  const NVRankModel& shown = _ranModel ? *_ranModel : empty;
  fillBook(shown);
  _contentLabel->setAttributedText(
      RankingRows::valueLine(shown.contribute, "战力值", graphics::Font::systemFont(11), "ff8a0f"));
  fitValueLine();
}
