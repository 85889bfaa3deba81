#include "app/BOOK/KPRedingChapterListTableCell.h"

#include <algorithm>

#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTitleLeft = 20;
constexpr double kMarkGap = 12;
constexpr double kMarkWidth = 14;

// Rows are titled by "name", or by "title" when there is no "name".
const char* chapterListTitleKey(const foundation::Value& chapter) {
  return foundation::hasKey(chapter, "name") ? "name" : "title";
}

}  // namespace

std::shared_ptr<KPRedingChapterListTableCell> KPRedingChapterListTableCell::create() {
  std::shared_ptr<KPRedingChapterListTableCell> cell(new KPRedingChapterListTableCell());
  cell->setUpSubviews();
  return cell;
}

KPRedingChapterListTableCell::KPRedingChapterListTableCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void KPRedingChapterListTableCell::setUpSubviews() {
  auto title = ui::Label::create();
  title->setTextColor(graphics::Color::whiteColor());
  // A title wider than its row ends in an ellipsis.
  title->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  contentView()->addSubview(title);
  _titleLabel = title;
  auto lock = ui::ImageView::create();
  lock->setContentMode(ui::ContentMode::scaleAspectFit);
  lock->setClipsToBounds(true);
  lock->setHidden(true);
  contentView()->addSubview(lock);
  _lockImageView = lock;
}

void KPRedingChapterListTableCell::setDataDic(const foundation::Value& chapter) {
  _dataDic = chapter;
  const char* key = chapterListTitleKey(chapter);
  titleLabel()->setText(foundation::StringFormat::format("%@", {foundation::find(chapter, key) ? chapter[key] : foundation::Value()}));
  _isCurrentChapter = foundation::stringValue(_currentChapterDic, key) == foundation::stringValue(chapter, key);
  setSelected(_isCurrentChapter, false);
  unsigned status = static_cast<unsigned>(foundation::intValue(chapter, "lock_type"));
  if (foundation::stringValue(chapter, "downLoad") == "YES") status = KPChapterLockStatusDownloaded;
  setLockStatus(status);
  setNeedsLayout();
}

void KPRedingChapterListTableCell::setLockStatus(unsigned lockStatus) {
  _lockStatus = lockStatus;
  auto lock = lockImageView();
  const char* image = nullptr;
  switch (lockStatus) {
    case KPChapterLockStatusLocked:
      image = "icon_reding_lock";
      break;
    case KPChapterLockStatusUnlocked:
      image = "icon_reding_unlock";
      break;
    case KPChapterLockStatusDownloaded:
      image = "icon_reding_download";
      break;
    default:
      break;
  }
  // A free chapter shows no mark; other states set none of their own.
  lock->setHidden(lockStatus == KPChapterLockStatusFree);
  if (image) lock->setImage(graphics::Image::named(image));
}

void KPRedingChapterListTableCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  auto title = titleLabel();
  title->sizeToFit();
  // The title takes the row's width, less the margins and the mark after it:
  // the list covers half the screen, and a quarter of it cut every name.
  const double room = contentView()->bounds().width() - 2 * kTitleLeft - kMarkGap - kMarkWidth;
  const double width = std::max(0.0, std::min(title->frame().width(), room));
  title->setFrame({kTitleLeft, 0, width, contentView()->bounds().height()});
  auto lock = lockImageView();
  lock->setFrame({title->frame().maxX() + kMarkGap, title->frame().center().y - 6.5, kMarkWidth, 13});
}

void KPRedingChapterListTableCell::setSelected(bool selected, bool animated) {
  ui::TableViewCell::setSelected(selected, animated);
  if (selected) setBackgroundColor(graphics::Color::white(0.83));
}
