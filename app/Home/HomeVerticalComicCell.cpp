/*
 * Shows one comic as a white rounded card with a picture on top and two lines of text below. The
 * views are built once; setComic() refills them for each item and asks for a new layout, because
 * the class label's width depends on its text. rowHeight() and layoutSubviews() share
 * pictureHeight() and the constants above them, so a change to the vertical layout has to be made
 * in both.
 */
#include "app/Home/HomeVerticalComicCell.h"

#include <algorithm>

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/BookLists/HomeCover.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kTextHeight = 22;
constexpr double kVerticalCellTextGap = 6;
constexpr double kVerticalCellBottomGap = 10;
constexpr double kClassHeight = 18;

graphics::Color hex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

// Keeps the picture at 16:9 of the card's width: a row 375 wide gives a card of 351 and a picture
// 197.4375 high. Rows narrower than both margins give 0.
double pictureHeight(double width) { return std::max(0.0, width - 2 * HomeVerticalComicCell::kMargin) * 9 / 16; }

}  // namespace

std::shared_ptr<HomeVerticalComicCell> HomeVerticalComicCell::create(ui::TableViewCellStyle style,
                                                                     std::string reuseIdentifier) {
  std::shared_ptr<HomeVerticalComicCell> cell(new HomeVerticalComicCell(style, std::move(reuseIdentifier)));
  // Comes after construction, since build() needs the shared pointer behind sharedView().
  cell->build();
  return cell;
}

HomeVerticalComicCell::HomeVerticalComicCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// Adds up the top margin, picture, gap, two text lines, gap and the space below the card. At width
// 375 that is 12 + 197.4375 + 6 + 44 + 6 + 10 = 275.4375.
double HomeVerticalComicCell::rowHeight(double width) {
  return kMargin + pictureHeight(width) + kVerticalCellTextGap + 2 * kTextHeight + kVerticalCellTextGap + kVerticalCellBottomGap;
}

// Joins cdn and rank with no separator, so one of them has to bring the slash. The fallback
// "thumb" is returned as it stands, without the cdn.
std::string HomeVerticalComicCell::pictureURL(const foundation::Value& item, const std::string& cdn) {
  const std::string rank = foundation::stringValue(item, "thumb_rank");
  return rank.empty() ? foundation::stringValue(item, "thumb") : cdn + rank;
}

void HomeVerticalComicCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::clear());
  contentView()->setBackgroundColor(graphics::Color::clear());
  _cardView = ui::View::create();
  _cardView->setBackgroundColor(graphics::Color::whiteColor());
  _cardView->layer()->setCornerRadius(6);
  // The card's clipping rounds the picture's top corners, so the picture gets no radius of its own
  // and meets the text with a straight edge.
  _cardView->setClipsToBounds(true);
  _pictureView = HomeCover::makeCoverView();
  _pictureView->layer()->setCornerRadius(0);
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::boldSystemFont(16));
  _titleLabel->setTextColor(hex("333333"));
  _classLabel = ui::Label::create();
  _classLabel->setFont(graphics::Font::systemFont(11));
  _classLabel->setTextColor(graphics::Color::whiteColor());
  _classLabel->setBackgroundColor(hex("ff9d47"));
  _classLabel->setTextAlignment(graphics::TextAlignment::center);
  _classLabel->layer()->setCornerRadius(kClassHeight / 2);
  _classLabel->setClipsToBounds(true);
  // Lets the label take touches, which its tap recognizer depends on.
  _classLabel->setUserInteractionEnabled(true);
  // Weak, because the cell owns the label and through it this block.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _classLabel->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    auto cell = std::static_pointer_cast<HomeVerticalComicCell>(weakSelf.lock());
    if (!cell || !cell->onClassTapped) return;
    // Runs a copy, so the block stays alive even if it replaces onClassTapped.
    auto tapped = cell->onClassTapped;
    tapped();
  }));
  _chapterLabel = ui::Label::create();
  _chapterLabel->setFont(graphics::Font::systemFont(13));
  _chapterLabel->setTextColor(hex("757575"));
  _commentLabel = ui::Label::create();
  _commentLabel->setFont(graphics::Font::systemFont(12));
  _commentLabel->setTextColor(hex("999999"));
  _commentLabel->setTextAlignment(graphics::TextAlignment::right);
  contentView()->addSubview(_cardView);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{_pictureView, _titleLabel, _classLabel,
                                                                            _chapterLabel, _commentLabel}) {
    _cardView->addSubview(view);
  }
}

// Sets each text again on every call, empty ones included, so a reused cell keeps nothing from its
// last item. onClassTapped is not touched here; whoever reuses the cell sets it for the new item.
void HomeVerticalComicCell::setComic(const foundation::Value& item, const std::string& cdn) {
  HomeCover::load(_pictureView, pictureURL(item, cdn));
  _titleLabel->setText(foundation::stringValue(item, "title"));
  const std::string className = foundation::stringValue(foundation::dictValue(item, "class_label"), "class_name");
  _classLabel->setText(className);
  // layoutSubviews() reads this flag to decide whether the label takes up room.
  _classLabel->setHidden(className.empty());
  _classLabel->setAccessibilityIdentifier("homeVerticalComic.class." + foundation::stringValue(item, "bookid"));
  const std::string chapter = foundation::stringValue(item, "chapter_name");
  // Without a chapter the line stays blank instead of showing the prefix alone.
  _chapterLabel->setText(chapter.empty() ? std::string() : "更新至 " + chapter);
  _commentLabel->setText("评论 " + NSStringHelper::unitConversionWithStr(
                                      foundation::Value(foundation::stringValue(item, "comment_num"))));
  setNeedsLayout();
}

void HomeVerticalComicCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  const double cardWidth = std::max(0.0, bounds.width() - 2 * kMargin);
  const double picture = pictureHeight(bounds.width());
  // Leaves the margin above and the bottom gap below: a row 275.4375 high gives a card of
  // 253.4375.
  _cardView->setFrame({kMargin, kMargin, cardWidth, std::max(0.0, bounds.height() - kMargin - kVerticalCellBottomGap)});
  _pictureView->setFrame({0, 0, cardWidth, picture});
  const double inner = cardWidth - 2 * kMargin;
  // Measured with a practically unlimited width, so the text is not cut; the extra 14 leaves 7 on
  // each side of the centred words.
  const double classWidth = _classLabel->isHidden() ? 0 : _classLabel->sizeThatFits({1e6, kClassHeight}).width + 14;
  double y = picture + kVerticalCellTextGap;
  // The title yields to the class label and an 8 point gap. On a 351 wide card inner is 327; a
  // class label of 40 starts at 299 and leaves the title 279. With the label hidden the title gets
  // 319.
  _titleLabel->setFrame({kMargin, y, std::max(0.0, inner - classWidth - 8), kTextHeight});
  _classLabel->setFrame({kMargin + inner - classWidth, y + (kTextHeight - kClassHeight) / 2, classWidth, kClassHeight});
  y += kTextHeight;
  _commentLabel->setFrame({kMargin + inner - 90, y, 90, kTextHeight});
  // Keeps clear of the comment count: 98 is its 90 plus a gap of 8, so an inner width of 327
  // leaves 229.
  _chapterLabel->setFrame({kMargin, y, std::max(0.0, inner - 98), kTextHeight});
}
