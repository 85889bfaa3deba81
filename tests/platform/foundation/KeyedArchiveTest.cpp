/*
 * Sends small records through the archive writer and reader, in memory and through files, and
 * checks what survives. Chapter and Book name the same keys when encoding and decoding, and Book
 * holds Chapters, so nested records and lists of them are covered too. Other tests hand the reader
 * values directly, to pin down how it converts, skips or defaults what it does not expect. The
 * remaining ones give it bytes that are no archive, which must read as null and, when they came
 * from a file, be moved out of the way.
 */
#include "platform/foundation/KeyedArchive.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/foundation/DamagedPropertyLists.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

using namespace std::string_literals;

// The smallest useful record. It can be built with make_shared, unlike Book, so between them the
// two types cover both ways of making an object while decoding.
struct Chapter : KeyedArchive::Codable {
  std::string title;
  std::int64_t index = 0;

  void encodeWithCoder(ArchiveWriter& coder) const override {
    coder.encodeString("title", title);
    coder.encodeInteger("index", index);
  }
  void initWithCoder(const ArchiveReader& coder) override {
    title = coder.decodeString("title");
    index = coder.decodeInteger("index");
  }
};

// Made through create(), as the app's objects are.
class Book : public KeyedArchive::Codable {
 public:
  // The constructor is private, so an object has to come from here. The flag set on the way lets a
  // test tell that decoding went through this factory too.
  static std::shared_ptr<Book> create() {
    auto book = std::shared_ptr<Book>(new Book());
    book->createdByFactory = true;
    return book;
  }

  // The keys have to match those in initWithCoder letter for letter, since a key that is not found
  // reads as zero or empty without an error. createdByFactory is left out on purpose of the test:
  // true after decoding can then only come from create().
  void encodeWithCoder(ArchiveWriter& coder) const override {
    coder.encodeString("title", title);
    coder.encodeFloat("rating", rating);
    coder.encodeDouble("progress", progress);
    coder.encodeInteger("views", views);
    coder.encodeInteger("offset", offset);
    coder.encodeBool("finished", finished);
    coder.encodeBytes("cover", cover);
    coder.encodePoint("anchor", anchor);
    coder.encodeSize("pageSize", pageSize);
    coder.encodeRect("frame", frame);
    coder.encodeValue("tags", tags);
    // encodeRecord takes a reference, so a null pointer cannot be passed on. The key is simply
    // absent then, and decodeRecord turns that back into null.
    if (latest) {
      coder.encodeRecord("latest", *latest);
    }
    coder.encodeRecords("chapters", chapters);
  }
  void initWithCoder(const ArchiveReader& coder) override {
    title = coder.decodeString("title");
    rating = coder.decodeFloat("rating");
    progress = coder.decodeDouble("progress");
    views = coder.decodeInteger("views");
    offset = coder.decodeInteger("offset");
    finished = coder.decodeBool("finished");
    cover = coder.decodeBytes("cover");
    anchor = coder.decodePoint("anchor");
    pageSize = coder.decodeSize("pageSize");
    frame = coder.decodeRect("frame");
    tags = coder.decodeValue("tags");
    latest = coder.decodeRecord<Chapter>("latest");
    chapters = coder.decodeRecords<Chapter>("chapters");
  }

  std::string title;
  float rating = 0;
  double progress = 0;
  std::int64_t views = 0;
  std::int64_t offset = 0;
  bool finished = false;
  std::string cover;
  Point anchor;
  Size pageSize;
  Rect frame;
  Value tags;
  std::shared_ptr<Chapter> latest;
  std::vector<std::shared_ptr<Chapter>> chapters;
  bool createdByFactory = false;

 private:
  // Private, so that make_shared<Book>() does not compile and decoding has to use create().
  Book() = default;
};

std::shared_ptr<Chapter> chapter(std::string title, std::int64_t index) {
  auto made = std::make_shared<Chapter>();
  made->title = std::move(title);
  made->index = index;
  return made;
}

