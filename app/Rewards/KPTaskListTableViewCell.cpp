/*
 * Lays a task's dictionary out as one card with icon, name, reward text and button. The views are
 * made once in create(); setDict only stores the data and asks for a layout, and layoutSubviews
 * then fills in the texts, the button's state and the frames. The button's selected state stands
 * for a finished task and also blocks the tap. An accepted tap passes the task's id to the owner's
 * handler, so the cell does no navigation itself.
 */
#include "app/Rewards/KPTaskListTableViewCell.h"

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// Rows are kHeight, 54, high, so a card of 50 leaves 4 points free below it.
constexpr double kKPTLCardHeight = 50;
constexpr double kKPTLButtonWidth = 95;
constexpr double kKPTLButtonHeight = 40;

}  // namespace

std::shared_ptr<KPTaskListTableViewCell> KPTaskListTableViewCell::create() {
  std::shared_ptr<KPTaskListTableViewCell> cell(new KPTaskListTableViewCell());
  // build() needs sharedView(), so it runs once a shared_ptr owns the cell and not in the
  // constructor.
  cell->build();
  return cell;
}

KPTaskListTableViewCell::KPTaskListTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

// An id without a case, such as 3, gets an empty title, yet goToDoTask still leads it to the comic
// tab.
std::string KPTaskListTableViewCell::taskName(long long taskId) {
  switch (taskId) {
    case 1: return "签到";
    case 2: return "分享任意一部漫画／小说";
    case 4: return "阅读任意一部漫画／小说";
    case 5: return "在广场为任意一部作品点赞";
    default: return "";
  }
}

void KPTaskListTableViewCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::clear());
  _bgView = ui::View::create();
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  _headerView = ui::ImageView::create(graphics::Image::named("icon_mine_task"));
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(14));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("828181"));
  _rewardInfoLabel = ui::Label::create();
  _rewardInfoLabel->setFont(graphics::Font::systemFont(12));
  _rewardInfoLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ff2b00"));
  _completeBtn = ui::Button::create();
  _completeBtn->setTitle("去完成");
  _completeBtn->setTitle("已完成", ui::ControlState::selected);
  _completeBtn->setTitleColor(graphics::Color::black());
  _completeBtn->setTitleColor(graphics::Color::black(), ui::ControlState::selected);
  _completeBtn->setBackgroundImage(UIImageColorUility::createImageWithColor(UIColorUtilitys::changeColorToRGB("ffc107")));
  _completeBtn->setBackgroundImage(UIImageColorUility::createImageWithColor(UIColorUtilitys::changeColorToRGB("cecece")),
                                   ui::ControlState::selected);
  // The radius cuts the background image only together with the clipping set next.
  _completeBtn->layer()->setCornerRadius(8);
  _completeBtn->setClipsToBounds(true);
  // The cell owns the button, so a strong pointer in the click handler would form a cycle and keep
  // both alive.
  std::weak_ptr<KPTaskListTableViewCell> weak =
      std::static_pointer_cast<KPTaskListTableViewCell>(sharedView());
  _completeBtn->onClick = foundation::guard(weak, [this](ui::Control&) { completeBtnHandler(); });
  _bgView->addSubview(_headerView);
  _bgView->addSubview(_titleLabel);
  _bgView->addSubview(_rewardInfoLabel);
  _bgView->addSubview(_completeBtn);
  contentView()->addSubview(_bgView);
}

void KPTaskListTableViewCell::setDict(const foundation::Value& dict) {
  _dict = dict;
  setNeedsLayout();
}

std::string KPTaskListTableViewCell::getTaskName() const { return taskName(foundation::intValue(_dict, "id")); }

void KPTaskListTableViewCell::completeBtnHandler() {
  if (!_goToBtnHandler || _completeBtn->isSelected()) return;
  _goToBtnHandler(foundation::intValue(_dict, "id"));
}

void KPTaskListTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = ui::Screen::mainScreen().bounds().width();
  _bgView->setFrame({0, 0, width, kKPTLCardHeight});
  CALayerShadow::createShadow(*_bgView->layer());
  // 25 + 5 - 10 puts the icon at y 20 to 40, its centre 5 below the card's.
  _headerView->setFrame({10, kKPTLCardHeight / 2 + 5 - 10, 20, 20});
  _titleLabel->setText(getTaskName());
  _titleLabel->sizeToFit();
  const double titleX = _headerView->frame().maxX() + 5;
  _titleLabel->setFrame({titleX, 8, _titleLabel->frame().width(), _titleLabel->frame().height()});
  _completeBtn->setSelected(foundation::intValue(_dict, "status") != 0);
  // Must precede the reward label, whose width ends at the button: in a cell 320 wide the button
  // starts at 320 - 13 - 95 = 212 and the label gets 212 - 35 = 177.
  _completeBtn->setFrame({bounds().width() - 13 - kKPTLButtonWidth, (kKPTLCardHeight - kKPTLButtonHeight) / 2, kKPTLButtonWidth,
                          kKPTLButtonHeight});
  _completeBtn->setAccessibilityIdentifier("taskGo" + foundation::stringValue(_dict, "id"));
  _rewardInfoLabel->setText(foundation::stringValue(_dict, "description"));
  _rewardInfoLabel->sizeToFit();
  _rewardInfoLabel->setFrame({titleX, _titleLabel->frame().maxY() + 5, _completeBtn->frame().x() - titleX,
                              _rewardInfoLabel->frame().height()});
}
