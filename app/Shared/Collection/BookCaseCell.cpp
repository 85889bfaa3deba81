/*
 * Draws one bookcase cell from two sources: a row item, applied at once by setCaseItem, and an
 * optional download book, read again on each layout pass. Download reports carry no data into the
 * views; they only request a layout, and layoutSubviews then takes progress, title and chapter
 * counts from the book. The views are built once and held weakly, since the view tree owns them.
 * Local covers are decoded on a background queue, and a generation counter ties each result to the
 * row that asked for it.
 */
#include "app/Shared/Collection/BookCaseCell.h"

#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SafePath.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kBookCaseCheckSize = 15;
// Two points more than the check size, which leaves a 2 point gap to the cover's right and bottom
// edges. On a 90 by 120 cover the mark spans 73 to 88 across and 103 to 118 down.
constexpr double kBookCaseCheckInset = 17;
constexpr double kBookCasePushSize = 22;
constexpr double kBookCaseDotSize = 8;
constexpr double kBookCaseShadeDuration = 0.01;

// Row fields and the user id are text, so number comparisons go through this conversion first.
long bookCaseInteger(const std::string& text) { return foundation::intValue(foundation::Value(text)); }
double bookCaseDouble(const std::string& text) { return foundation::doubleValue(foundation::Value(text)); }

// The height of the shade over a cover of height cover at progress.
double bookCaseShadeHeight(double cover, double progress) { return progress > 1 ? 0 : cover - cover * progress; }

}  // namespace

std::shared_ptr<BookCaseCell> BookCaseCell::create(const ui::Rect& frame) {
  // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
  std::shared_ptr<BookCaseCell> cell(new BookCaseCell(frame));
  cell->buildViews();
  return cell;
}

BookCaseCell::BookCaseCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

double BookCaseCell::coverHeight() const { return frame().width() * 4 / 3; }

void BookCaseCell::buildViews() {
  const double width = frame().width();
  const double height = frame().height();
  const double cover = coverHeight();
  // The two text lines share what the cover leaves. For a 90 by 160 cell the cover takes 120, each
  // line is 20 high, the title starts at 120 and the detail at 140.
  const double line = (height - cover) / 2;
  auto content = contentView();

  auto imageView = ui::ImageView::create(ui::Rect{0, 0, width, cover});
  imageView->setContentMode(ui::ContentMode::scaleAspectFill);
  imageView->setClipsToBounds(true);
  content->addSubview(imageView);
  // The member is a weak handle. The view has to be in the tree before the local pointer ends, or
  // the handle would expire.
  _imageView = imageView;

  auto pushView = ui::ImageView::create(ui::Rect{2, 2, kBookCasePushSize, kBookCasePushSize});
  pushView->setImage(graphics::Image::named(kPushOffImage));
  imageView->addSubview(pushView);
  _pushImageView = pushView;

  auto title = ui::Label::create({0, height - 2 * line, width, line});
  title->setFont(graphics::Font::systemFont(12));
  title->setTextColor(graphics::Color::black());
  content->addSubview(title);
  _titleLabel = title;

  auto detail = ui::Label::create({0, height - line, width, line});
  detail->setFont(graphics::Font::systemFont(11));
  detail->setTextColor(graphics::Color::white(119.0 / 255.0));
  content->addSubview(detail);
  _detailLabel = detail;

  auto shade = ui::ImageView::create(ui::Rect{0, 0, width, cover});
  shade->setBackgroundColor(graphics::Color::white(50.0 / 255.0, 0.6));
  content->addSubview(shade);
  _progressView = shade;

  // Centred on the cover's top right corner, so half of it sticks out. It is a child of the
  // content view because the cover image clips its children.
  auto dot = ui::View::create({width - kBookCaseDotSize / 2, -kBookCaseDotSize / 2, kBookCaseDotSize, kBookCaseDotSize});
  dot->setBackgroundColor(graphics::Color::rgba(1, 0, 0));
  dot->layer()->setCornerRadius(kBookCaseDotSize / 2);
  dot->setClipsToBounds(true);
  dot->setHidden(true);
  content->addSubview(dot);
  _updateImageView = dot;

  // Both pictures must be loaded before createCheckImageView, which puts the unchecked one on the
  // new mark.
  _checkedImage = graphics::Image::named(kCheckedImage);
  _uncheckedImage = graphics::Image::named(kUncheckedImage);
  createCheckImageView();
  setProgressHidden(true);
}

