/*
 * Makes comment and reply items from the fixture data and the ComicCommentStore, afresh on each
 * call. comicCommentItems gathers one list and hands it to finishCommentList, which sorts it,
 * drops deleted items and fills in the counts; the hot list and the lookups by id start from that
 * result. Generated ids carry their book or chapter, and bookOfCommentId and comicCommentsById cut
 * it out again, so the id format and its parsing must change together. comicReplyCount must
 * likewise stay in step with comicReplies.
 */
#include "tools/devserver/areas/ComicCommentLists.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <utility>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/ComicCommentStore.h"
#include "tools/devserver/areas/CommenterFields.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr int kCommentHotPraises = 10;
const char* const kOlderCommentTexts[] = {"更新好快，点赞", "这个角色我太喜欢了", "剧情越来越紧张了",
                                          "求加更！",       "画面好美",           "前排围观"};
const char* const kChapterCommentTexts[] = {"这一话节奏真好", "最后一页好燃", "分镜满分", "又是一个神转折",
                                            "看完这话睡不着了"};
const char* const kCommentReplyTexts[] = {"同意楼上", "哈哈哈[喵-偷笑]", "说得好", "我也这么觉得", "期待下一话", "+1"};
const char* const kAuthorAnswerText = "谢谢支持，下一话会更精彩！";

// Comic 1003 gives 2; an id below 1001, or one that is not a number, gives 0.
int commentedComicIndex(const FixtureBook& book) { return std::max(0, std::atoi(book.id.c_str()) - 1001); }

// 7 gives "07" and 12 gives "12", while numbers from 100 keep all their digits.
std::string commentTwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Wraps round past the last user: with six users, position 7 is the user at index 1. At least one
// user must exist, or the modulo divides by zero.
const FixtureUser& commenterAt(const FixtureData& data, std::size_t position) {
  return data.users()[position % data.users().size()];
}

// A user people() does not know gets only user_title; the other person fields stay as the item had
// them.
Value withCommenter(Value item, const std::string& userId, const ServerContext& context) {
  if (context.people().knows(userId)) {
    item = withCommenterFields(std::move(item), userId, context);
    item["nickname"] = item["username"];
  }
  item["user_title"] = context.people().title(userId);
  return item;
}

// The fields every comment item carries, whatever made it.
Value basicCommentItem(std::string id, const FixtureBook& book, std::string chapterId, std::string content,
                  std::int64_t time, int support) {
  Value item = Value::object();
  item["id"] = std::move(id);
  item["bid"] = book.id;
  item["bookid"] = book.id;
  // An empty chapter id marks a comment on the book itself and is sent as "0".
  item["chapterid"] = chapterId.empty() ? "0" : std::move(chapterId);
  item["content"] = std::move(content);
  item["creat_at"] = std::to_string(time);
  item["time"] = item["creat_at"];
  item["support"] = std::to_string(support);
  item["floor_id"] = "0";
  item["user_type"] = "0";
  item["top_index"] = "0";
  item["mes_id"] = "0";
  item["is_reply_del"] = "0";
  item["is_praise"] = "0";
  item["from"] = "杭州";
  return item;
}

Value fixtureCommentItem(const FixtureComment& comment, const FixtureBook& book, ServerContext& context) {
  Value item = FixtureJSON::comment(comment, context);
  // The basic fields go on last, so they replace those of the same name from FixtureJSON::comment.
  item.update(basicCommentItem(comment.id, book, comment.chapterId, comment.content, comment.time, comment.praiseCount));
  return withCommenter(item, comment.userId, context);
}

