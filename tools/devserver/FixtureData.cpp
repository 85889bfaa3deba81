/*
 * Generates the books, chapters, readers and comments the server answers from, and looks them up.
 * generate() builds everything in a fixed order, deriving most values from an item's index and the
 * rest from one seeded Sequence, so equal arguments give equal data. The order of draws is
 * therefore part of the result: an added or moved upTo() call shifts every later number. Lookups
 * are linear and return pointers into the lists, or null when nothing matches, and those pointers
 * hold only as long as the lists do.
 */
#include "tools/devserver/FixtureData.h"

#include <algorithm>
#include <array>

namespace devserver {

namespace {

constexpr std::array<const char*, 12> kTitleHeads = {"星", "月", "风", "夜", "海", "雪",
                                                     "火", "云", "梦", "影", "光", "龙"};
constexpr std::array<const char*, 12> kTitleTails = {"之城", "旅人", "物语", "学园", "传说", "少女",
                                                     "猎人", "花园", "列车", "骑士", "侦探", "食堂"};
constexpr std::array<const char*, 24> kNovelTitles = {
    "长夜余火", "青云志异", "山海行记", "雾港往事", "剑与星河", "南城旧梦", "第七封信", "纸鸢",
    "春山可望", "白塔之下", "归途列车", "灯火阑珊", "少年游",   "北境孤城", "星落凝成糖", "云深不知处",
    "海上钢琴", "猫的报恩", "旧城新事", "一叶知秋", "风起长林", "月下独酌", "凡人修行录", "小巷深处"};
// The first novels are made before the users and comments, the rest after,
// so adding novels leaves every earlier generated number as it was.
constexpr int kEarlyNovelCount = 8;
// Authors "201"... by slot; the books of the last two slots are reader
// 106's, enough for a home page's "更多".
constexpr std::array<const char*, 6> kAuthors = {"林小鹿", "白夜", "青柠", "墨言", "阿凯", "苏苏"};
// Six named authors plus two more slots: 0 to 5 are the authors, 6 and 7 both lead setAuthor to
// the writing reader.
constexpr std::size_t kAuthorSlots = kAuthors.size() + 2;
constexpr int kFirstAuthorId = 201;
// An index into kNicknames and also the offset from kFirstUserId, so name and id belong to the
// same reader.
constexpr std::size_t kWritingReader = 5;
constexpr std::array<const char*, 8> kTags = {"热血", "恋爱", "搞笑", "冒险", "校园", "悬疑", "奇幻", "日常"};
constexpr std::array<const char*, 10> kChapterWords = {"启程", "相遇", "雨夜", "秘密", "追逐",
                                                       "约定", "重逢", "风暴", "真相", "黎明"};
constexpr std::array<const char*, 6> kNicknames = {"读者小明", "漫画迷", "夜猫子", "追更党", "路人甲", "画师阿光"};
constexpr std::array<const char*, 8> kCommentTexts = {
    "太好看了，催更！", "这一话的分镜很棒", "主角终于成长了", "有没有人和我一样熬夜追的",
    "画风越来越好了[喵-偷笑]", "结局猜不到", "配角比主角还帅", "每周就等这一天"};

constexpr std::int64_t kDay = 24 * 3600;

// A small fixed-seed generator, so every start makes the same numbers.
class Sequence {
 public:
  std::uint32_t next() {
    // Unsigned arithmetic wraps at 32 bits, which is defined and part of the generator.
    _state = _state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat in short cycles, so they are dropped before
    // upTo() takes a remainder.
    return _state >> 8;
  }
  // Gives 0 to limit - 1. The limit must be positive, as zero would divide by zero.
  int upTo(int limit) { return static_cast<int>(next() % static_cast<std::uint32_t>(limit)); }