void BookCaseCell::createCheckImageView() {
  // Keeps a second call from adding another mark on top of the first.
  if (checkImageView()) return;
  const double cover = coverHeight();
  auto check = ui::ImageView::create(
      ui::Rect{frame().width() - kBookCaseCheckInset, cover - kBookCaseCheckInset, kBookCaseCheckSize,
               kBookCaseCheckSize});
  check->setImage(_uncheckedImage);
  check->setHidden(true);
  contentView()->addSubview(check);
  _checkImageView = check;
}

void BookCaseCell::prepareForReuse() {
  ui::CollectionViewCell::prepareForReuse();
  // Makes a local cover still being decoded for the old row stale from this moment, even before
  // setCaseItem brings the next row.
  ++_coverGeneration;
}

void BookCaseCell::setCaseItem(const std::shared_ptr<BookCaseItem>& caseItem) {
  _caseItem = caseItem;
  // Raised before the null check, so clearing the row also drops a pending local cover.
  ++_coverGeneration;
  setIsPush(false);
  setProgressHidden(true);
  if (!caseItem) return;

  auto check = checkImageView();
  auto push = pushImageView();
  // 0 hides both marks, 1 shows an empty check and 2 a ticked one. Other values leave the marks as
  // they were.
  switch (caseItem->editState) {
    case 0:
      check->setHidden(true);
      push->setHidden(true);
      break;
    case 1:
      check->setHidden(false);
      check->setImage(_uncheckedImage);
      push->setHidden(false);
      break;
    case 2:
      check->setHidden(false);
      check->setImage(_checkedImage);
      push->setHidden(false);
      break;
    default:
      break;
  }

  titleLabel()->setText(caseItem->title);
  detailLabel()->setText("阅读进度 0%");
  loadCover(caseItem->thumb);
  // Has to come before showLoginMarks, which returns early when nobody is logged in and would
  // otherwise leave the previous row's dot showing.
  setIsUpdate(false);
  showLoginMarks();
  showProgressText();
}

void BookCaseCell::showLoginMarks() {
  // An id that converts to less than 1 counts as logged out. The push mark then gets its off
  // picture, while its visibility stays as the edit state set it.
  const bool loggedIn = bookCaseInteger(UserManager::userid()) >= 1;
  if (!loggedIn) {
    setIsPush(false);
    return;
  }
  // The dot shows only when the update is later than hit_time: 100 against 200 shows it, equal
  // values do not.
  setIsUpdate(bookCaseInteger(_caseItem->hit_time) < bookCaseInteger(_caseItem->updatetime));
  // Runs after the edit state was applied, so a row without a push value hides the mark even while
  // editing.
  if (_caseItem->bpush.empty()) {
    pushImageView()->setHidden(true);
  } else {
    setIsPush(_caseItem->bpush == "1");
  }
}

void BookCaseCell::showProgressText() {
  if (_caseItem->proportion.empty()) {
    detailLabel()->setText("阅读进度 0%");
    return;
  }
  // proportion is a fraction: "0.256" becomes 25.6 and is shown as 26%. The percent sign is passed
  // as an argument, which keeps it out of the format syntax.
  detailLabel()->setText(
      foundation::StringFormat::format("阅读进度 %.0f%@", {bookCaseDouble(_caseItem->proportion) * 100, "%"}));
}