// The older comments of a book beyond its fixture comments; at a data
// scale of N, as many that the book's comments are N times its fixture
// comments and older comments of scale 1.
void addOlderComments(std::vector<Value>& items, const FixtureBook& book, ServerContext& context) {
  const int fixtureComments = static_cast<int>(context.fixtures().commentsOf(book.id).size());
  const int scale = context.fixtures().dataScale();
  // Takes off the fixture comments already listed. With 3 of them, comic 1003 (index 2) gets (3 +
  // 10) * 1 - 3 = 10 more at scale 1, 13 in all, and 26 - 3 = 23 more at scale 2, 26 in all.
  const int extra = (fixtureComments + 5 * (commentedComicIndex(book) % 3)) * scale - fixtureComments;
  for (int i = 0; i < extra; ++i) {
    const FixtureUser& user = commenterAt(context.fixtures(), static_cast<std::size_t>(i + 2));
    // The first is 30 hours older than the book's update and each next one 5 hours older still.
    // Praises run 0, 13, 26, 39, 2, so some reach kCommentHotPraises and others do not.
    Value item = basicCommentItem("8" + book.id + commentTwoDigits(i), book, "0",
                             kOlderCommentTexts[static_cast<std::size_t>(i) % std::size(kOlderCommentTexts)],
                             book.updateTime - (i + 6) * 5 * 3600, (i * 13) % 50);
    items.push_back(withCommenter(item, user.id, context));
  }
}

// A chapter's own comments, older than the book's fixture comments so the
// book's lists keep their order.
void addChapterComments(std::vector<Value>& items, const FixtureBook& book, const FixtureChapter& chapter,
                        ServerContext& context) {
  // At most 12, so the index in the id stays two digits long, which comicCommentsById relies on
  // when it cuts out the chapter id. Chapter 2 gets 14 % 13 = 1 comment and chapter 13 gets none.
  const int count = (chapter.number * 7) % 13;
  for (int j = 0; j < count; ++j) {
    const FixtureUser& user = commenterAt(context.fixtures(), static_cast<std::size_t>(j + chapter.number));
    Value item = basicCommentItem(
        "7" + chapter.id + commentTwoDigits(j), book, chapter.id,
        kChapterCommentTexts[static_cast<std::size_t>(j + chapter.number) % std::size(kChapterCommentTexts)],
        chapter.updateTime - (16 + j) * 3600, (j * 17 + chapter.number * 5) % 40);
    items.push_back(withCommenter(item, user.id, context));
  }
}

// The result points into book.chapters and is null for an unknown id.
const FixtureChapter* bookChapter(const FixtureBook& book, const std::string& chapterId) {
  for (const FixtureChapter& chapter : book.chapters) {
    if (chapter.id == chapterId) return &chapter;
  }
  return nullptr;
}

// The comic a comment id belongs to, by the way the id was made.
const FixtureBook* bookOfCommentId(const std::string& id, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  // Written ids carry no book, so the store has to be asked for it.
  if (const auto written = context.comicComments().written(id)) return data.comic(written->bookId);
  // Characters 1 to 4 are taken as the comic id: "8100300" gives "1003". For ids starting with 7
  // this holds only while chapter ids begin with their four-digit comic id.
  if ((id.starts_with('7') || id.starts_with('8')) && id.size() > 5) return data.comic(id.substr(1, 4));
  for (const FixtureComment& comment : data.comments()) {
    if (comment.id == id) return data.comic(comment.bookId);
  }
  return nullptr;
}

// The fixture comment the author answers: the book's newest.
const FixtureComment* authorAnsweredComment(const FixtureBook& book, const FixtureData& data) {
  const FixtureComment* newest = nullptr;
  for (const FixtureComment* comment : data.commentsOf(book.id)) {
    // The strict comparison keeps the first of several comments with the same time. A book without
    // fixture comments gives null.
    if (!newest || comment->time > newest->time) newest = comment;
  }
  return newest;
}

std::string authorAnswerId(const FixtureBook& book) { return "6" + book.id + "1"; }

std::string fixtureReplyId(const std::string& mainId, int index) { return "9" + mainId + commentTwoDigits(index); }