 private:
  std::uint32_t _state = 20170823u;
};

void setAuthor(FixtureBook& book, std::size_t slot) {
  if (slot >= kAuthors.size()) {
    book.author = kNicknames[kWritingReader];
    book.authorId = std::to_string(FixtureData::kFirstUserId + static_cast<int>(kWritingReader));
    return;
  }
  book.author = kAuthors[slot];
  book.authorId = std::to_string(kFirstAuthorId + static_cast<int>(slot));
}

// Pads the number to three digits behind the book's id: "1001" and 7 give "1001007". The min keeps
// the subtraction from wrapping, so a longer number simply goes unpadded.
std::string chapterId(const std::string& bookId, int number) {
  std::string digits = std::to_string(number);
  return bookId + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

// Takes two draws from the sequence, views and then score; the rest follows from the index.
FixtureBook makeComic(int index, Sequence& sequence, std::int64_t referenceTime) {
  FixtureBook book;
  book.id = std::to_string(1001 + index);
  // Adding index / 12 shifts the tails by one each time the heads start over: index 0 is "星之城",
  // index 12 "星旅人". Titles stay distinct for the first 144 comics.
  book.title = std::string(kTitleHeads[index % 12]) + kTitleTails[(index * 7 + index / 12) % 12];
  setAuthor(book, static_cast<std::size_t>(index) % kAuthorSlots);
  book.tags = {kTags[index % kTags.size()], kTags[(index + 3) % kTags.size()]};
  book.viewType = index % 4 == 3 ? 1 : 0;
  book.finished = index % 5 == 4;
  // Each comic is seven hours older than the one before, so index 0 is the latest.
  book.updateTime = referenceTime - index * 7 * 3600;
  book.views = 100000 + sequence.upTo(900000);
  book.score = 7.0 + sequence.upTo(30) / 10.0;
  book.description = "《" + book.title + "》讲述了一段关于" + book.tags[0] + "与" + book.tags[1] +
                      "的故事。作者" + book.author + "的第" + std::to_string(1 + index % 3) + "部作品。";
  // The remainder is 0 or 5, giving 6 chapters for an even index and 11 for an odd one. The four
  // sold chapters below thus leave at least two free ones.
  const int chapterCount = 6 + (index * 5) % 10;
  for (int number = 1; number <= chapterCount; ++number) {
    FixtureChapter chapter;
    chapter.bookId = book.id;
    chapter.id = chapterId(book.id, number);
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "话 " + kChapterWords[(index + number) % kChapterWords.size()];
    chapter.pageCount = 4 + (number + index) % 4;
    // Every third comic sells its last four chapters: one free for a limited
    // time, one that turns free in a few hours, and two locked, the last
    // one dearer than a new reader's coins.
    if (index % 3 == 2 && number > chapterCount - 4) {
      // Index 2 has 6 chapters: chapter 3 gets lock type 2, chapter 4 turns free after 12300
      // seconds, chapter 5 stays locked at 30 and chapter 6 costs 120, while the first reader has
      // 100 coins.
      const int fromEnd = chapterCount - number;
      chapter.lockType = fromEnd == 3 ? 2 : 1;
      chapter.price = fromEnd == 0 ? 120 : 30;
      if (fromEnd == 2) chapter.freeAfter = 3 * 3600 + 25 * 60;
    }
    // The last chapter carries the book's own update time and each earlier one is a week older.
    chapter.updateTime = book.updateTime - (chapterCount - number) * 7 * kDay;
    book.chapters.push_back(std::move(chapter));
  }
  return book;
}

FixtureBook makeNovel(int index, Sequence& sequence, std::int64_t referenceTime) {
  FixtureBook book;
  book.id = std::to_string(5001 + index);
  // Titles start over after 24 novels.
  book.title = kNovelTitles[index % kNovelTitles.size()];
  // The offset of 4 starts the novels at another author than the comics, so the reader's slots
  // fall on indexes 2 and 3 here.
  setAuthor(book, static_cast<std::size_t>(index + 4) % kAuthorSlots);
  book.tags = {kTags[(index + 1) % kTags.size()]};
  book.viewType = 2;
  book.finished = index % 3 == 0;
  book.updateTime = referenceTime - index * 11 * 3600;
  book.views = 50000 + sequence.upTo(500000);
  book.score = 7.5 + sequence.upTo(25) / 10.0;
  book.description = "一部" + book.tags[0] + "小说。";
  for (int number = 1; number <= 10; ++number) {
    FixtureChapter chapter;
    chapter.bookId = book.id;
    chapter.id = chapterId(book.id, number);
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "章 " + kChapterWords[(index + number) % kChapterWords.size()];
    chapter.updateTime = book.updateTime - (10 - number) * kDay;
    book.chapters.push_back(std::move(chapter));
  }
  return book;
}

// Returns the first match or null. The decltype operand is not evaluated, so an empty list is
// fine.
template <class List>
auto findById(const List& list, std::string_view id) -> decltype(&list.front()) {
  for (const auto& item : list) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

FixtureData FixtureData::generate(int dataScale, std::int64_t presentTime) {
  FixtureData data;
  // Zero or a negative scale counts as 1.
  data._dataScale = std::max(1, dataScale);
  data._presentTime = presentTime;
  const std::int64_t reference = data.referenceTime();
  Sequence sequence;
  for (int i = 0; i < kComicCount; ++i) data._comics.push_back(makeComic(i, sequence, reference));
  for (int i = 0; i < kEarlyNovelCount; ++i) data._novels.push_back(makeNovel(i, sequence, reference));
  for (int i = 0; i < kUserCount; ++i) {
    FixtureUser user;
    user.id = std::to_string(kFirstUserId + i);
    user.username = "reader" + std::to_string(i + 1);
    user.password = "123456";
    // There are six nicknames, so kUserCount must not exceed that.
    user.nickname = kNicknames[i];
    user.sex = i % 2 == 0 ? "1" : "2";
    user.level = 5 + i;
    user.coins = 100 * (i + 1);
    data._users.push_back(std::move(user));
  }
  int commentNumber = 0;
  for (const FixtureBook& book : data._comics) {
    // commentNumber runs on across all comics and keeps the comment ids unique, while i restarts
    // per book and sets the age: three hours before the update, then six, up to fifteen.
    for (int i = 0; i < 5; ++i, ++commentNumber) {
      FixtureComment comment;
      comment.id = std::to_string(90000 + commentNumber);
      comment.bookId = book.id;
      comment.userId = data._users[(commentNumber + i) % data._users.size()].id;
      comment.content = kCommentTexts[commentNumber % kCommentTexts.size()];
      comment.time = book.updateTime - (i + 1) * 3 * 3600;
      comment.praiseCount = sequence.upTo(200);
      data._comments.push_back(std::move(comment));
    }
  }
  for (int i = kEarlyNovelCount; i < kNovelCount; ++i) data._novels.push_back(makeNovel(i, sequence, reference));
  return data;
}

const FixtureBook* FixtureData::comic(std::string_view id) const { return findById(_comics, id); }
const FixtureBook* FixtureData::novel(std::string_view id) const { return findById(_novels, id); }

const FixtureBook* FixtureData::book(std::string_view id) const {
  // Comic ids count up from 1001 and novel ids from 5001, so the order of the two searches matters
  // only if the ranges ever meet.
  const FixtureBook* found = comic(id);
  return found ? found : novel(id);
}

const FixtureChapter* FixtureData::chapter(std::string_view id) const {
  for (const auto* list : {&_comics, &_novels}) {
    for (const FixtureBook& book : *list) {
      // A chapter's id begins with its book's, so "1002003" is searched for only in book 1002. The
      // prefix merely narrows the search; the full id still has to match.
      if (!id.starts_with(book.id)) continue;
      if (const FixtureChapter* found = findById(book.chapters, id)) return found;
    }
  }
  return nullptr;
}

const FixtureUser* FixtureData::user(std::string_view id) const { return findById(_users, id); }

// Returns a copy of a stored reader, or makes up a member from the number alone, so the same id
// gives the same person each time without being stored. An accepted "12" gets sex "2" and level 6.
// Made-up members keep the default username and password.
std::optional<FixtureUser> FixtureData::person(std::string_view id) const {
  if (const FixtureUser* reader = user(id)) return *reader;
  // Refusing a leading zero leaves one spelling per number, and three digits at most keep the sum
  // below from overflowing.
  if (id.empty() || id.size() > 3 || id.front() == '0') return std::nullopt;
  int number = 0;
  for (char c : id) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number > kLastMemberId) return std::nullopt;
  FixtureUser member;
  member.id = std::string(id);
  member.nickname = nickname(id);
  member.sex = number % 2 == 1 ? "1" : "2";
  member.level = 1 + number % 7;
  return member;
}

// Tries the readers, then the authors, then falls back to a name made from the id. It does not
// check that such a person exists.
std::string FixtureData::nickname(std::string_view id) {
  for (int i = 0; i < kUserCount; ++i) {
    if (id == std::to_string(kFirstUserId + i)) return kNicknames[static_cast<std::size_t>(i)];
  }
  for (std::size_t slot = 0; slot < kAuthors.size(); ++slot) {
    if (id == std::to_string(kFirstAuthorId + static_cast<int>(slot))) return kAuthors[slot];
  }
  return "圈友" + std::string(id);
}

const FixtureUser* FixtureData::userNamed(std::string_view username) const {
  for (const FixtureUser& user : _users) {
    if (user.username == username) return &user;
  }
  return nullptr;
}

// Keeps the generated order, which is newest first within a book.
std::vector<const FixtureComment*> FixtureData::commentsOf(std::string_view bookId) const {
  std::vector<const FixtureComment*> found;
  for (const FixtureComment& comment : _comments) {
    if (comment.bookId == bookId) found.push_back(&comment);
  }
  return found;
}

std::vector<const FixtureBook*> FixtureData::comicsByUpdate() const {
  std::vector<const FixtureBook*> sorted;
  for (const FixtureBook& book : _comics) sorted.push_back(&book);
  // Newest first. Only pointers are sorted, so _comics keeps its order, and the stable sort leaves
  // books with equal times as generated.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FixtureBook* a, const FixtureBook* b) { return a->updateTime > b->updateTime; });
  return sorted;
}

std::vector<const FixtureBook*> FixtureData::comicsWithTag(std::string_view tag) const {
  std::vector<const FixtureBook*> found;
  for (const FixtureBook& book : _comics) {
    if (std::find(book.tags.begin(), book.tags.end(), tag) != book.tags.end()) found.push_back(&book);
  }
  return found;
}

std::vector<const FixtureBook*> FixtureData::comicsByAuthor(std::string_view authorId) const {
  std::vector<const FixtureBook*> found;
  for (const FixtureBook& book : _comics) {
    if (book.authorId == authorId) found.push_back(&book);
  }
  return found;
}

}  // namespace devserver