class KeyedArchiveTest : public ::testing::Test {
 protected:
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(KeyedArchiveTest, RecordsRoundTripThroughAFile) {
  auto book = Book::create();
  book->title = "\xe6\xbc\xab\xe7\x94\xbb \xf0\x9f\x93\x96";
  book->rating = 0.1f;  // not exact as a double: must come back as the same float
  book->progress = 0.123456789012345;
  // 2^62 + 1 needs 63 bits, more than the 53 a double holds exactly. Passing through a double
  // would lose the final 1.
  book->views = (std::int64_t{1} << 62) + 1;
  book->offset = std::numeric_limits<std::int64_t>::min();
  book->finished = true;
  // Six bytes, with a NUL before the last one; without the s suffix the cover would end after
  // "PNG".
  book->cover = "\x89PNG\0\xff"s;
  book->anchor = {1.5, -2.25};
  book->pageSize = {320, 568};
  book->frame = {10, 20.5, 300, 400.25};
  book->tags = {"action", 3, {{"k", "v"}}};
  book->latest = chapter("Finale", 99);
  // The null entry is not kept as a gap: the list comes back with two chapters, and "Two" moves
  // from index 2 to index 1.
  book->chapters = {chapter("One", 1), nullptr, chapter("Two", 2)};

  auto path = _sandbox.path("book.archive");
  ASSERT_TRUE(KeyedArchive::archiveToFile(*book, path));
  auto bytes = FileManager::readFile(path);
  ASSERT_TRUE(bytes);
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(bytes->rfind("bplist00", 0), 0u) << "kept as a binary property list";

  auto again = KeyedArchive::unarchiveFromFile<Book>(path);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->createdByFactory);
  EXPECT_EQ(again->title, book->title);
  // Compared with the float literal, because 0.1f widened to a double differs from the double 0.1.
  EXPECT_EQ(again->rating, 0.1f);
  EXPECT_EQ(again->progress, book->progress);
  EXPECT_EQ(again->views, book->views);
  EXPECT_EQ(again->offset, book->offset);
  EXPECT_TRUE(again->finished);
  EXPECT_EQ(again->cover, book->cover);
  EXPECT_EQ(again->anchor, book->anchor);
  EXPECT_EQ(again->pageSize, book->pageSize);
  EXPECT_EQ(again->frame, book->frame);
  EXPECT_EQ(again->tags, book->tags);
  ASSERT_TRUE(again->latest);
  EXPECT_EQ(again->latest->title, "Finale");
  EXPECT_EQ(again->latest->index, 99);
  ASSERT_EQ(again->chapters.size(), 2u);
  EXPECT_EQ(again->chapters[0]->title, "One");
  EXPECT_EQ(again->chapters[1]->index, 2);
}

TEST_F(KeyedArchiveTest, MissingKeysReadAsZeroAndEmpty) {
  // The bytes are a valid archive whose single key is one that Book does not ask for. Decoding
  // therefore succeeds and gives an object in its default state, not null.
  ArchiveWriter writer;
  writer.encodeString("other", "x");
  auto bytes = writer.archivedData();
  ASSERT_TRUE(bytes);
  auto book = KeyedArchive::unarchiveFromData<Book>(*bytes);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->title, "");
  EXPECT_EQ(book->rating, 0.0f);
  EXPECT_EQ(book->views, 0);
  EXPECT_FALSE(book->finished);
  EXPECT_EQ(book->cover, "");
  EXPECT_EQ(book->frame, Rect());
  EXPECT_TRUE(book->tags.is_null());
  EXPECT_EQ(book->latest, nullptr);
  EXPECT_TRUE(book->chapters.empty());
}

TEST_F(KeyedArchiveTest, ReaderIsForgivingAboutKinds) {
  // The reader can sit directly on a value, so these odd kinds need no archive bytes around them.
  ArchiveReader reader(Value{
      {"count", "42"},
      {"flag", "YES"},
      {"number", 7},
      {"notRecord", 3},
      {"records", {{{"title", "kept"}}, "skipped", 5}},
  });
  // Numbers, flags and text convert into each other where that makes sense: "42" gives 42, "YES"
  // gives true and 7 gives "7". Bytes do not, so the number 7 read as bytes is empty.
  EXPECT_EQ(reader.decodeInteger("count"), 42);
  EXPECT_TRUE(reader.decodeBool("flag"));
  EXPECT_EQ(reader.decodeString("number"), "7");
  EXPECT_EQ(reader.decodeBytes("number"), "");
  EXPECT_FALSE(reader.recordReader("notRecord"));
  // Of the three entries only the dictionary can be a record. The text and the number are passed
  // over without failing the whole list.
  auto records = reader.decodeRecords<Chapter>("records");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->title, "kept");
  EXPECT_TRUE(reader.containsValueForKey("count"));
  EXPECT_FALSE(reader.containsValueForKey("absent"));
  // A reader on something other than a dictionary behaves as if it had no keys.
  EXPECT_EQ(ArchiveReader(Value("not a record")).decodeString("anything"), "");
}

