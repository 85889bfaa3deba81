// The chapter-end footer of the comic readers: the book's average grade and
// the user's own, grading (kept per book and user for the life of the
// server), the book's author and posting a comment (kept in the shared
// comic comment store).
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// Weight of the fixture's score against grades given here: high enough that one new grade moves
// the average only slightly.
constexpr int kFixtureGraders = 20;

// The grades given so far, by book and user.
struct GradeBook {
  // Each method takes this lock itself and the mutex is not recursive, so no method may call
  // another while holding it.
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, int> grades;

  void grade(const std::string& bookId, const std::string& userId, int stars) {
    std::lock_guard lock(mutex);
    // Assignment replaces an earlier grade; refusing a second one is left to gradeBook.
    grades[{bookId, userId}] = stars;
  }
  int gradeOf(const std::string& bookId, const std::string& userId) {
    std::lock_guard lock(mutex);
    const auto found = grades.find({bookId, userId});
    // 0 stands for "not graded". It can't be mistaken for a real grade, since gradeBook accepts 1
    // to 5 only.
    return found == grades.end() ? 0 : found->second;
  }
  // The fixture's score counts as kFixtureGraders grades (on five stars).
  std::pair<double, int> average(const std::string& bookId, double fixtureScore) {
    std::lock_guard lock(mutex);
    // Scores run to ten and stars to five, hence the halving here and the doubling at the end. A
    // score of 8.0 counts as 4 * 20 = 80 stars; one grade of 5 makes 85 over 21 graders, and 85 /
    // 21 * 2 is about 8.1. The count starts at 20, so the division never meets zero.
    double total = fixtureScore / 2 * kFixtureGraders;
    int count = kFixtureGraders;
    for (const auto& [key, stars] : grades) {
      // The map is keyed by book and user together, so the grades of other books are passed over
      // here.
      if (key.first != bookId) continue;
      total += stars;
      ++count;
    }
    return {total / count * 2, count};
  }
};

// One decimal, as text: 8.095 becomes "8.1". snprintf cuts off what doesn't fit in the buffer
// instead of writing past it.
std::string footerScoreText(double score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", score);
  return text;
}

// A missing or non-numeric "userid" parses to 0 and counts as logged out, as negative ids do.
bool footerLoggedIn(const DevRequest& request) { return std::atoi(request.param("userid").c_str()) >= 1; }

// Both numbers go out as text. The count includes the fixture's graders, so a book nobody has
// graded here reports 20.
DevReply bookScore(const DevRequest& request, ServerContext& context, GradeBook& grades) {
  const FixtureBook* book = context.fixtures().comic(request.param("bid"));
  if (!book) return DevReply::failure(1, "作品不存在");
  const auto [average, count] = grades.average(book->id, book->score);
  return DevReply::success(Value{{"average_score", footerScoreText(average)}, {"grade_num", std::to_string(count)}});
}

DevReply ownScore(const DevRequest& request, ServerContext& context, GradeBook& grades) {
  const FixtureBook* book = context.fixtures().comic(request.param("bid"));
  if (!book) return DevReply::failure(1, "作品不存在");
  // A visitor who is not logged in gets the same "0" as a user who hasn't graded the book, not a
  // failure.
  const int stars = footerLoggedIn(request) ? grades.gradeOf(book->id, request.param("userid")) : 0;
  return DevReply::success(Value{{"score", std::to_string(stars)}});
}

// The checks run from login to book to star range to earlier grade, and the first that fails
// decides the code: 13, 1, 2 or 3. A logged-out request for an unknown book therefore gets 13.
DevReply gradeBook(const DevRequest& request, ServerContext& context, GradeBook& grades) {
  if (!footerLoggedIn(request)) return DevReply::failure(13, "请先登录");
  const FixtureBook* book = context.fixtures().comic(request.param("bid"));
  if (!book) return DevReply::failure(1, "作品不存在");
  // Missing or non-numeric stars parse to 0 and fall to the range check below.
  const int stars = std::atoi(request.param("star").c_str());
  if (stars < 1 || stars > 5) return DevReply::failure(2, "评分无效");
  if (grades.gradeOf(book->id, request.param("userid")) != 0) return DevReply::failure(3, "你已经评过分了");
  grades.grade(book->id, request.param("userid"), stars);
  // Taken after the grade is stored, so the reply already counts it: the first grade on a book
  // returns a "grade_num" of 21.
  const auto [average, count] = grades.average(book->id, book->score);
  return DevReply::success(Value{{"average_score", footerScoreText(average)}, {"grade_num", std::to_string(count)}},
                           "打分成功");
}

DevReply bookAuthor(const DevRequest& request, ServerContext& context) {
  const FixtureBook* book = context.fixtures().comic(request.param("bid"));
  if (!book) return DevReply::failure(1, "作品不存在");
  return DevReply::success(Value{{"author", book->author},
                                 {"author_userid", book->authorId},
                                 {"head", context.people().head(book->authorId)}});
}

DevReply writeComment(const DevRequest& request, ServerContext& context) {
  if (!footerLoggedIn(request)) return DevReply::failure(13, "请先登录");
  if (!context.fixtures().book(request.param("bid"))) return DevReply::failure(1, "作品不存在");
  const std::string content = request.param("content");
  // Rejects empty text and text of blanks and line breaks only. Accepted content is passed on
  // untrimmed.
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return DevReply::failure(2, "评论内容不能为空");
  // Kept for the comment lists and blocks of the book.
  const FixtureComment comment = context.comicComments().write(request.param("bid"), request.param("chapterid"),
                                                               request.param("userid"), content,
                                                               context.clock().writeTime());
  // The id and time come from the stored comment, so the reply agrees with what the store keeps;
  // the book, chapter, content and user repeat the request.
  return DevReply::success(Value{{"id", comment.id},
                                 {"bid", request.param("bid")},
                                 {"chapterid", request.param("chapterid")},
                                 {"content", content},
                                 {"creat_at", std::to_string(comment.time)},
                                 {"userid", request.param("userid")},
                                 {"username", context.people().nickname(request.param("userid"))}},
                           "评论成功");
}

}  // namespace

void registerFooterRequests(RequestRouter& router) {
  // The three scoring routes capture this pointer by value, so they share one GradeBook that lives
  // as long as any of them. It is held in memory only, and registering again would start an empty
  // one.
  auto grades = std::make_shared<GradeBook>();
  router
      .script(ServerRole::comic, "get_book_score.php",
              [grades](const DevRequest& request, ServerContext& context) { return bookScore(request, context, *grades); })
      .method("GET");
  router
      .script(ServerRole::comic, "get_self_book_score.php",
              [grades](const DevRequest& request, ServerContext& context) { return ownScore(request, context, *grades); })
      .method("GET");
  router
      .script(ServerRole::comic, "grade_book.php",
              [grades](const DevRequest& request, ServerContext& context) { return gradeBook(request, context, *grades); })
      .method("POST");
  router.action(ServerRole::comic, "BookDetail", "get_book_author", bookAuthor).method("GET");
  // Unlike the scoring routes, these two need no GradeBook and are registered as plain functions.
  router.action(ServerRole::comic, "Comment", "write_comment", writeComment).method("POST");
}

}  // namespace devserver
