/*
 * Builds a list row of four labels and a bottom line, then fills and places them by hand. create
 * makes the subviews once through build, and they stay without text until setModel gives the row a
 * model. Positions come from a grid of 720 units across the screen, so the row scales with the
 * screen width while the font sizes stay fixed. The date and time hang off the right edge of the
 * coin label, which ties setModel to its order of steps.
 */
#include "app/My/Recharge/RewardTableViewCell.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/My/Recharge/RewardModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// One grid unit in points: on a screen 360 wide it is 0.5, so the row height of 124 units becomes
// 62.
double rewardUnit() { return ui::Screen::mainScreen().bounds().width() / 720; }

std::shared_ptr<ui::Label> rewardRowLabel(double size, const char* colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  return label;
}

}  // namespace

std::shared_ptr<RewardTableViewCell> RewardTableViewCell::create(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier) {
  std::shared_ptr<RewardTableViewCell> cell(new RewardTableViewCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

RewardTableViewCell::RewardTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

ui::Size RewardTableViewCell::calculationWidthWithStr(const std::string& text, double fontSize) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  // Zero lines means no line limit, so long text wraps at the width of 300 and grows in height.
  label->setNumberOfLines(0);
  label->setText(text);
  const ui::Size size = label->sizeThatFits({300, 3000});
  return {std::min(size.width, 300.0), std::min(size.height, 3000.0)};
}

void RewardTableViewCell::build() {
  _rewardLabel = rewardRowLabel(14, "4e4e4e");
  _daibiLabel = rewardRowLabel(15, "65c75a");
  _dateLabel = rewardRowLabel(14, "4e4e4e");
  _timeLabel = rewardRowLabel(14, "4e4e4e");
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, ui::Screen::mainScreen().bounds().width());
  for (const auto& part : {_rewardLabel, _daibiLabel, _dateLabel, _timeLabel}) contentView()->addSubview(part);
  contentView()->addSubview(_lineView);
}

void RewardTableViewCell::setModel(std::shared_ptr<RewardModel> model) {
  _model = std::move(model);
  // A null model is stored, but the labels keep their earlier texts and places.
  if (!_model) return;
  const double unit = rewardUnit();
  const double rowHeight = 124 * unit;
  const auto place = [rowHeight](ui::Label& label, double x) {
    // Sizing comes first, because the centring below uses the label's fitted height.
    label.sizeToFit();
    label.setFrame({x, (rowHeight - label.frame().height()) / 2, label.frame().width(), label.frame().height()});
  };
  _rewardLabel->setText(_model->rewardThing);
  place(*_rewardLabel, 30 * unit);
  _daibiLabel->setText(_model->daibi);
  place(*_daibiLabel, 450 * unit);
  _dateLabel->setText("2016.04.1");
  _dateLabel->sizeToFit();
  // This reads the coin label's right edge, so that label must already have its new text and
  // frame.
  _dateLabel->setFrame({_daibiLabel->frame().maxX() + 13, 36 * unit, _dateLabel->frame().width(),
                        _dateLabel->frame().height()});
  _timeLabel->setText("04:10");
  _timeLabel->sizeToFit();
  _timeLabel->setFrame({_daibiLabel->frame().maxX() + 26, _dateLabel->frame().maxY() + 3, _timeLabel->frame().width(),
                        _timeLabel->frame().height()});
  // The line keeps the thickness it was created with; here it moves to the bottom of the row.
  const double lineHeight = _lineView->frame().height();
  _lineView->setFrame({0, rowHeight - lineHeight, ui::Screen::mainScreen().bounds().width(), lineHeight});
}
