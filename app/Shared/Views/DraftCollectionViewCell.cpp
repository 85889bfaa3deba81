/*
 * Builds a drafts grid cell in code: a square cover, a row with name and date under it, and a
 * check button over the cover's corner. All positions follow from one side length, and the views
 * are filled in from outside through the accessors. A tap on the button is passed on to
 * selectBlock.
 */
#include "app/Shared/Views/DraftCollectionViewCell.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<DraftCollectionViewCell> DraftCollectionViewCell::create(const foundation::Rect& frame) {
  auto cell = std::shared_ptr<DraftCollectionViewCell>(new DraftCollectionViewCell(frame));
  // build() calls shared_from_this(), so it has to wait until a shared_ptr owns the cell.
  cell->build();
  return cell;
}

void DraftCollectionViewCell::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  // The side comes from the screen and not from the cell's frame: two columns share the width less
  // 30 points, so a 375 point screen gives 172.5.
  const double side = (ui::Screen::mainScreen().bounds().width() - 30) / 2;
  _topImageView = ui::ImageView::create(foundation::Rect{0, 0, side, side});
  _topImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _topImageView->setClipsToBounds(true);
  _topImageView->setUserInteractionEnabled(true);
  contentView()->addSubview(_topImageView);

  // One row 10 points under the cover: the name on the left, the date on
  // the right.
  _bookNameLabel = ui::Label::create(foundation::Rect{0, side + 10, 60, 20});
  _bookNameLabel->setTextColor(graphics::Color::rgb255(92, 92, 92));
  _bookNameLabel->setFont(graphics::Font::systemFont(15));
  contentView()->addSubview(_bookNameLabel);

  _timeLabel = ui::Label::create(foundation::Rect{side - 100, side + 10, 100, 20});
  _timeLabel->setTextAlignment(graphics::TextAlignment::right);
  _timeLabel->setTextColor(graphics::Color::rgb255(184, 184, 184));
  _timeLabel->setFont(graphics::Font::systemFont(13));
  contentView()->addSubview(_timeLabel);

  // Round, inside the cover's bottom-right corner; the box shows it in edit mode.
  _selectButton = ui::Button::create(ui::ButtonType::custom);
  // A 20 point button placed 25 points before the edges leaves a margin of 5, and the radius of 10
  // makes it a circle.
  _selectButton->setFrame({side - 25, side - 25, 20, 20});
  _selectButton->setClipsToBounds(true);
  _selectButton->layer()->setCornerRadius(10);
  _selectButton->setBackgroundImage(graphics::Image::named("icon_collect_edit_nomal"));
  _selectButton->setBackgroundImage(graphics::Image::named("icon_collect_edit_selected"), ui::ControlState::selected);
  _selectButton->setHidden(true);
  // The cell owns the button and so its handler. A strong pointer here would form a cycle and keep
  // the cell alive.
  const std::weak_ptr<DraftCollectionViewCell> weak = std::static_pointer_cast<DraftCollectionViewCell>(shared_from_this());
  _selectButton->onClick = [weak](ui::Control& sender) {
    auto self = weak.lock();
    if (self && self->selectBlock) self->selectBlock(static_cast<ui::Button&>(sender));
  };
  contentView()->addSubview(_selectButton);
}
