// The vertical readers driven as a user drives them, on the paged reader's
// fixture: stand-in servers in this process, a fresh sandbox, a manual
// clock and a navigation stack with a plain screen to open them from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../ReaderTestSupport.h"
#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/VertComicReadingViewController/KPVCBottomSettingBar.h"
#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicSingleReadingViewController.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"

namespace vertreadertest {

using foundation::Value;

// Fixture vertical comics: 1004 (11 free chapters), 1008 (7 free chapters).
inline constexpr const char* kVerticalBook = "1004";
inline constexpr const char* kShortVerticalBook = "1008";
// A vertical comic that takes no rewards (its first chapters are free).
inline constexpr const char* kNoRewardsVerticalBook = "1012";

class VertReaderFixture : public readertest::ReaderFixture {
 protected:
  // Pictures of earlier tests' servers never hold up this test's.
  VertReaderFixture() { net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create()); }
  ~VertReaderFixture() override {
    _vert.reset();
    _single.reset();
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
  }

  std::shared_ptr<VertComicReadingViewController> openVertical(const std::string& bookID, const std::string& chapterID,
                                                               bool withList = true) {
    _vert = VertComicReadingViewController::create();
    _vert->setBookID(bookID);
    _vert->setBookTitle(book(bookID).title);
    _vert->setCurrentChapterID(chapterID);
    if (withList) _vert->setDataSource(chaptersOf(bookID));
    _vert->setCoverUrl(_server->imageBase() + "cover/" + bookID + ".jpg");
    _vert->setUpdateTime("1700000000");
    _vert->setGet_coin("1");
    _navigation->pushViewController(_vert, true);
    settle();
    return _vert;
  }

  std::shared_ptr<KPBookReadingBrowser> vbrowser() const { return _vert ? _vert->browserVC() : _single->browserVC(); }
  std::string vshownChapter() const { return vbrowser()->getCurrentChapterID(); }
  // The chapter's first picture is on screen.
  bool waitForChapter(const std::string& chapterID) {
    const bool shown = waitFor([&] {
      auto shownBrowser = vbrowser();
      if (!shownBrowser || shownBrowser->getCurrentChapterID() != chapterID) return false;
      auto list = shownBrowser->collectionView();
      if (!list) return false;
      auto cell = std::dynamic_pointer_cast<KPBookReadingBrowserCell>(
          list->cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0)));
      // Vertical pages show a placeholder picture until theirs arrives.
      const auto shown = cell ? cell->getCurrentImage() : nullptr;
      return shown && !shown->isEmpty() &&
             shown != graphics::Image::named(KPBookReadingBrowserCell::kPlaceholderImage);
    });
    advance(KPBookReadingBrowser::kLoadingFadeDuration + 0.05);
    return shown;
  }
  // A tap in the middle of the reader (the tap waits for a double tap to fail).
  void tapMiddle() {
    const auto bounds = _window->bounds();
    tapReaderAt({bounds.width() / 2, bounds.height() / 2});
  }
  void finishBars() { advance(KPVCTopBar::kAnimationDuration + 0.05); }

  std::shared_ptr<VertComicReadingViewController> _vert;
  std::shared_ptr<VertComicSingleReadingViewController> _single;
};

}  // namespace vertreadertest
