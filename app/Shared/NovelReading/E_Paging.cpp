/*
 * Cuts a chapter's items into text and picture blocks, lays the text out into pages and answers
 * lookups on the result. paginate() hands copies of the items, font and area to a background
 * queue, where cutChapter() feeds a ChapterPagingPass; finishPass() then installs the blocks on
 * the main queue and tells the delegate. Consecutive text items share one block and a picture
 * closes it, so page numbers run across blocks while text ranges count inside one block. A shared
 * generation counter ties each pass to the settings it started with: raising it makes the running
 * pass worthless.
 */
#include "app/Shared/NovelReading/E_Paging.h"

#include <algorithm>

#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"
#include "app/General/Categorys/NSMutableAttributedStringTitle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/FrameLayout.h"

namespace {

namespace pagingText = foundation::text;

constexpr int kPagingTextItem = 0;
constexpr int kPagingImageItem = 1;
constexpr int kPagingTitleItem = 2;

// Builds the blocks of one chapter, item by item.
class ChapterPagingPass {
 public:
  ChapterPagingPass(unsigned font, foundation::Size area) : _font(font), _area(area) {}

  // Joins the item to the open block, one line per item. A title becomes a line of the text too,
  // but does not advance the paragraph counter, so paragraph indexes ignore it;
  // completeTextPages() has to subtract that line again.
  void addText(const std::string& value, bool isTitle) {
    const std::string trimmed = pagingText::trim(value, pagingText::TrimSet::SpacesAndTabs);
    if (isTitle) {
      _title = trimmed;
      _meetTitle = true;
    } else {
      ++_currentParagraph;  // wraps from "none" to 0
    }
    if (_pending) {
      _pending->append("\n").append(trimmed);
    } else {
      _pending = trimmed;
    }
  }

  // A picture ends the open text block, since it takes a page of its own. The text must be closed
  // before the picture is added to keep the blocks in reading order.
  void addImage(const std::string& value) {
    if (_pending && !_pending->empty()) {
      _pending = pagingText::trim(*_pending, pagingText::TrimSet::SpacesAndTabs);
      closeTextBlock();
    }
    // Needed for pending text that is empty: it was not closed above and is dropped without a
    // block.
    _pending.reset();
    auto block = std::make_shared<ParagraphModel>();
    block->type = ParagraphModel::kImageType;
    block->value = value;
    _blocks.push_back(std::move(block));
  }

  // Numbers the pages and completes the page models.
  E_Paging::Blocks finish() {
    // Text still pending closes the last block, whatever kind of item ended the list.
    if (_pending) closeTextBlock();
    // Gives each block its span of chapter-wide page numbers. Three text pages, a picture and two
    // more text pages become {0, 3}, {3, 1} and {4, 2}, six pages in all.
    std::size_t count = 0;
    for (const auto& block : _blocks) {
      if (block->isImage()) {
        block->range = {count, 1};
        block->imageModel = std::make_shared<PageModel>();
        block->imageModel->type = PageModel::image;
        block->imageModel->setValue(block->value);
        count += 1;
      } else {
        block->range = {count, block->pages.size()};
        count += block->pages.size();
        completeTextPages(*block);
      }
    }
    return std::move(_blocks);
  }

 private:
  // Turns the pending text into a block and cuts it at once. The title goes to the first block
  // closed after it was met; clearing the flag keeps later blocks from getting it again.
  void closeTextBlock() {
    auto block = std::make_shared<ParagraphModel>();
    block->type = ParagraphModel::kTextType;
    block->value = _pending.value_or(std::string());
    if (_meetTitle) {
      _meetTitle = false;
      block->title = _title;
    }
    _pending.reset();
    cut(*block);
    _blocks.push_back(std::move(block));
  }

