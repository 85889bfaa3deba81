/*
 * Builds the tile's subviews lazily and brings them up to date in layoutSubviews. The setters only
 * store values, so a changed title, flag or lock status shows after the next layout pass. Views
 * are stacked in the order they are first made, with the background first, while the lock badge is
 * rebuilt and added last on every pass.
 */
#include "app/BOOK/BookDetail/chapterCollectionCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<chapterCollectionCell> chapterCollectionCell::create(const foundation::Rect& frame) {
  // The constructor is protected, so std::make_shared could not call it.
  return std::shared_ptr<chapterCollectionCell>(new chapterCollectionCell(frame));
}

std::string chapterCollectionCell::getConllectionViewCellIdentifier() {
  return std::string("chapterCollectionCell") + "Identifier";
}

std::shared_ptr<ui::ImageView> chapterCollectionCell::bgView() {
  if (!_bgView) {
    _bgView = ui::ImageView::create(foundation::Rect{{0, 0}, contentView()->bounds().size});
    contentView()->addSubview(_bgView);
  }
  return _bgView;
}

std::shared_ptr<ui::ImageView> chapterCollectionCell::readedImageView() {
  if (!_readedImageView) {
    _readedImageView = ui::ImageView::create(foundation::Rect{{0, 0}, bounds().size});
    _readedImageView->setAccessibilityIdentifier("chapterReadOverlay");
    _readedImageView->setImage(graphics::Image::named("icon_btn_section_readed"));
    _readedImageView->setClipsToBounds(true);
    // Starts hidden; layoutSubviews decides on each pass whether it shows, which also resets a
    // reused cell.
    _readedImageView->setHidden(true);
    contentView()->addSubview(_readedImageView);
  }
  return _readedImageView;
}

std::shared_ptr<ui::ImageView> chapterCollectionCell::histTipView() {
  if (!_histTipView) {
    _histTipView = ui::ImageView::create(foundation::Rect{0, 0, 15, 15});
    _histTipView->setAccessibilityIdentifier("chapterLastReadMark");
    _histTipView->setImage(graphics::Image::named("icon_continue"));
    _histTipView->setClipsToBounds(true);
    contentView()->addSubview(_histTipView);
  }
  return _histTipView;
}

std::shared_ptr<ui::Label> chapterCollectionCell::titleLabel() {
  if (!_titleLabel) {
    const foundation::Size size = bounds().size;
    _titleLabel = ui::Label::create({0, 2.5, size.width, size.height - 5});
    _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
    _titleLabel->setFont(graphics::Font::systemFont(13));
    _titleLabel->setTextAlignment(graphics::TextAlignment::center);
    contentView()->addSubview(_titleLabel);
  }
  return _titleLabel;
}

// Not a plain getter: each call discards the badge and builds another from the current status, so
// a pointer kept from an earlier call is no longer the one on screen. With nothing to show, the
// old badge is gone and the result is nullptr.
std::shared_ptr<ui::View> chapterCollectionCell::lockStatusView() {
  if (_lockStatusView) _lockStatusView->removeFromSuperview();
  _lockStatusView = UIViewLockStatusView::getViewWithStatus(_lockStatus, "0", _isLimitFree, std::nullopt);
  if (!_lockStatusView) return nullptr;
  _lockStatusView->setAccessibilityIdentifier("chapterLockBadge");
  const double contentWidth = contentView()->bounds().size.width;
  foundation::Rect frame = _lockStatusView->frame();
  if (_lockStatus == KPChapterLockStatusLimitedFree) {
    frame.origin = {contentWidth - 26, 7 - frame.size.height};
  } else {
    // Centres the badge on the right edge with its bottom at y = 9. For a content width of 100 and
    // a 30 x 14 badge the origin is (85, -5); the limited-free branch would give (74, -7). Both
    // reach above the tile, so clipping the content view would cut them.
    frame.origin = {contentWidth - frame.size.width / 2, 9 - frame.size.height};
  }
  _lockStatusView->setFrame(frame);
  contentView()->addSubview(_lockStatusView);
  return _lockStatusView;
}

void chapterCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  bgView()->setImage(graphics::Image::named("icon_btn_section_bg"));
  readedImageView()->setHidden(!_needShowReadedImageView);
  if (_needShowHistoryTipView) {
    histTipView()->setHidden(false);
  } else if (_histTipView) {
    // Tests the field, not the accessor, so that a tile that never needed the mark does not create
    // one just to hide it.
    _histTipView->setHidden(true);
  }
  titleLabel()->setText(_chpaterTitle);
  lockStatusView();
}