// Other writers keep a NUL inside text; a property list written here cannot.
TEST_F(KeyedArchiveTest, TextHoldingANulReadsSoThatItCanBeWrittenAgain) {
  auto chapter = KeyedArchive::make<Chapter>(ArchiveReader(Value{{"title", "a\0b\0"s}, {"index", 4}}));
  ASSERT_TRUE(chapter);
  // Each NUL turns into U+FFFD, three bytes in UTF-8, so four bytes of input become eight. The
  // literal is split because a "b" right after \xBD would be read as another hex digit.
  EXPECT_EQ(chapter->title, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");

  const auto bytes = KeyedArchive::archivedData(*chapter);
  ASSERT_TRUE(bytes);
  const auto again = KeyedArchive::unarchiveFromData<Chapter>(*bytes);
  ASSERT_TRUE(again);
  // The replacement is stable: the second trip finds no NUL and changes nothing more.
  EXPECT_EQ(again->title, chapter->title);
  EXPECT_EQ(again->index, 4);
}

// Text from elsewhere (a server's "\u0000") is written as it would read back.
TEST_F(KeyedArchiveTest, TextHoldingANulIsWrittenAsItReadsBack) {
  auto book = Book::create();
  book->title = "a\0b"s;
  // Puts a NUL into a key and into text inside an array, so the replacement has to reach below the
  // top level and cover names as well as values.
  book->tags = Value{{"na\0me"s, Value::array({"x\0"s, 1})}};

  const auto bytes = KeyedArchive::archivedData(*book);
  ASSERT_TRUE(bytes);
  const auto again = KeyedArchive::unarchiveFromData<Book>(*bytes);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->title, "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(again->tags, (Value{{"na\xEF\xBF\xBD" "me", Value::array({"x\xEF\xBF\xBD", 1})}}));
}

TEST_F(KeyedArchiveTest, WhatIsNoArchiveReadsAsNothing) {
  auto plain = _sandbox.path("plain.plist");
  // This one is a well-formed property list and fails only for lack of the archive's own
  // structure. The next file has the right first eight bytes and nothing usable behind them.
  ASSERT_TRUE(PropertyList::writeFile(plain, Value{{"title", "a plist, not an archive"}}));
  auto garbage = _sandbox.path("garbage");
  ASSERT_TRUE(FileManager::writeAtomically(garbage, "bplist00 broken"));

  EXPECT_EQ(KeyedArchive::unarchiveFromFile<Book>(plain), nullptr);
  EXPECT_EQ(KeyedArchive::unarchiveFromFile<Book>(garbage), nullptr);
  EXPECT_EQ(KeyedArchive::unarchiveFromFile<Book>(_sandbox.path("missing")), nullptr);
  EXPECT_EQ(KeyedArchive::unarchiveFromData<Book>(""), nullptr);
}

TEST_F(KeyedArchiveTest, ADamagedArchiveFileIsSetAside) {
  auto contents = testsupport::damagedStoreContents();
  auto plain = PropertyList::serialize(Value{{"title", "a plist, not an archive"}},
                                       PropertyList::Format::Binary);
  ASSERT_TRUE(plain);
  // Adds a case that only an archive minds: it parses, but does not hold an archived record.
  contents.push_back({"dictionary that is no archive", *plain});
  auto path = _sandbox.path("book.archive");
  auto damaged = PropertyList::damagedFilePath(path);
  for (const auto& content : contents) {
    SCOPED_TRACE(content.name);
    ASSERT_TRUE(FileManager::writeAtomically(path, content.bytes));
    EXPECT_EQ(KeyedArchive::unarchiveFromData<Book>(content.bytes), nullptr);

    // The failed read itself moves the file, so path is free afterwards and the same bytes turn up
    // under the damaged name.
    EXPECT_EQ(KeyedArchive::unarchiveFromFile<Book>(path), nullptr);
    EXPECT_FALSE(FileManager::exists(path));
    EXPECT_EQ(FileManager::readFile(damaged), content.bytes);

    // Saving and loading must work again straight away at the path just cleared. The file written
    // here is what the next round overwrites.
    auto book = Book::create();
    book->title = content.name;
    ASSERT_TRUE(KeyedArchive::archiveToFile(*book, path));
    auto again = KeyedArchive::unarchiveFromFile<Book>(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title, content.name);
  }
}

TEST_F(KeyedArchiveTest, LaterEncodingsOfAKeyWin) {
  ArchiveWriter writer;
  writer.encodeInteger("key", 1);
  writer.encodeString("key", "two");
  writer.encodeValue("gone", 5);
  // Encoding a null value takes back the 5 stored before, so the reader finds no such key.
  writer.encodeValue("gone", Value());
  // record() gives the collected values as they are, so this tests the writer without serializing.
  ArchiveReader reader(writer.record());
  EXPECT_EQ(reader.decodeString("key"), "two");
  EXPECT_FALSE(reader.containsValueForKey("gone"));
}

}  // namespace
}  // namespace foundation
