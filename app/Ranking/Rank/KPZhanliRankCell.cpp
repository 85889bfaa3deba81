/*
 * Adapts the label rank row to contribution values. The factory runs the inherited setup, hides
 * the place number and adds a button in its stead; setting a model refills the shared book part
 * and then writes the contribution line.
 */
#include "app/Ranking/Rank/KPZhanliRankCell.h"

#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPZhanliRankCell> KPZhanliRankCell::create(std::string reuseIdentifier) {
  std::shared_ptr<KPZhanliRankCell> cell(new KPZhanliRankCell(std::move(reuseIdentifier)));
  cell->instance();
  cell->setSubViewsFrame();
  cell->indexLabel()->setHidden(true);
  cell->hotLabel()->setText("0 战力值");
  const double width = RankingRows::screenWidth();
  // The right edge stays 24/720 of the width from the screen edge: at width 360, x is 360 - 12 -
  // 44 = 304.
  cell->_indexBtn = ui::Button::create({width - 24 * width / 720 - 44, 30 * width / 720, 44, 40});
  cell->_indexBtn->setUserInteractionEnabled(false);
  cell->_indexBtn->titleLabel()->setFont(graphics::Font::systemFont(16));
  cell->_indexBtn->setAccessibilityIdentifier("rankIndexButton");
  cell->contentView()->addSubview(cell->_indexBtn);
  return cell;
}

void KPZhanliRankCell::setRankModel(std::shared_ptr<KPRankModel> model) {
  _rankModel = std::move(model);
  const KPRankModel& shown = fillBook();
  // The flag decides, not the text: without hasContribute the line shows 0 whatever contribute
  // holds.
  hotLabel()->setAttributedText(RankingRows::valueLine(shown.hasContribute ? shown.contribute : "0", "战力值",
                                                       graphics::Font::systemFont(12), "fd9330"));
}