void BookCaseCell::loadCover(const std::string& thumb) {
  if (thumb.empty()) return;
  auto cover = imageView();
  const ui::Rect bounds = cover->bounds();
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // does not search the rest of the text.
  if (thumb.rfind("http", 0) == 0) {
    UIImageViewWebImageClip::setImageWithURLStr(*cover, thumb, graphics::Image::named(kPlaceholderImage),
                                                kCornerRadius, kBorderWidth,
                                                UIColorUtilitys::changeColorToRGB(kBorderHex), bounds.size);
    return;
  }
  loadLocalCover(thumb);
}

bool BookCaseCell::isReadableLocalCover(const std::string& path) {
  if (path.empty()) return false;
  const std::filesystem::path file(path);
  // A relative path would depend on the current directory, so it is refused before the folder
  // test.
  if (!file.is_absolute()) return false;
  const auto documents = foundation::Sandbox::documentsDirectory();
  return foundation::SafePath::isInside(documents / "comic", file) ||
         foundation::SafePath::isInside(documents / "NVNovel", file);
}

void BookCaseCell::loadLocalCover(const std::string& path) {
  // A web cover a reused cell was still loading must not land over this one.
  net::ImageViewLoader::cancelImageDownloadTask(*imageView());
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  // Without a downloader there is no cache; the cover is still loaded, but decoded again each
  // time.
  auto cache = downloader ? downloader->imageCache() : nullptr;
  if (cache) {
    if (auto cached = cache->image(path)) {
      imageView()->setImage(cached);
      net::ImageViewLoader::noteShownWithoutLoading(*imageView(), path);
      return;
    }
  }
  if (!isReadableLocalCover(path)) return;
  const ui::Size size = imageView()->bounds().size;
  // The decoder is given a size in pixels and the rounding step one in points. Both are read here
  // because the views belong to the main thread.
  const ui::Size pixels = imageView()->displayPixelSize();
  const std::uint64_t generation = _coverGeneration;
  // The weak handle lets the cell go away while its picture is still being decoded.
  std::weak_ptr<BookCaseCell> weak = std::static_pointer_cast<BookCaseCell>(sharedView());
  const graphics::Color border = UIColorUtilitys::changeColorToRGB(kBorderHex);
  foundation::dispatch::global().async([weak, path, size, pixels, generation, cache, border] {
    auto picture = graphics::Image::fromFile(path, static_cast<int>(std::ceil(pixels.width)),
                                             static_cast<int>(std::ceil(pixels.height)));
    if (!picture || picture->isEmpty()) return;
    auto rounded = picture->roundedThumbnail(size, kCornerRadius, kBorderWidth, border);
    if (!rounded || rounded->isEmpty()) return;
    // Stored before the row check below, so the work is kept even if the cell has moved on. The
    // next request for this path is answered from the cache.
    if (cache) cache->addImage(rounded, path);
    foundation::dispatch::main().async([weak, rounded, generation, path] {
      auto cell = weak.lock();
      // A reused cell shows another row now: the picture stays in the cache only.
      if (!cell || cell->_coverGeneration != generation) return;
      cell->imageView()->setImage(rounded);
      net::ImageViewLoader::noteShownWithoutLoading(*cell->imageView(), path);
    });
  });
}

void BookCaseCell::setChecked(bool checked) {
  checkImageView()->setImage(checked ? _checkedImage : _uncheckedImage);
  // Unticking writes 1, not 0, because 0 would mean the mark is hidden. The row object is shared,
  // so its other holders see the change.
  if (_caseItem) _caseItem->editState = checked ? 2 : 1;
}

void BookCaseCell::setIsUpdate(bool isUpdate) { updateImageView()->setHidden(!isUpdate); }

void BookCaseCell::setIsPush(bool isPush) {
  pushImageView()->setImage(graphics::Image::named(isPush ? kPushOnImage : kPushOffImage));
}

void BookCaseCell::setProgressHidden(bool progressHidden) {
  auto shade = ProgressView();
  ui::Rect frame = shade->frame();
  // Changes the height only. The hidden flag is used separately by layoutSubviews for finished
  // books.
  frame.size.height = progressHidden ? 0 : coverHeight();
  shade->setFrame(frame);
}

