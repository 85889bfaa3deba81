// What the page browser tells its host reader, and asks of it. Every
// operation but the chapter-end footer is required.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace ui {
class View;
}
class KPBookReadingChpaterModel;

class KPBookReadingBrowserDelegate {
 public:
  virtual ~KPBookReadingBrowserDelegate() = default;

  // The image host of the page replies changed.
  virtual void refreshCdn(const std::string& cdn) = 0;
  // The chapter list arrived (or the downloaded chapters stand in for it).
  virtual void refreshDataSource(const std::vector<foundation::Value>& chapters, const std::string& cdn) = 0;
  // The "data" of the book information reply.
  virtual void requestedBookInfo(const foundation::Value& bookInfo) = 0;
  // The user started dragging the pages.
  virtual void beginScroll() = 0;
  // The page now shown.
  virtual void scrollToImageID(const std::string& imageID, const std::string& chapterID) = 0;
  // The pages of the current chapter arrived, or the shown chapter changed.
  virtual void didRequestedIamgesInfoAndConvertToChapterModel(
      const std::shared_ptr<KPBookReadingChpaterModel>& chapter) = 0;
  // A page image is on screen.
  virtual void imageDidCompleteLoadImageID(const std::string& imageID, const std::string& page,
                                           const std::string& chapterID) = 0;
  virtual void shakeGestureHandler() = 0;
  // A move past the end of the last chapter.
  virtual void scrollToLastIamge() = 0;
  // 0 high, 1 normal, 2 smooth; asked before every page address is made.
  virtual unsigned long imageQuality() = 0;
  // A neighbouring or chosen chapter answered that the user must log in.
  virtual void pushToLoginVC() = 0;
  // Optional (vertical comics): the chapter-end footer for a chapter
  // position (0 only, 1 first, 2 middle, 3 last); nullptr: no footer.
  virtual std::shared_ptr<ui::View> footerViewIfBookTypeEqualTypeVC(long /*status*/) { return nullptr; }
};
