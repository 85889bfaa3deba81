/*
 * Puts a single search button in the middle of the header and passes its taps to the block the
 * owner has set.
 */
#include "app/ComicSquare/View/PlazaCollectionThemeHeader.h"

#include "app/ComicSquare/View/PlazaSearchButton.h"
#include "platform/foundation/Guard.h"

std::shared_ptr<PlazaCollectionThemeHeader> PlazaCollectionThemeHeader::create(const ui::Rect& frame) {
  std::shared_ptr<PlazaCollectionThemeHeader> header(new PlazaCollectionThemeHeader(frame));
  header->setBackgroundColor(graphics::Color::clear());
  header->build();
  return header;
}

PlazaCollectionThemeHeader::PlazaCollectionThemeHeader(const ui::Rect& frame) : ui::CollectionReusableView(frame) {}

void PlazaCollectionThemeHeader::build() {
  _searchButton = PlazaSearchButton::initWithFrame({}, "内容关键字/作者", "icon_plaza_search");
  // The block is looked up at the time of the tap, so it may be set or replaced after create; with
  // none set the tap does nothing.
  _searchButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                             if (_buttonBlock) _buttonBlock();
                           }));
  addSubview(_searchButton);
}

void PlazaCollectionThemeHeader::layoutSubviews() {
  ui::CollectionReusableView::layoutSubviews();
  const ui::Rect frame = bounds();
  // Leaves a margin of 1/36 of the width on either side: a header 360 wide and 50 high gets a
  // button 340 by 30 at x 10, y 10.
  const double buttonWidth = frame.width() - 2 * frame.width() / 36;
  _searchButton->setFrame({(frame.width() - buttonWidth) / 2, (frame.height() - 30) / 2, buttonWidth, 30});
}