int fixtureReplyCountOf(const std::string& commentId, ServerContext& context) {
  // isWritten is true for deleted written comments as well, so those have no fixture replies
  // either.
  if (commentId.empty() || context.comicComments().isWritten(commentId)) return 0;
  const char last = commentId.back();
  if (last < '0' || last > '9') return 0;
  // Digit 3 gives 21 and digit 4 gives 28 % 26 = 2. The largest result is 23, for digit 7, so
  // reply indexes fit in two digits.
  return ((last - '0') * 7) % 26;
}

// Has the id, text and time of the answer entry in comicAuthorEntries, so deleting that id removes
// the answer from both places.
Value authorAnswerReply(const FixtureBook& book, const FixtureComment& answered, ServerContext& context) {
  Value reply = Value::object();
  reply["id"] = authorAnswerId(book);
  reply["content"] = kAuthorAnswerText;
  reply["creat_at"] = std::to_string(book.updateTime - 3600);
  reply["userid"] = book.authorId;
  reply["username"] = context.people().nickname(book.authorId);
  reply["head"] = context.people().head(book.authorId);
  reply["user_type"] = "1";
  reply["user_lv_title"] = context.people().levelTitle(book.authorId);
  reply["user_title"] = context.people().title(book.authorId);
  reply["top_index"] = "0";
  reply["target_userid"] = answered.userId;
  reply["target_username"] = context.people().nickname(answered.userId);
  return reply;
}

// Newest first, deleted ones out, and the counts of the asking user.
void finishCommentList(std::vector<Value>& items, ServerContext& context, const std::string& userId) {
  ComicCommentStore& store = context.comicComments();
  // Stable, so comments of the same time keep the order in which they were gathered.
  std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "creat_at") > foundation::integerValue(b, "creat_at");
  });
  // Deleted items must go before the floors are numbered: with five left, the first gets floor 5
  // and the last floor 1, without gaps.
  std::erase_if(items, [&](const Value& item) { return store.isDeleted(foundation::stringValue(item, "id")); });
  for (std::size_t i = 0; i < items.size(); ++i) {
    Value& item = items[i];
    refreshPersonFields(item, context);
    const std::string id = foundation::stringValue(item, "id");
    // Adds the praises given on this server to the item's own, so 8 and 2 make 10. A second pass
    // over the same item would add them again.
    item["support"] = std::to_string(foundation::integerValue(item, "support") + store.praiseCount(id));
    item["is_praise"] = store.hasPraised(id, userId) ? "1" : "0";
    // comicReplies cannot be used for this count: it looks up its main comment through
    // comicCommentItems, which ends in this function, so the calls would never finish.
    item["reply_count"] = std::to_string(comicReplyCount(id, context));
    item["floor_id"] = std::to_string(items.size() - i);
  }
}

}  // namespace

std::vector<Value> comicCommentItems(const FixtureBook& book, ServerContext& context, const std::string& userId,
                                     const std::string& chapterId) {
  const FixtureData& data = context.fixtures();
  std::vector<Value> items;
  // An empty id and "0" both ask for the book's list, which takes every written comment that is
  // not deleted, even one written to a chapter. A chapter's list takes only its generated comments
  // and those written to it.
  const bool forChapter = !chapterId.empty() && chapterId != "0";
  if (forChapter) {
    // An unknown chapter id adds no generated comments, but comments written with that id still
    // match below.
    if (const FixtureChapter* chapter = bookChapter(book, chapterId)) {
      addChapterComments(items, book, *chapter, context);
    }
  } else {
    for (const FixtureComment* comment : data.commentsOf(book.id)) {
      items.push_back(fixtureCommentItem(*comment, book, context));
    }
    addOlderComments(items, book, context);
  }
  for (const FixtureComment& comment : context.comicComments().writtenOf(book.id)) {
    if (!forChapter || comment.chapterId == chapterId) {
      items.push_back(fixtureCommentItem(comment, book, context));
    }
  }
  finishCommentList(items, context, userId);
  return items;
}

