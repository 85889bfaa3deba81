// The comic comments as every list of the stand-in servers sends them: a
// book's list, a chapter's list, the hot lists, one comment, the author zone
// and a comment's reply thread. Each count a list item carries is counted
// from what the matching list serves: "reply_count" is the length of the
// comment's thread, a chapter's comment count the length of its list.
//
// For comic 1001 + i:
// - the book's comments are its fixture comments, 5 * (i % 3) more older
//   ones ("8<book><nn>"), the comments of its chapters and the written ones,
//   newest first;
// - chapter n holds (n * 7) % 13 comments ("7<chapter><nn>"), older than the
//   book's fixture comments, and the comments written to it;
// - a comment whose id ends in digit d has (d * 7) % 26 fixture replies,
//   followed in time by the replies written to it; the book's newest fixture
//   comment also holds the author's answer, the first author-zone entry
//   ("6<book>1"); written comments start without replies;
// - hot comments are those with 10 praises or more, most praised first, the
//   same items as the list they come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

struct FixtureBook;
struct FixtureChapter;
class ServerContext;

// A book's comments, or with a chapter id other than "0" that chapter's,
// newest first; "is_praise" is for userId.
std::vector<foundation::Value> comicCommentItems(const FixtureBook& book, ServerContext& context,
                                                 const std::string& userId, const std::string& chapterId = "0");
// The hot ones of the same list, most praised first.
std::vector<foundation::Value> comicHotComments(const FixtureBook& book, ServerContext& context,
                                                const std::string& userId, const std::string& chapterId = "0");
// How many comments a chapter's list holds.
std::size_t comicChapterCommentCount(const FixtureChapter& chapter, ServerContext& context);
// A comment of any comic list by id; nothing when unknown or deleted.
std::optional<foundation::Value> comicCommentById(const std::string& id, ServerContext& context,
                                                  const std::string& userId);
// The comments of those ids that are known and not deleted, in the order of
// ids: each list they come from is made once.
std::vector<foundation::Value> comicCommentsById(const std::vector<std::string>& ids, ServerContext& context,
                                                 const std::string& userId);
// A comment's replies, oldest first, without deleted ones.
std::vector<foundation::Value> comicReplies(const std::string& mainId, ServerContext& context);
// The length of a comment's reply thread, counted without making it.
std::size_t comicReplyCount(const std::string& mainId, ServerContext& context);
// The author zone: the answer to the book's newest fixture comment and a
// notice, without deleted ones.
std::vector<foundation::Value> comicAuthorEntries(const FixtureBook& book, ServerContext& context,
                                                  const std::string& userId);

}  // namespace devserver