  void cut(ParagraphModel& block) {
    // Paragraphs 0 to 2 give {0, 3}, and the next block starts at 3. A block holding only the
    // title gives {0, 0}: the counter still has its wrapped start value, and adding 1 brings the
    // length back to 0.
    block.originalParagraphRange = {_firstParagraph, _currentParagraph - _firstParagraph + 1};
    _firstParagraph = _currentParagraph + 1;

    const graphics::Color clear = graphics::Color::clear();
    const graphics::AttributedString attributed =
        block.title ? NSMutableAttributedStringTitle::titleStringAttrTitle(*block.title, block.value, _font, clear)
                    : graphics::AttributedString(block.value, NSDictionaryAttributedStringDic::stringAttrWithFont(
                                                                  _font, graphics::TextAlignment::justified, clear));
    const std::size_t length = attributed.length();
    std::size_t offset = 0;
    // Only the ranges of the frames are kept. offset is the end of the text placed so far.
    for (const graphics::TextFrame& frame :
         graphics::FrameLayout::create(attributed)->frames(_area.width, _area.height)) {
      // An empty frame means that layout makes no more progress. With 900 units of text and frames
      // {0, 400}, {400, 400} and {800, 0}, the loop stops at 800 and the last page below takes
      // {800, 100}.
      if (frame.range.length == 0) break;
      auto page = std::make_shared<PageModel>();
      page->range = frame.range;
      block.pages.push_back(std::move(page));
      offset = frame.range.end();
    }
    if (offset >= length) {
      if (block.pages.empty()) block.pages.push_back(std::make_shared<PageModel>());  // an empty block: one empty page
      return;
    }
    if (offset == 0) {
      // Not even one line fits: an empty page, then one holding the whole block.
      auto empty = std::make_shared<PageModel>();
      empty->range = {0, 0};
      block.pages.push_back(std::move(empty));
    }
    // Nothing more fits from here: the rest of the block on one last page.
    auto rest = std::make_shared<PageModel>();
    rest->range = {offset, length - offset};
    block.pages.push_back(std::move(rest));
  }

  // Finds the paragraphs of each page by counting line breaks, as each item is one line of the
  // block. For "T\nAA\nBB" with title "T" and first paragraph 0, a page {0, 4} has one break,
  // hence two lines less the title: {0, 1}. The next page {4, 3} has one break before it and two
  // before its end, which gives {1, 1}.
  static void completeTextPages(ParagraphModel& block) {
    // Page ranges are applied as UTF-16 positions, so the breaks are counted in UTF-16 as well;
    // byte offsets would drift after the first non-ASCII character.
    const std::u16string utf16 = pagingText::toUTF16(block.value);
    const std::size_t first = block.originalParagraphRange.location;
    const std::size_t titleLines = block.title ? 1 : 0;
    // Line breaks before a position, counted on as the pages go forward.
    std::size_t counted = 0;
    std::size_t breaks = 0;
    const auto linesBefore = [&](std::size_t position) {
      position = std::min(position, utf16.size());
      // A position behind the last one restarts the count; otherwise each stretch of text is
      // scanned only once.
      if (position < counted) {
        counted = 0;
        breaks = 0;
      }
      breaks += static_cast<std::size_t>(std::count(utf16.begin() + static_cast<std::ptrdiff_t>(counted),
                                                    utf16.begin() + static_cast<std::ptrdiff_t>(position), u'\n'));
      counted = position;
      return breaks + 1;
    };
    // All pages of a block are given the same full text; page->range tells which part of it a page
    // shows.
    const auto shared = std::make_shared<const std::string>(block.value);
    for (const auto& page : block.pages) {
      page->type = PageModel::text;
      page->setValue(shared);
      const std::size_t start = page->range.location;
      const std::size_t startLines = linesBefore(start);
      const std::size_t endLines = linesBefore(start + page->range.length);
      if (start == 0) {
        page->title = block.title;
        page->originalParagraphRange = {first, endLines - std::min(endLines, titleLines)};
      } else {
        // A page with no line break in its range gets length 0: it lies inside a paragraph that an
        // earlier page already counts.
        page->originalParagraphRange = {first + startLines - titleLines, endLines - startLines};
      }
    }
  }

