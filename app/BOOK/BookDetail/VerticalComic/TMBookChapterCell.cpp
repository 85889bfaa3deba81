/*
 * Draws one chapter row whose subviews are created once and then refilled as the cell is reused.
 * create() runs build(), which places everything from the screen width and a fixed height;
 * setModel() then loads the texts and cover, moves the comment count to fit its new text and swaps
 * the lock badge. The badge gets its place later, in layoutSubviews(). The read, downloaded and
 * current marks don't come from the model and keep their last value until their setters are
 * called, so whoever reuses a cell has to set them again.
 */
#include "app/BOOK/BookDetail/VerticalComic/TMBookChapterCell.h"

#include <optional>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// Cover pictures of vertical comics are 216 by 135.
constexpr double kChapterCellCoverAspect = 216.0 / 135.0;
// Applied to texts and the comment icon only; the cover keeps full strength.
constexpr double kChapterCellReadAlpha = 0.5;

graphics::Color chapterCellHex(std::string_view text, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(text, alpha);
}

std::shared_ptr<ui::Label> chapterCellLabel(const ui::Rect& frame, double fontSize) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(chapterCellHex("666666"));
  return label;
}

}  // namespace

// Creation is split in two so that build() runs on an object that a shared_ptr already owns.
std::shared_ptr<TMBookChapterCell> TMBookChapterCell::create(ui::TableViewCellStyle style,
                                                             std::string reuseIdentifier) {
  std::shared_ptr<TMBookChapterCell> cell(new TMBookChapterCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

TMBookChapterCell::TMBookChapterCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void TMBookChapterCell::build() {
  // The screen gives the width because the frames are fixed here, before the table has sized the
  // cell. They are not recalculated when the cell's width changes.
  const double width = ui::Screen::mainScreen().bounds().width();
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);

  _bgView = ui::View::create({12, 0, width - 24, kBackgroundHeight});
  _bgView->setBackgroundColor(chapterCellHex("f4f4f4"));
  contentView()->addSubview(_bgView);
  const double bgWidth = _bgView->bounds().width();
  const double bgHeight = _bgView->bounds().height();

  // A background of 85 leaves a cover 65 high and 65 * 1.6 = 104 wide, so its right edge is at 114
  // and the texts start at 126.
  const double coverHeight = bgHeight - 20;
  _thumbIV = ui::ImageView::create(ui::Rect{10, 10, coverHeight * kChapterCellCoverAspect, coverHeight});
  _thumbIV->setContentMode(ui::ContentMode::scaleAspectFill);
  _thumbIV->setClipsToBounds(true);
  _thumbIV->layer()->setBorderColor(chapterCellHex("cccccc"));
  // One physical pixel: a third of a point on a screen of scale 3.
  _thumbIV->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  _thumbIV->setAccessibilityIdentifier("chapterThumb");
  _bgView->addSubview(_thumbIV);
  const double coverRight = _thumbIV->frame().maxX();

  // Starting 12 points after the cover, this width ends the title 8 points before the background's
  // right edge.
  _titleLabel = chapterCellLabel({coverRight + 12, 10, bgWidth - coverRight - 20, bgHeight / 3}, 13);
  _titleLabel->setTextColor(chapterCellHex("333333"));
  _bgView->addSubview(_titleLabel);

  _currentReadIV = ui::ImageView::create(ui::Rect{bgWidth - 13, 0, 13, 13});
  _currentReadIV->setImage(graphics::Image::named("iconTM_currentRead"));
  _currentReadIV->setHidden(true);
  _currentReadIV->setAccessibilityIdentifier("chapterCurrentRead");
  _bgView->addSubview(_currentReadIV);

  _timeLabel = chapterCellLabel({coverRight + 12, bgHeight / 3 * 2, 70, bgHeight * 0.25}, 12);
  _bgView->addSubview(_timeLabel);

  const ui::Rect timeFrame = _timeLabel->frame();
  // Follows the date's fixed 70-point box, not its text, so the mark stands at the same place in
  // every row.
  _downloadedLabel = chapterCellLabel({timeFrame.maxX(), timeFrame.y(), 60, timeFrame.height()}, 12);
  _downloadedLabel->setText("| 已下载");
  _downloadedLabel->setHidden(true);
  _bgView->addSubview(_downloadedLabel);

  _commentsImageView = ui::ImageView::create(ui::Rect{0, 0, 14, 14});
  _commentsImageView->setImage(graphics::Image::named("iconTM_homePage_comments"));
  _commentsImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _commentsImageView->setClipsToBounds(true);
  _bgView->addSubview(_commentsImageView);

  _commentsLabel = chapterCellLabel({}, 11);
  _commentsLabel->setNumberOfLines(1);
  _commentsLabel->setText("0");
  _bgView->addSubview(_commentsLabel);
  // Needs the date's frame and the count's text, so it comes last.
  placeCommentCount();
}

// The count ends 10 points inside the background; the icon stands 6 points
// before it, both centred on the date.
void TMBookChapterCell::placeCommentCount() {
  // With a background 351 wide and a count 20 wide, the number starts at 351 - 10 - 20 = 321 and
  // the icon at 301. A longer number pushes the icon left.
  const ui::Rect timeFrame = _timeLabel->frame();
  const double centerY = timeFrame.midY();
  const ui::Size countSize = _commentsLabel->sizeThatFits({0, 0});
  const double countX = _bgView->bounds().width() - 10 - countSize.width;
  _commentsLabel->setFrame({countX, centerY - countSize.height / 2, countSize.width, countSize.height});
  _commentsImageView->setFrame({countX - 6 - 14, centerY - 7, 14, 14});
}

// A null model is stored, but the texts, cover and badge of the previous chapter stay on screen.
void TMBookChapterCell::setModel(std::shared_ptr<TMBookChapterModel> model) {
  _model = std::move(model);
  if (!_model) return;
  net::ImageViewLoader::setImageWithURL(_thumbIV, _model->cdn + _model->thumb,
                                        graphics::Image::named("icon_cover_home01"));
  _titleLabel->setText(_model->name);
  _timeLabel->setText(_model->time);
  // The string is shown as it came when its integer value is 1 or more; anything lower shows "0".
  _commentsLabel->setText(foundation::intValue(foundation::Value(_model->comment_nums)) >= 1 ? _model->comment_nums
                                                                                              : "0");
  // The label has just changed its text, so its width and the icon's position must be worked out
  // again.
  placeCommentCount();
  showLockStatus();
}

// Needs a model; setModel() calls it after its null check.
void TMBookChapterCell::showLockStatus() {
  // The old badge goes first, even if the new chapter has none, so a reused cell doesn't carry
  // another chapter's lock.
  if (_lockStatusView) _lockStatusView->removeFromSuperview();
  _lockStatusView = nullptr;
  const std::optional<std::string> schedule =
      _model->unlock_schedule.empty() ? std::nullopt : std::optional<std::string>(_model->unlock_schedule);
  auto badge = UIViewLockStatusView::getViewWithStatus(_model->lockStatus(), "1", _model->isLimitFree, schedule);
  if (!badge) return;
  _lockStatusView = badge;
  _lockStatusView->setAccessibilityIdentifier("chapterLockBadge");
  _thumbIV->addSubview(_lockStatusView);
  // The badge has no position yet; layoutSubviews() supplies it.
  setNeedsLayout();
}

void TMBookChapterCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!_lockStatusView) return;
  // Bottom-right corner of the cover.
  const ui::Rect cover = _thumbIV->bounds();
  // The badge keeps its own size. One of 30 by 15 on the 104 by 65 cover would go to x 74, y 50.
  const ui::Size badge = _lockStatusView->bounds().size;
  _lockStatusView->setFrame({cover.width() - badge.width, cover.height() - badge.height, badge.width, badge.height});
}

void TMBookChapterCell::setIsCurrentRead(bool currentRead) {
  _isCurrentRead = currentRead;
  _currentReadIV->setHidden(!currentRead);
}

void TMBookChapterCell::setIsDownloaded(bool downloaded) {
  _isDownloaded = downloaded;
  _downloadedLabel->setHidden(!downloaded);
}

// Texts fade through their colour and the icon through its view alpha. Passing false restores full
// strength, so a reused cell can go back to unread.
void TMBookChapterCell::setIsReaded(bool readed) {
  _isReaded = readed;
  const double alpha = readed ? kChapterCellReadAlpha : 1;
  _titleLabel->setTextColor(chapterCellHex("333333", alpha));
  _timeLabel->setTextColor(chapterCellHex("666666", alpha));
  _downloadedLabel->setTextColor(chapterCellHex("666666", alpha));
  _commentsLabel->setTextColor(chapterCellHex("666666", alpha));
  _commentsImageView->setAlpha(alpha);
}