void BookCaseCell::setProgress(double progress, bool animated) {
  auto shade = ProgressView();
  const double cover = coverHeight();
  if (!animated) {
    ui::Rect frame = shade->frame();
    // The top edge stays put, so the cover clears from the bottom up: a 120 high cover at 0.25
    // keeps a 90 high shade. Progress above 1 gives 0 instead of a negative height.
    frame.size.height = bookCaseShadeHeight(cover, progress);
    shade->setFrame(frame);
    return;
  }
  // Captures the shade and plain numbers, so the block does not need the cell itself.
  ui::View::animate(kBookCaseShadeDuration, [shade, cover, progress] {
    ui::Rect frame = shade->frame();
    frame.size.height = cover - cover * progress;
    shade->setFrame(frame);
  });
}

void BookCaseCell::setBookEntity(const std::shared_ptr<KPComicDownloadBook>& bookEntity) {
  _bookEntity = bookEntity;
  if (!bookEntity) return;
  // An earlier book is not told that the cell has left it; its reports are turned away by the
  // pointer comparison in the two component methods.
  bookEntity->setComicDelegate(std::static_pointer_cast<BookCaseCell>(sharedView()));
  setProgressHidden(false);
  setProgress(bookEntity->progress(), true);
  detailLabel()->setTextAlignment(graphics::TextAlignment::left);
  // The title and chapter count are filled in by the layout pass requested here.
  setNeedsLayout();
}

void BookCaseCell::componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                               double /*progress*/) {
  if (_bookEntity && component.get() == _bookEntity.get()) setNeedsLayout();
}

void BookCaseCell::componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                            unsigned /*state*/, unsigned /*oldState*/) {
  if (_bookEntity && component.get() == _bookEntity.get()) setNeedsLayout();
}

void BookCaseCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  auto cover = imageView();
  if (_bookEntity) {
    auto shade = ProgressView();
    // A finished book needs no shade. Any other state shows it again, since this cell may have
    // hidden it on an earlier pass.
    if (_bookEntity->state() == kFinishedDownloadState) {
      shade->setHidden(true);
    } else {
      shade->setHidden(false);
      setProgress(_bookEntity->progress(), false);
    }
    // editState may have changed in the shared row without a new setCaseItem call, so the mark is
    // brought in line on each pass in download mode.
    if (_caseItem) {
      auto check = checkImageView();
      if (_caseItem->editState == 2 || _caseItem->editState == 1) {
        const auto& wanted = _caseItem->editState == 2 ? _checkedImage : _uncheckedImage;
        if (check->image() != wanted) check->setImage(wanted);
        check->setHidden(false);
      } else if (_caseItem->editState == 0) {
        check->setHidden(true);
      }
    }
  }
  // The file is read on the main thread, but only while the cover has no picture, so later passes
  // skip it once one is shown.
  if (cover && !cover->image() && _bookEntity) {
    const ui::Size shown = cover->displayPixelSize();
    auto picture = graphics::Image::fromFile(_bookEntity->thumbPath(), static_cast<int>(std::ceil(shown.width)),
                                             static_cast<int>(std::ceil(shown.height)));
    if (picture && !picture->isEmpty()) cover->setImage(picture);
  }
  // When the book has a thumb URL the cover is left empty, so the next pass tries the file again.
  // Otherwise the placeholder fills it and ends those tries.
  if (cover && !cover->image() && (!_bookEntity || _bookEntity->thumbURLString().empty())) {
    cover->setImage(graphics::Image::named(kPlaceholderImage));
  }
  if (_bookEntity) {
    // Replaces the texts setCaseItem wrote. With 3 of 10 chapters finished the detail line ends in
    // 3/10.
    titleLabel()->setText(_bookEntity->bookTitle());
    detailLabel()->setText(foundation::StringFormat::format(
        "已下载:%ld/%lu", {static_cast<std::int64_t>(_bookEntity->finishedChpaterIDs().size()),
                          static_cast<std::int64_t>(_bookEntity->chapterModels().size())}));
  }
}