  unsigned _font;
  foundation::Size _area;
  std::string _title;
  bool _meetTitle = false;
  // No value means that no text block is open, which differs from an open block with empty text.
  std::optional<std::string> _pending;
  std::size_t _currentParagraph = static_cast<std::size_t>(-1);
  std::size_t _firstParagraph = 0;
  E_Paging::Blocks _blocks;
};

// Blank items are removed before a pass counts them, so they take up no paragraph index.
bool pagingItemIsUsable(const foundation::Value& item) {
  return !pagingText::trim(foundation::stringValue(item, "value"), pagingText::TrimSet::WhitespaceAndNewlines).empty();
}

}  // namespace

std::shared_ptr<E_Paging> E_Paging::create(std::string chapterID) {
  return std::shared_ptr<E_Paging>(new E_Paging(std::move(chapterID)));
}

E_Paging::E_Paging(std::string chapterID) : _chapterID(std::move(chapterID)) {}

// A pass still running holds the counter itself, not the paginator, so it can see this change and
// stop after the paginator is gone.
E_Paging::~E_Paging() { ++*_generation; }

void E_Paging::setChapterArray(const foundation::Value& items) {
  foundation::Value usable = foundation::Value::array();
  if (items.is_array()) {
    for (const auto& item : items) {
      if (item.is_object() && pagingItemIsUsable(item)) usable.push_back(item);
    }
  }
  if (usable.empty()) {
    refuse(kNoSourceErrorCode, "数据源不存在");
    return;
  }
  _chapterArray = std::move(usable);
  // The running pass works on the old items, so its result must not be accepted. The old blocks
  // stay in place until the next reset, but the page lookups no longer answer from them.
  if (_state == kPaging) ++*_generation;
  _state = kItemsSet;
}

void E_Paging::setContentFont(unsigned points) {
  // Setting the same size again keeps the finished pages and any running pass.
  if (points != _contentFont) clearForRePaging();
  _contentFont = points;
}

void E_Paging::clearForRePaging() {
  ++*_generation;
  _state = _chapterArray.empty() ? kNoItems : kReady;
  _separateArray.clear();
  _pageCount = 0;
}

void E_Paging::refuse(long code, const char* description) {
  if (auto delegate = _delegate.lock()) {
    // The delegate may release its last reference to the paginator during the call; this one keeps
    // the object alive until the call returns. The same holds in finishPass().
    auto protector = shared_from_this();
    delegate->paginater(*this, false, E_PagingError{"", code, description});
  }
}

void E_Paging::paginate() {
  // Must come before the reset, which would make the running pass stale instead of refusing the
  // new one.
  if (_state == kPaging) {
    refuse(kPagingErrorCode, "正在计算");
    return;
  }
  clearForRePaging();
  if (_state != kReady) {
    refuse(kNoSourceErrorCode, "数据源不存在");
    return;
  }
  _state = kPaging;
  // Read after the reset has raised the counter, so the new pass carries the current number.
  const unsigned generation = *_generation;
  std::weak_ptr<E_Paging> weakSelf = weak_from_this();
  // The block captures values and a weak pointer, so the worker does not touch the paginator's
  // fields or keep it alive. The weak pointer is locked only on the main queue, so the worker
  // never holds the last reference.
  foundation::dispatch::global().async([weakSelf, generationToken = _generation, generation, items = _chapterArray,
                                        font = _contentFont, area = _textRenderSize] {
    auto blocks = cutChapter(items, font, area, generationToken.get(), generation);
    if (!blocks) return;
    foundation::dispatch::main().async([weakSelf, generation, blocks = std::move(*blocks)]() mutable {
      if (auto self = weakSelf.lock()) self->finishPass(generation, std::move(blocks));
    });
  });
}

void E_Paging::finishPass(unsigned generation, Blocks blocks) {
  // A reset can still arrive between the worker's last check and this call on the main queue, so
  // the number is compared again.
  if (generation != *_generation || _state != kPaging) return;
  _separateArray = std::move(blocks);
  _pageCount = 0;
  for (const auto& block : _separateArray) _pageCount += block->range.length;
  // Set before the delegate is called, so that it can already look up pages.
  _state = kPaged;
  if (auto delegate = _delegate.lock()) {
    auto protector = shared_from_this();
    delegate->paginater(*this, true, std::nullopt);
  }
}

