// The stand-in's data: comics with chapters, novels, users and comments,
// generated the same way on every start (a fixed seed), so tests and
// screenshots can name them.
//
// Ids: comics "1001"..., novels "5001"..., users "101"..., authors "201"...
// (reader 106 writes comics and novels too); a chapter id is its
// book id followed by its three-digit number ("1001001"); comments "9000...".
// Besides the readers, every other id from 1 to 999 names a member of the
// community: someone who posts, comments, applies and praises in the circles
// and the plaza but never logs in.
// Times count back from the reference time, two days before the servers'
// present: fixed for tests (kReferenceTime), or the real time less two days
// for a run against the app on the machine's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct FixtureChapter {
  std::string id;
  std::string bookId;
  int number = 1;  // "page": the position in the book, from 1
  std::string name;
  int pageCount = 0;
  // 0 free, 1 locked, 2 limited free (the app's lock states; a user's
  // bought chapter shows 3, unlocked).
  int lockType = 0;
  int price = 0;  // coins
  // A locked chapter that turns free this many seconds after a request; 0 never.
  std::int64_t freeAfter = 0;
  std::int64_t updateTime = 0;
};

struct FixtureBook {
  std::string id;
  std::string title;
  std::string author;
  std::string authorId;
  std::string description;
  std::vector<std::string> tags;
  int viewType = 0;  // 0 paged comic, 1 vertical comic, 2 novel
  bool finished = false;
  std::int64_t updateTime = 0;
  std::int64_t views = 0;
  double score = 0;
  std::vector<FixtureChapter> chapters;
};

struct FixtureUser {
  std::string id;
  std::string username;
  std::string password;
  std::string nickname;
  std::string sex;  // "1" male, "2" female
  int level = 1;
  int coins = 0;
};

struct FixtureComment {
  std::string id;
  std::string bookId;
  std::string chapterId;  // empty for a comment on the book
  std::string userId;
  std::string content;
  std::int64_t time = 0;
  int praiseCount = 0;
};

class FixtureData {
 public:
  // The fixed story of the tests: its reference time and the servers'
  // present when they start (ServerClock), after every fixture time.
  static constexpr std::int64_t kReferenceTime = 1'700'000'000;
  static constexpr std::int64_t kPresentTime = kReferenceTime + 2 * 86400;
  static constexpr std::int64_t kPresentAfterReference = kPresentTime - kReferenceTime;
  static constexpr int kComicCount = 24;
  static constexpr int kNovelCount = 24;
  static constexpr int kUserCount = 6;
  static constexpr int kFirstUserId = 101;
  static constexpr int kLastMemberId = 999;

  // The standard data set; the long lists of the areas hold dataScale times
  // their rows (1: the standard sizes).
  // presentTime dates the data back from another present.
  static FixtureData generate(int dataScale = 1, std::int64_t presentTime = kPresentTime);
  int dataScale() const { return _dataScale; }
  // Every fixture time counts back from here (kReferenceTime by default).
  std::int64_t referenceTime() const { return _presentTime - kPresentAfterReference; }
  // The servers' present when they start: after every fixture time.
  std::int64_t presentTime() const { return _presentTime; }

  const std::vector<FixtureBook>& comics() const { return _comics; }
  const std::vector<FixtureBook>& novels() const { return _novels; }
  const std::vector<FixtureUser>& users() const { return _users; }
  const std::vector<FixtureComment>& comments() const { return _comments; }

  // nullptr when unknown.
  const FixtureBook* comic(std::string_view id) const;
  const FixtureBook* novel(std::string_view id) const;
  const FixtureBook* book(std::string_view id) const;  // comic or novel
  const FixtureChapter* chapter(std::string_view id) const;
  const FixtureUser* user(std::string_view id) const;
  // A reader, or a member of the community; nullopt for any other id.
  std::optional<FixtureUser> person(std::string_view id) const;
  // The one name a person shows everywhere: a reader's or an author's
  // nickname, "圈友<id>" for another member of the community.
  static std::string nickname(std::string_view id);
  const FixtureUser* userNamed(std::string_view username) const;
  std::vector<const FixtureComment*> commentsOf(std::string_view bookId) const;

  // Comics by latest update, newest first.
  std::vector<const FixtureBook*> comicsByUpdate() const;
  std::vector<const FixtureBook*> comicsWithTag(std::string_view tag) const;
  std::vector<const FixtureBook*> comicsByAuthor(std::string_view authorId) const;

 private:
  std::vector<FixtureBook> _comics;
  std::vector<FixtureBook> _novels;
  std::vector<FixtureUser> _users;
  std::vector<FixtureComment> _comments;
  int _dataScale = 1;
  std::int64_t _presentTime = kPresentTime;
};

}  // namespace devserver
