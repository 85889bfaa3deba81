/*
 * Completes an already built chapter list in place, matching its entries to the book's chapters by
 * position.
 */
#include "tools/devserver/areas/VerticalComicChapters.h"

#include <string>

#include "platform/foundation/Dates.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/ComicCommentLists.h"

namespace devserver {

using foundation::Value;

void addVerticalChapterFields(Value& data, const FixtureBook& book, ServerContext& context) {
  data["cdn"] = context.baseURL(ServerRole::image);
  Value& chapters = data["data"];
  // A reply without a chapter array keeps just the added "cdn".
  if (!chapters.is_array()) return;
  // Stops at the shorter of the two lists, so neither is read past its end.
  for (std::size_t i = 0; i < chapters.size() && i < book.chapters.size(); ++i) {
    const FixtureChapter& chapter = book.chapters[i];
    Value& item = chapters[i];
    item["catid"] = book.id;
    item["thumb"] = FixturePictures::chapterThumbPath(chapter.id);
    // The fixed time zone keeps the date the same on every machine.
    item["time"] = foundation::Dates::format(static_cast<double>(chapter.updateTime), "yyyy-MM-dd", "Asia/Shanghai");
    item["comment_nums"] = std::to_string(comicChapterCommentCount(chapter, context));
    item["total"] = std::to_string(chapter.pageCount);
  }
}

}  // namespace devserver