// Without a counter the pass cannot be cancelled. The check runs between items only, so the layout
// of the last block in finish() is not interrupted. Items of an unknown type are skipped, and a
// value that is no array gives no blocks.
std::optional<E_Paging::Blocks> E_Paging::cutChapter(const foundation::Value& items, unsigned contentFont,
                                                     foundation::Size textRenderSize,
                                                     const std::atomic<unsigned>* generation,
                                                     unsigned expectedGeneration) {
  ChapterPagingPass pass(contentFont, textRenderSize);
  if (!items.is_array()) return pass.finish();
  const std::size_t count = items.size();
  for (std::size_t index = 0; index < count; ++index) {
    if (generation && *generation != expectedGeneration) return std::nullopt;
    const auto& item = items[index];
    const int type = static_cast<int>(foundation::intValue(item, "type"));
    const std::string value = foundation::stringValue(item, "value");
    if (type == kPagingTextItem || type == kPagingTitleItem) {
      pass.addText(value, type == kPagingTitleItem);
    } else if (type == kPagingImageItem) {
      pass.addImage(value);
    }
  }
  return pass.finish();
}

std::size_t E_Paging::pageCount() const { return _state == kPaged ? _pageCount : 0; }

// Page 5 in a block with range {4, 2} is page 1 inside that block. A number past the last page
// gives nothing.
std::optional<E_Paging::PageLocation> E_Paging::locationPage(std::size_t page) const {
  if (_state != kPaged) return std::nullopt;
  for (std::size_t index = 0; index < _separateArray.size(); ++index) {
    const auto& block = *_separateArray[index];
    if (page >= block.range.location && page < block.range.end()) {
      return PageLocation{index, block.type, page - block.range.location};
    }
  }
  return std::nullopt;
}

std::shared_ptr<PageModel> E_Paging::infoOfPage(std::size_t page) const {
  const auto location = locationPage(page);
  if (!location) return nullptr;
  const auto& block = *_separateArray[location->J_idx];
  if (block.isImage()) return block.imageModel;
  return location->newPage < block.pages.size() ? block.pages[location->newPage] : nullptr;
}

// Pages with an empty paragraph range match nothing and are passed over: with {0, 2}, {2, 0} and
// {2, 3}, paragraph 2 is found on the third page.
long E_Paging::locatingPageOfOriginalParagraphIndex(std::size_t paragraphIndex) const {
  if (_state != kPaged || _pageCount == 0) return -1;
  for (const auto& block : _separateArray) {
    if (!block->isText()) continue;
    for (std::size_t page = 0; page < block->pages.size(); ++page) {
      const foundation::text::Range range = block->pages[page]->originalParagraphRange;
      if (range.location <= paragraphIndex && paragraphIndex < range.end()) {
        return static_cast<long>(block->range.location + page);
      }
    }
  }
  return static_cast<long>(_pageCount - 1);
}

// Counting starts at 1, so picture number 0 matches none and also ends at page 0.
long E_Paging::locatingPageOfIamgeIndex(std::size_t imageIndex) const {
  if (_state != kPaged) return -1;
  std::size_t number = 0;
  for (const auto& block : _separateArray) {
    if (block->isImage() && ++number == imageIndex) return static_cast<long>(block->range.location);
  }
  return 0;
}

// Compares addresses, not file names, so two pages showing the same picture stay distinct. A model
// from before a new pass is no longer found.
long E_Paging::locatingImageIndexByImagePageModel(const PageModel* model) const {
  if (_state != kPaged || !model) return 0;
  long number = 0;
  for (const auto& block : _separateArray) {
    if (!block->isImage()) continue;
    ++number;
    if (block->imageModel.get() == model) return number;
  }
  return 0;
}