std::vector<Value> comicHotComments(const FixtureBook& book, ServerContext& context, const std::string& userId,
                                    const std::string& chapterId) {
  std::vector<Value> hot = comicCommentItems(book, context, userId, chapterId);
  // "support" already includes praises given on the server, so a comment with 9 of its own turns
  // hot at the first one given. Floors keep their numbers from the full list.
  std::erase_if(hot, [](const Value& item) { return foundation::integerValue(item, "support") < kCommentHotPraises; });
  // Comments with equal praises stay newest first, because the list arrives in that order and the
  // sort is stable.
  std::stable_sort(hot.begin(), hot.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "support") > foundation::integerValue(b, "support");
  });
  return hot;
}

std::size_t comicChapterCommentCount(const FixtureChapter& chapter, ServerContext& context) {
  const FixtureBook* book = context.fixtures().comic(chapter.bookId);
  // The asking user only affects is_praise, so "0" serves for counting. A chapter whose book is
  // unknown counts 0.
  return book ? comicCommentItems(*book, context, "0", chapter.id).size() : 0;
}

std::optional<Value> comicCommentById(const std::string& id, ServerContext& context, const std::string& userId) {
  std::vector<Value> found = comicCommentsById({id}, context, userId);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<Value> comicCommentsById(const std::vector<std::string>& ids, ServerContext& context,
                                     const std::string& userId) {
  // The comments of each list by id, for the lists the ids name.
  std::map<std::pair<const FixtureBook*, std::string>, std::map<std::string, Value>> lists;
  std::vector<Value> found;
  for (const std::string& id : ids) {
    const FixtureBook* book = bookOfCommentId(id, context);
    if (!book) continue;
    std::string chapterId = "0";
    // Cuts off the leading 7 and the two-digit index: "7100100305" gives chapter "1001003".
    // Comments written to a chapter have ids starting with 5 and are found in the book's list,
    // under "0".
    if (id.starts_with('7') && id.size() > 3) chapterId = id.substr(1, id.size() - 3);
    auto [list, made] = lists.try_emplace({book, chapterId});
    if (made) {
      for (Value& item : comicCommentItems(*book, context, userId, chapterId)) {
        list->second.try_emplace(foundation::stringValue(item, "id"), std::move(item));
      }
    }
    // Copied, not moved, because ids may name the same comment twice. An id its list does not
    // hold, such as a deleted one, is left out.
    if (const auto item = list->second.find(id); item != list->second.end()) found.push_back(item->second);
  }
  return found;
}

std::vector<Value> comicReplies(const std::string& mainId, ServerContext& context) {
  const FixtureData& data = context.fixtures();
  ComicCommentStore& store = context.comicComments();
  std::vector<Value> replies;
  const int count = fixtureReplyCountOf(mainId, context);
  // Half an hour apart after the comment they answer.
  std::int64_t answered = data.referenceTime();
  // The lookup makes a whole comment list, so it is skipped when no generated reply needs the
  // time. When the comment is deleted, the reference time stays in use.
  if (count > 0) {
    if (const std::optional<Value> main = comicCommentById(mainId, context, "0")) {
      answered = foundation::integerValue(*main, "creat_at");
    }
  }
  for (int i = 0; i < count; ++i) {
    const FixtureUser& user = commenterAt(data, static_cast<std::size_t>(i + 1));
    // Each reply is aimed at the writer of the one before it, the first at the user at position 0.
    const FixtureUser& target = commenterAt(data, static_cast<std::size_t>(i));
    Value reply = Value::object();
    reply["id"] = fixtureReplyId(mainId, i);
    reply["content"] = kCommentReplyTexts[static_cast<std::size_t>(i) % std::size(kCommentReplyTexts)];
    reply["creat_at"] = std::to_string(answered + (i + 1) * 1800);
    reply["target_userid"] = target.id;
    reply["target_username"] = context.people().nickname(target.id);
    reply["top_index"] = "0";
    replies.push_back(withCommenterFields(reply, user, context));
  }
  if (const FixtureBook* book = bookOfCommentId(mainId, context)) {
    // This answered is the comment and hides the timestamp of the same name above.
    const FixtureComment* answered = authorAnsweredComment(*book, data);
    if (answered && answered->id == mainId) replies.push_back(authorAnswerReply(*book, *answered, context));
  }
  for (Value& written : store.repliesTo(mainId)) replies.push_back(std::move(written));
  // Catches the generated replies and the author's answer; repliesTo has already left out deleted
  // written ones. It must come before the numbering so that floors run from 1 without gaps.
  std::erase_if(replies, [&](const Value& reply) { return store.isDeleted(foundation::stringValue(reply, "id")); });
  std::stable_sort(replies.begin(), replies.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "creat_at") < foundation::integerValue(b, "creat_at");
  });
  for (std::size_t i = 0; i < replies.size(); ++i) {
    refreshPersonFields(replies[i], context);
    replies[i]["floor_id"] = std::to_string(i + 1);
  }
  return replies;
}

