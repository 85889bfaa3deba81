#include "tools/devserver/areas/VerticalComicChapters.h"

#include <string>

#include "platform/foundation/Dates.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

namespace {

// Chapter comment counts: mostly small, the third chapter far past 99999 so
// the list shows its "万" form.
std::string verticalCommentCount(const FixtureChapter& chapter) {
  if (chapter.number == 3) return "123456";
  return std::to_string((chapter.number * 37 + static_cast<int>(chapter.bookId.back())) % 400);
}

}  // namespace

void addVerticalChapterFields(Value& data, const FixtureBook& book, const ServerContext& context) {
  data["cdn"] = context.baseURL(ServerRole::image);
  Value& chapters = data["data"];
  if (!chapters.is_array()) return;
  for (std::size_t i = 0; i < chapters.size() && i < book.chapters.size(); ++i) {
    const FixtureChapter& chapter = book.chapters[i];
    Value& item = chapters[i];
    item["catid"] = book.id;
    item["thumb"] = FixturePictures::chapterThumbPath(chapter.id);
    item["time"] = foundation::Dates::format(static_cast<double>(chapter.updateTime), "yyyy-MM-dd", "Asia/Shanghai");
    item["comment_nums"] = verticalCommentCount(chapter);
    item["total"] = std::to_string(chapter.pageCount);
    item["n_size"] = std::to_string(chapter.pageCount * 180);
    item["l_size"] = std::to_string(chapter.pageCount * 90);
    item["size"] = std::to_string(chapter.pageCount * 320);
  }
}

}  // namespace devserver
