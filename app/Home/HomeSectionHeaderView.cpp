/*
 * Builds a section head's mark, title and button once, at creation, and places them on each layout
 * pass. The tag marks the view and also names the button for accessibility. onMore is read at the
 * moment of the tap, so it can be set or changed after creation.
 */
#include "app/Home/HomeSectionHeaderView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kMargin = 12;
constexpr double kMarkWidth = 3;
constexpr double kMarkHeight = 16;
constexpr double kMoreWidth = 50;

}  // namespace

std::shared_ptr<HomeSectionHeaderView> HomeSectionHeaderView::create(const std::string& title, int tag) {
  std::shared_ptr<HomeSectionHeaderView> header(new HomeSectionHeaderView());
  // Runs after the shared pointer exists, because build() asks for sharedView().
  header->build(title, tag);
  return header;
}

void HomeSectionHeaderView::build(const std::string& title, int tag) {
  setBackgroundColor(graphics::Color::whiteColor());
  setTag(tag);
  _markView = ui::View::create();
  _markView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  // Half the width, 1.5, rounds the mark's ends fully.
  _markView->layer()->setCornerRadius(kMarkWidth / 2);
  _titleLabel = ui::Label::create();
  _titleLabel->setText(title);
  _titleLabel->setFont(graphics::Font::boldSystemFont(16));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _moreButton = ui::Button::create();
  _moreButton->setTitle("更多", ui::ControlState::normal);
  _moreButton->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"), ui::ControlState::normal);
  _moreButton->titleLabel()->setFont(graphics::Font::systemFont(13));
  _moreButton->setAccessibilityIdentifier("more_" + std::to_string(tag));
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_moreButton, 10, 10, 10, 10);
  // The head owns the button and so its block; a strong pointer would make a cycle.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _moreButton->onClick = [weakSelf](ui::Control&) {
    auto self = std::static_pointer_cast<HomeSectionHeaderView>(weakSelf.lock());
    if (self && self->onMore) {
      auto more = self->onMore;
      more();
    }
  };
  addSubview(_markView);
  addSubview(_titleLabel);
  addSubview(_moreButton);
}

void HomeSectionHeaderView::layoutSubviews() {
  const ui::Rect bounds = this->bounds();
  _markView->setFrame({kMargin, (bounds.height() - kMarkHeight) / 2, kMarkWidth, kMarkHeight});
  _moreButton->setFrame({bounds.width() - kMargin - kMoreWidth, 0, kMoreWidth, bounds.height()});
  const double titleX = kMargin + kMarkWidth + 8;
  // Uses the button's frame, so that is set first. At width 375 the button starts at 313 and the
  // title at 23, leaving it 290; a very narrow head gives 0, not a negative width.
  _titleLabel->setFrame({titleX, 0, std::max(0.0, _moreButton->frame().x() - titleX), bounds.height()});
}
