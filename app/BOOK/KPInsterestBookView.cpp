/*
 * Creates the cover and two empty labels, fills them when a book is set, and works out the label
 * positions and the tile's height during layout. The cover's size is fixed at creation from the
 * initial width, while the labels follow the current width. A tap goes to the delegate with the
 * stored book.
 */
#include "app/BOOK/KPInsterestBookView.h"

#include "app/BOOK/InsterestBookModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<KPInsterestBookView> KPInsterestBookView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<KPInsterestBookView> tile(new KPInsterestBookView(frame));
  tile->createUI();
  tile->setClipsToBounds(true);
  tile->setUserInteractionEnabled(true);
  // The tile holds the recognizer and its handler, so the handler must not own the tile.
  std::weak_ptr<KPInsterestBookView> weak = tile;
  tile->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->commandBtnHandler();
  }));
  return tile;
}

void KPInsterestBookView::createUI() {
  const double width = bounds().width();
  // A tile 100 wide gets a cover 140 high. layoutSubviews() resets just the cover's origin, so a
  // later width change does not resize it.
  auto cover = ui::ImageView::create({0, 0, width, width * 1.4});
  cover->setImage(graphics::Image::named(kPlaceholder));
  addSubview(cover);
  _coverView = cover;

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(12));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  addSubview(title);
  _titleLabel = title;

  auto author = ui::Label::create();
  author->setFont(graphics::Font::systemFont(10));
  author->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  author->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  addSubview(author);
  _authorNameLabel = author;
}

void KPInsterestBookView::setModel(std::shared_ptr<InsterestBookModel> model) {
  _model = std::move(model);
  // A null book clears the stored model but leaves the previous cover and texts on show.
  if (!_model) return;
  auto cover = coverView();
  UIImageViewWebImageClip::setImageWithURLStr(*cover, _model->thumb, graphics::Image::named(kPlaceholder), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), cover->frame().size);
  titleLabel()->setText(_model->title);
  authorNameLabel()->setText(_model->author);
  // The new texts can change the label heights, and with them the tile's height.
  setNeedsLayout();
}

void KPInsterestBookView::commandBtnHandler() {
  // Keeps the tile alive if the delegate releases it during the call. The model passed on is null
  // when no book has been set.
  auto protector = sharedView();
  if (auto owner = delegate()) owner->clickIntrestBook(_model, tag());
}

void KPInsterestBookView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  auto cover = coverView();
  UIViewFrame::setOrigin(*cover, {0, 0});
  auto title = titleLabel();
  title->sizeToFit();
  // sizeToFit() supplies the height; the width is then set to the tile's, so a long title is cut
  // with an ellipsis. Below a 140-high cover the title starts at 149; if it is 15 high, the author
  // line starts at 172.
  title->setFrame({0, cover->frame().maxY() + 9, width, title->frame().height()});
  auto author = authorNameLabel();
  author->sizeToFit();
  author->setFrame({0, title->frame().maxY() + 8, width, author->frame().height()});
  // Setting the height only when it differs lets layout settle instead of changing the frame on
  // each pass.
  if (frame().height() != author->frame().maxY()) UIViewFrame::setHeight(*this, author->frame().maxY());
}
