/*
 * Builds a strip with a cover, a title, a count and a chapter button, and places them by hand on
 * each layout pass. The superview owns the children and the fields only watch them, so the layout
 * checks the pointers it uses. Taps on the cover and the button pass through a weak self to a weak
 * delegate and are dropped if either is gone. The height given at creation sets the cover's size
 * for good, even when the strip is resized later.
 */
#include "app/Comments/TMComments/TMCommentsHeaderView.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kHeaderMargin = 12;
constexpr double kHeaderTitleGap = 11;

}  // namespace

TMCommentsHeaderView::TMCommentsHeaderView(const ui::Rect& frame) : ui::View(frame), _builtHeight(frame.height()) {}

std::shared_ptr<TMCommentsHeaderView> TMCommentsHeaderView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMCommentsHeaderView> header(new TMCommentsHeaderView(frame));
  // Runs outside the constructor because it calls sharedView(), which needs a shared_ptr that
  // already owns the header.
  header->setupSubviews();
  return header;
}

void TMCommentsHeaderView::setupSubviews() {
  setBackgroundColor(graphics::Color::whiteColor());
  std::weak_ptr<TMCommentsHeaderView> weakSelf = std::static_pointer_cast<TMCommentsHeaderView>(sharedView());

  auto thumb = ui::ImageView::create();
  thumb->layer()->setCornerRadius(5);
  thumb->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill lets the picture overflow the frame, so clipping is needed for both the 8:5 shape
  // and the rounded corners.
  thumb->setClipsToBounds(true);
  thumb->setUserInteractionEnabled(true);
  thumb->setAccessibilityIdentifier("TMCommentsHeaderView.thumb");
  thumb->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    auto self = weakSelf.lock();
    auto delegate = self ? self->delegate() : nullptr;
    if (delegate) delegate->didThumbImageViewClick(*self->thumbImageView());
  }));
  // From here the superview keeps the view alive. The weak field alone would expire when the local
  // pointer goes out of scope.
  addSubview(thumb);
  _thumbImageView = thumb;

  auto title = ui::Label::create();
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->setFont(graphics::Font::systemFont(12));
  title->setTextAlignment(graphics::TextAlignment::left);
  addSubview(title);
  _titleLabel = title;

  auto count = ui::Label::create();
  count->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  count->setFont(graphics::Font::systemFont(11));
  count->setTextAlignment(graphics::TextAlignment::left);
  addSubview(count);
  _commentNumLabel = count;

  auto chapter = ui::Button::create(ui::ButtonType::custom);
  chapter->titleLabel()->setFont(graphics::Font::systemFont(11));
  chapter->setTitle("选章节");
  chapter->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  chapter->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  // One physical pixel: a third of a point on a 3x screen.
  chapter->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  chapter->layer()->setCornerRadius(3);
  chapter->setClipsToBounds(true);
  chapter->onClick = [weakSelf](ui::Control&) {
    auto self = weakSelf.lock();
    auto delegate = self ? self->delegate() : nullptr;
    if (delegate) delegate->didSelectChapterBtnClick(*self->chapterBtn());
  };
  addSubview(chapter);
  _chapterBtn = chapter;

  auto line = UIViewLineView::createLineViewWithXYWidth(0, frame().maxY() - 1, frame().width());
  addSubview(line);
  _lineView = line;
  setNeedsLayout();
}

void TMCommentsHeaderView::numLabelHidden(bool hidden) {
  // The hidden flag has to change before the layout runs, because layoutSubviews reads it to place
  // the title. layoutIfNeeded applies the move before this method returns.
  if (auto count = commentNumLabel()) count->setHidden(hidden);
  setNeedsLayout();
  layoutIfNeeded();
}

void TMCommentsHeaderView::layoutSubviews() {
  // The cover keeps 8:5 with a margin of 7 above and below at the built height.
  const double h = _builtHeight;
  // A built height of 74 gives a cover 60 high and 96 wide, spanning x 12 to 108. Another current
  // height only shifts it to stay centred.
  const double coverHeight = h - 14;
  const double coverWidth = coverHeight / 5 * 8;
  const ui::Rect cover{kHeaderMargin, (bounds().height() - coverHeight) / 2, coverWidth, coverHeight};
  if (auto thumb = thumbImageView()) thumb->setFrame(cover);

  const double textX = cover.maxX() + kHeaderMargin;
  // Leaves room for the 50-point button and a margin on each side of it. At width 320 with the
  // text starting at 120, 126 points remain; a strip too narrow gives 0 instead of a negative
  // width.
  const double textWidth = std::max(0.0, bounds().width() - textX - kHeaderMargin - 50 - kHeaderMargin);
  // Title and count split the cover's height with an 11-point gap between them.
  const double rowHeight = std::max(0.0, (coverHeight - kHeaderTitleGap) / 2);
  auto title = titleLabel();
  auto count = commentNumLabel();
  const bool countHidden = !count || count->isHidden();
  if (title) {
    // A missing count label is treated like a hidden one, and the title takes the vertical centre.
    if (countHidden) {
      title->setFrame({textX, (bounds().height() - rowHeight) / 2, textWidth, rowHeight});
    } else {
      title->setFrame({textX, cover.y(), textWidth, rowHeight});
    }
  }
  if (count) count->setFrame({textX, cover.y() + rowHeight + kHeaderTitleGap, textWidth, rowHeight});
  if (auto chapter = chapterBtn()) {
    chapter->setFrame({bounds().width() - kHeaderMargin - 50, (bounds().height() - 20) / 2, 50, 20});
  }
}
