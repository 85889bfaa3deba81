#include "tools/devserver/ScreenSamples.h"

#include <algorithm>

#include "platform/foundation/FileManager.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

namespace {

using foundation::Value;

constexpr const char* kReader = "102";

// The first book of the view type with chapters (0 paged, 1 vertical, 2 novel).
const FixtureBook* bookOf(const FixtureData& fixtures, int viewType) {
  const auto& books = viewType == 2 ? fixtures.novels() : fixtures.comics();
  const auto found = std::find_if(books.begin(), books.end(), [&](const FixtureBook& book) {
    return book.viewType == viewType && !book.chapters.empty();
  });
  return found == books.end() ? nullptr : &*found;
}

Value bookSample(const FixtureBook* book) {
  if (!book) return Value::object();
  return Value{{"id", book->id}, {"title", book->title}, {"chapterID", book->chapters.front().id}};
}

// The first comment on a comic of the view type (not on a chapter).
Value comicComment(const FixtureData& fixtures, int viewType) {
  for (const FixtureComment& comment : fixtures.comments()) {
    const FixtureBook* book = fixtures.comic(comment.bookId);
    if (!book || book->viewType != viewType || !comment.chapterId.empty()) continue;
    return Value{{"id", comment.id},           {"bookid", comment.bookId}, {"userid", comment.userId},
                 {"content", comment.content}, {"nickname", "读者"},       {"creat_at", comment.time},
                 {"support", comment.praiseCount}};
  }
  return Value::object();
}

// The novel server's second comment on the book, which has a reply ("7" BOOK "1").
Value novelComment(const FixtureBook* novel) {
  if (!novel) return Value::object();
  return Value{{"id", "7" + novel->id + "1"}, {"bookid", novel->id}, {"userid", kReader},
               {"content", "好看"},           {"nickname", "读者"},  {"support", "0"}};
}

// The oldest plaza comment with replies, as its reply's message opens it:
// {"cid": the reply, "commentid": the comment, "works_id", "replyUserName"};
// the plaza works are made from the fixtures as the stand-in's store makes them.
Value plazaComment(const FixtureData& fixtures) {
  PlazaWorkStore store;
  const auto lock = store.lock(fixtures);
  const std::vector<PlazaWork*> newestFirst = store.works();
  for (auto work = newestFirst.rbegin(); work != newestFirst.rend(); ++work) {
    for (const PlazaFloor& floor : store.floors((*work)->id)) {
      if (floor.replies.empty()) continue;
      const PlazaReply& reply = floor.replies.front();
      return Value{{"cid", reply.id}, {"commentid", floor.id}, {"works_id", (*work)->id},
                   {"replyUserName", reply.username}};
    }
  }
  return Value::object();
}

}  // namespace

Value ScreenSamples::of(const FixtureData& fixtures) {
  const FixtureBook* novel = bookOf(fixtures, 2);
  return Value{{"comic", bookSample(bookOf(fixtures, 0))},
               {"verticalComic", bookSample(bookOf(fixtures, 1))},
               {"novel", bookSample(novel)},
               {"comicComment", comicComment(fixtures, 0)},
               {"verticalComment", comicComment(fixtures, 1)},
               {"novelComment", novelComment(novel)},
               {"person", "103"},
               {"post", "1"},
               {"work", "1"},
               {"plazaComment", plazaComment(fixtures)}};
}

bool ScreenSamples::write(const FixtureData& fixtures, const std::filesystem::path& path) {
  return foundation::FileManager::writeAtomically(path, of(fixtures).dump(), 0644,
                                                  foundation::FileManager::Durability::cached);
}

}  // namespace devserver
