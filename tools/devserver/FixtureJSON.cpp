/*
 * Turns fixture records into the objects that replies carry. Counts, times, prices and flags go
 * out as decimal strings, so a reader of these keys has to parse them. The records give the plain
 * fields, while the ServerContext adds picture addresses, comment counts and what people() says of
 * a person.
 */
#include "tools/devserver/FixtureJSON.h"

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

Value FixtureJSON::bookSummary(const FixtureBook& book, const ServerContext& context) {
  Value item = Value::object();
  item["id"] = book.id;
  item["bid"] = book.id;
  item["bookid"] = book.id;
  item["title"] = book.title;
  item["thumb"] = context.imageURL(FixturePictures::coverPath(book.id));
  item["thumb_large"] = item["thumb"];
  item["author"] = book.author;
  item["author_userid"] = book.authorId;
  item["description"] = book.description;
  item["label"] = Value::array();
  for (const std::string& tag : book.tags) item["label"].push_back(tag);
  item["labeltwo"] = item["label"];
  // front() on an empty vector is undefined, so a book without tags sends an empty class name.
  item["class_label"] = {{"class_name", book.tags.empty() ? std::string() : book.tags.front()}};
  // Both comic view types, 0 and 1, share category 1; a novel is 2.
  item["catid"] = std::to_string(book.viewType == 2 ? 2 : 1);
  item["typeid"] = item["catid"];
  // The opposite of status_bz below: a finished book sends "0" here and "1" there.
  item["gx_type"] = book.finished ? "0" : "1";
  item["view_type"] = std::to_string(book.viewType);
  item["status_bz"] = book.finished ? "1" : "0";
  item["updatetime"] = std::to_string(book.updateTime);
  item["views"] = std::to_string(book.views);
  char score[16];
  std::snprintf(score, sizeof score, "%.1f", book.score);
  item["average_score"] = score;
  // The chapter keys are left out for a book without chapters, since back() needs at least one.
  if (!book.chapters.empty()) {
    item["chapter_title"] = book.chapters.back().name;
    item["chapter_name"] = book.chapters.back().name;
    item["update_chapter_name"] = book.chapters.back().name;
    item["chapter_num"] = std::to_string(book.chapters.size());
  }
  item["comment_num"] = std::to_string(context.fixtures().commentsOf(book.id).size());
  return item;
}

Value FixtureJSON::chapter(const FixtureChapter& chapter) {
  Value item = Value::object();
  item["cid"] = chapter.id;
  item["name"] = chapter.name;
  item["page"] = std::to_string(chapter.number);
  item["price"] = std::to_string(chapter.price);
  item["lock_type"] = std::to_string(chapter.lockType);
  item["unlock_schedule"] = "0";
  item["updatetime"] = std::to_string(chapter.updateTime);
  return item;
}

Value FixtureJSON::user(const FixtureUser& user, const ServerContext& context) {
  Value item = Value::object();
  item["userid"] = user.id;
  item["username"] = user.username;
  // Name, sex, level and head come from people(), not from the record, so comment() shows the same
  // person alike; the coins are the record's own.
  item["nickname"] = context.people().nickname(user.id);
  item["sex"] = context.people().sex(user.id);
  item["level"] = std::to_string(context.people().level(user.id).level);
  item["coin"] = std::to_string(user.coins);
  item["head"] = context.people().head(user.id);
  return item;
}

Value FixtureJSON::comment(const FixtureComment& comment, const ServerContext& context) {
  Value item = Value::object();
  item["id"] = comment.id;
  item["bid"] = comment.bookId;
  item["chapterid"] = comment.chapterId;
  item["userid"] = comment.userId;
  item["content"] = comment.content;
  item["time"] = std::to_string(comment.time);
  item["praise"] = std::to_string(comment.praiseCount);
  // A comment whose writer people() does not know still goes out, with its userid but no name,
  // head or level.
  if (context.people().knows(comment.userId)) {
    item["nickname"] = context.people().nickname(comment.userId);
    item["head"] = context.people().head(comment.userId);
    item["level"] = std::to_string(context.people().level(comment.userId).level);
  }
  return item;
}

}  // namespace devserver
