// The paginator of one novel chapter: turns the items of the chapter's
// "1.json" into blocks and pages at a font size and page area, and answers
// page lookups by page number, paragraph index and picture number.
//
// Items are dictionaries {"type": 0 text paragraph, 1 picture, 2 chapter
// title; "value": text or picture file name}. Paragraph indexes count the
// text items from 0; pictures are numbered from 1.
//
// State: 0 no usable items, 1 items set, 2 reset and ready, 3 pass running,
// 4 paginated. The pass runs on the default global queue on its own copy of
// the items and reports success on the main queue; a reset (also a new font
// size) while it runs makes it stale: its result is dropped and it never
// reports. Pages are answered only in state 4. Main thread only.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/NovelReading/E_PagingDelegate.h"
#include "app/Shared/NovelReading/PageModel.h"
#include "app/Shared/NovelReading/ParagraphModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

class E_Paging : public std::enable_shared_from_this<E_Paging> {
 public:
  enum State : unsigned { kNoItems = 0, kItemsSet = 1, kReady = 2, kPaging = 3, kPaged = 4 };
  static constexpr long kPagingErrorCode = 101;    // "正在计算"
  static constexpr long kNoSourceErrorCode = 103;  // "数据源不存在"
  static constexpr unsigned kDefaultFont = 17;

  using Blocks = std::vector<std::shared_ptr<ParagraphModel>>;

  // Where a page lies: its block, the block's type and the page inside it.
  struct PageLocation {
    std::size_t J_idx = 0;
    std::string type;
    std::size_t newPage = 0;
  };

  static std::shared_ptr<E_Paging> create(std::string chapterID = {});
  ~E_Paging();
  E_Paging(const E_Paging&) = delete;
  E_Paging& operator=(const E_Paging&) = delete;

  // Keeps the items whose trimmed value is not empty; state 1 when any is
  // left. None left: the earlier items stay and the delegate hears 103 now.
  void setChapterArray(const foundation::Value& items);
  const foundation::Value& chapterArray() const { return _chapterArray; }

  // A new size resets the pages first.
  void setContentFont(unsigned points);
  unsigned contentFont() const { return _contentFont; }
  // Read when a pass starts; does not reset.
  void setTextRenderSize(foundation::Size size) { _textRenderSize = size; }
  foundation::Size textRenderSize() const { return _textRenderSize; }

  void setChapterID(std::string chapterID) { _chapterID = std::move(chapterID); }
  const std::string& chapterID() const { return _chapterID; }
  void setDelegate(std::weak_ptr<E_PagingDelegate> delegate) { _delegate = std::move(delegate); }
  State state() const { return _state; }

  // Starts a pass; 101 while one runs, 103 without items.
  void paginate();
  // State 2 with items, else 0; drops the pages; a running pass goes stale.
  void clearForRePaging();

  // Lookups, valid in state 4 (else: 0 pages, nothing, -1).
  std::size_t pageCount() const;
  const Blocks& separateArray() const { return _separateArray; }
  std::optional<PageLocation> locationPage(std::size_t page) const;
  std::shared_ptr<PageModel> infoOfPage(std::size_t page) const;
  // The first page on which the paragraph begins; the last page when none.
  long locatingPageOfOriginalParagraphIndex(std::size_t paragraphIndex) const;
  // The page of the n-th picture (from 1); 0 when there are fewer.
  long locatingPageOfIamgeIndex(std::size_t imageIndex) const;
  // The number (from 1) of the picture shown by this page model; 0 when it is
  // no picture page of this chapter.
  long locatingImageIndexByImagePageModel(const PageModel* model) const;

  // The pass itself, on the calling thread: the blocks with their pages
  // numbered and completed; nullopt when cancelled says so between items.
  static std::optional<Blocks> cutChapter(const foundation::Value& items, unsigned contentFont,
                                          foundation::Size textRenderSize,
                                          const std::atomic<unsigned>* generation = nullptr,
                                          unsigned expectedGeneration = 0);

 private:
  explicit E_Paging(std::string chapterID);
  void refuse(long code, const char* description);
  void finishPass(unsigned generation, Blocks blocks);

  std::string _chapterID;
  unsigned _contentFont = kDefaultFont;
  foundation::Value _chapterArray = foundation::Value::array();
  std::weak_ptr<E_PagingDelegate> _delegate;
  State _state = kNoItems;
  Blocks _separateArray;
  std::size_t _pageCount = 0;
  foundation::Size _textRenderSize;
  // Bumped by every reset; a pass whose number is no longer current is stale.
  std::shared_ptr<std::atomic<unsigned>> _generation = std::make_shared<std::atomic<unsigned>>(0);
};