// Has to count the same three sources as comicReplies, with the same deletion checks, or
// "reply_count" no longer matches the length of the thread.
std::size_t comicReplyCount(const std::string& mainId, ServerContext& context) {
  const ComicCommentStore& store = context.comicComments();
  std::size_t count = store.repliesTo(mainId).size();
  const int fixtureReplies = fixtureReplyCountOf(mainId, context);
  for (int i = 0; i < fixtureReplies; ++i) {
    if (!store.isDeleted(fixtureReplyId(mainId, i))) ++count;
  }
  if (const FixtureBook* book = bookOfCommentId(mainId, context)) {
    const FixtureComment* answered = authorAnsweredComment(*book, context.fixtures());
    if (answered && answered->id == mainId && !store.isDeleted(authorAnswerId(*book))) ++count;
  }
  return count;
}

std::vector<Value> comicAuthorEntries(const FixtureBook& book, ServerContext& context, const std::string& userId) {
  std::vector<Value> entries;
  const std::string authorHead = context.people().head(book.authorId);
  const auto authorEntry = [&](const std::string& id, const std::string& content, std::int64_t time) {
    Value entry = Value::object();
    entry["id"] = id;
    entry["bid"] = book.id;
    entry["userid"] = book.authorId;
    entry["username"] = context.people().nickname(book.authorId);
    entry["head"] = authorHead;
    entry["content"] = content;
    entry["creat_at"] = std::to_string(time);
    entry["user_type"] = "1";
    entry["mes_id"] = "0";
    entry["reply"] = "0";
    return entry;
  };
  if (const FixtureComment* answered = authorAnsweredComment(book, context.fixtures())) {
    // A deleted comment is not found here, so its answer entry disappears from the author zone
    // with it. userId decides "is_praise" in the copy placed in "reply_data".
    if (const std::optional<Value> comment = comicCommentById(answered->id, context, userId)) {
      Value answer = authorEntry(authorAnswerId(book), kAuthorAnswerText, book.updateTime - 3600);
      answer["mes_id"] = "1";
      answer["reply"] = answered->id;
      answer["reply_data"] = *comment;
      entries.push_back(answer);
    }
  }
  // Dated two days before the book's update, against one hour for the answer, so the entries are
  // already newest first and need no sort.
  entries.push_back(authorEntry("6" + book.id + "2", "《" + book.title + "》每周准时更新，欢迎大家留言。",
                                book.updateTime - 2 * 86400));
  // Runs before the numbering: with the notice deleted, the answer gets floor 1 instead of 2.
  std::erase_if(entries, [&](const Value& entry) {
    return context.comicComments().isDeleted(foundation::stringValue(entry, "id"));
  });
  // Floors count from the oldest entry, as a comment list's do.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]["floor_id"] = std::to_string(entries.size() - i);
  return entries;
}

}  // namespace devserver
