/*
 * Checks a table that maps dictionary keys to the fields of a model. One shared table is used in
 * both directions: fill() and make() read a dictionary into a BookModel and convert values to the
 * field's type, and dictionary() writes the model back. Entries may be member pointers, a setter
 * or a custom reader, and the latter two work for reading only. The tests also fix the difference
 * between an absent key, which leaves a field alone, and a null, which clears it.
 */
#include "platform/foundation/KeyValueFill.h"

#include <gtest/gtest.h>

#include <limits>

namespace foundation {
namespace {

struct BookModel {
  std::string ID;
  std::string title;
  // Numeric fields start at -1 so that a field left untouched differs from one set to zero by a
  // null or an unreadable value.
  int chapterCount = -1;
  std::int64_t wordCount = -1;
  long long readCount = -1;
  double price = -1;
  float score = -1;
  bool isFinished = false;
  Value extra;
  std::string author;
  std::vector<std::string> tags;

  // The prefix shows that the value went through the setter and was not stored in the member
  // directly.
  void setAuthor(const std::string& name) { author = "by " + name; }
};

const KeyValueFill<BookModel>& bookFields() {
  static const KeyValueFill<BookModel> kFields{
      {"id", &BookModel::ID},
      {"title", &BookModel::title},
      {"chapter_count", &BookModel::chapterCount},
      {"word_count", &BookModel::wordCount},
      {"read_count", &BookModel::readCount},
      {"price", &BookModel::price},
      {"score", &BookModel::score},
      {"is_finished", &BookModel::isFinished},
      {"extra", &BookModel::extra},
      {"author", &BookModel::setAuthor},
      {"tags",
       [](BookModel& model, const Value& value) {
         // Clearing first makes a filled list replace the old one instead of adding to it.
         model.tags.clear();
         // Anything but an array is treated as an empty one, so the loop does not run. The
         // conditional yields a temporary, which the range-based for keeps alive until the loop
         // ends.
         for (const Value& tag : value.is_array() ? value : Value::array()) {
           model.tags.push_back(stringValue(tag));
         }
       }},
  };
  return kFields;
}

TEST(KeyValueFill, FillsRenamedKeysWithTheDeclaredTypes) {
  // Several values deliberately have another type than their field: a number for the text ID,
  // texts for the counts, and a float beyond the 32-bit range for the 64-bit word count.
  const Value reply = *parseJSON(R"({
    "id": 1024, "title": "星河", "chapter_count": "12", "word_count": 5000000000.0,
    "read_count": "77", "price": "9.90", "score": 4.5, "is_finished": "1",
    "extra": {"a": [1]}, "author": "李", "tags": ["科幻", 3]
  })");
  BookModel model;
  bookFields().fill(model, reply);
  EXPECT_EQ(model.ID, "1024");
  EXPECT_EQ(model.title, "星河");
  EXPECT_EQ(model.chapterCount, 12);
  EXPECT_EQ(model.wordCount, 5000000000);
  EXPECT_EQ(model.readCount, 77);
  EXPECT_DOUBLE_EQ(model.price, 9.9);
  EXPECT_FLOAT_EQ(model.score, 4.5f);
  EXPECT_TRUE(model.isFinished);
  EXPECT_EQ(model.extra, Value::object({{"a", Value::array({1})}}));
  EXPECT_EQ(model.author, "by 李");
  EXPECT_EQ(model.tags, (std::vector<std::string>{"科幻", "3"}));
}

TEST(KeyValueFill, CoercesWrongTypedValues) {
  struct Case {
    const char* name;
    Value reply;
    std::function<void(const BookModel&)> check;
  };
  // Text is read as a number from its leading part, after blanks: " 8 chapters" gives 8 and "2.5x"
  // gives 2.5. Fractions are cut off for integers, so "0.8500" gives 0, and a number too large for
  // int stops at its maximum instead of wrapping. Containers give an empty text or zero.
  const std::vector<Case> cases = {
      {"NumberForText", Value::object({{"title", 3.5}}), [](const BookModel& m) { EXPECT_EQ(m.title, "3.5"); }},
      {"BoolForText", Value::object({{"title", true}}), [](const BookModel& m) { EXPECT_EQ(m.title, "1"); }},
      {"ArrayForText", Value::object({{"title", Value::array({"x"})}}),
       [](const BookModel& m) { EXPECT_EQ(m.title, ""); }},
      {"TextForInt", Value::object({{"chapter_count", " 8 chapters"}}),
       [](const BookModel& m) { EXPECT_EQ(m.chapterCount, 8); }},
      {"FractionForInt", Value::object({{"chapter_count", "0.8500"}}),
       [](const BookModel& m) { EXPECT_EQ(m.chapterCount, 0); }},
      {"HugeForInt", Value::object({{"chapter_count", "99999999999"}}),
       [](const BookModel& m) { EXPECT_EQ(m.chapterCount, std::numeric_limits<int>::max()); }},
      {"TextForDouble", Value::object({{"price", "2.5x"}}), [](const BookModel& m) { EXPECT_EQ(m.price, 2.5); }},
      {"DictionaryForDouble", Value::object({{"price", Value::object()}}),
       [](const BookModel& m) { EXPECT_EQ(m.price, 0); }},
      {"TextForBool", Value::object({{"is_finished", "YES"}}),
       [](const BookModel& m) { EXPECT_TRUE(m.isFinished); }},
      {"ZeroTextForBool", Value::object({{"is_finished", "0"}}),
       [](const BookModel& m) { EXPECT_FALSE(m.isFinished); }},
      {"NumberForSetter", Value::object({{"author", 7}}), [](const BookModel& m) { EXPECT_EQ(m.author, "by 7"); }},
      {"TextForList", Value::object({{"tags", "not a list"}}),
       [](const BookModel& m) { EXPECT_TRUE(m.tags.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // make() starts from a fresh model, so no case sees what an earlier one stored.
    c.check(bookFields().make(c.reply));
  }
}

TEST(KeyValueFill, AbsentKeysKeepFieldsAndNullClearsThem) {
  BookModel model;
  model.ID = "keep";
  model.title = "old";
  model.chapterCount = 5;
  // Null gives the empty value of the field's type, here "" and 0, not the member's initial -1.
  // The unknown key is ignored, and price, which is not mentioned, keeps its -1.
  bookFields().fill(model, Value::object({{"title", nullptr}, {"chapter_count", nullptr}, {"unknown", 1}}));
  EXPECT_EQ(model.ID, "keep");
  EXPECT_EQ(model.title, "");
  EXPECT_EQ(model.chapterCount, 0);
  EXPECT_EQ(model.price, -1);
}

TEST(KeyValueFill, NonDictionaryChangesNothing) {
  // An array is not searched for a dictionary inside it, so the id within the list is not picked
  // up.
  for (const Value& reply : {Value(), Value("text"), Value::array({Value::object({{"id", 1}})}), Value(3)}) {
    BookModel model;
    bookFields().fill(model, reply);
    EXPECT_EQ(model.ID, "");
    EXPECT_EQ(model.chapterCount, -1);
  }
}

TEST(KeyValueFill, WritesMembersBackUnderTheirKeys) {
  BookModel model;
  model.ID = "42";
  model.title = "书";
  model.chapterCount = 3;
  model.wordCount = 5000000000;
  model.price = 1.5;
  model.isFinished = true;
  model.author = "by nobody";

  const Value dictionary = bookFields().dictionary(model);
  EXPECT_EQ(stringValue(dictionary, "id"), "42");
  EXPECT_EQ(dictionary["chapter_count"], Value(3));
  EXPECT_EQ(dictionary["word_count"], Value(5000000000));
  EXPECT_EQ(dictionary["is_finished"], Value(true));
  // A null member is still written under its key, unlike the entries below, whose keys are missing
  // altogether.
  EXPECT_TRUE(isNull(dictionary, "extra"));
  // Setters and custom readers have nothing to read back.
  EXPECT_FALSE(hasKey(dictionary, "author"));
  EXPECT_FALSE(hasKey(dictionary, "tags"));

  // The copy is compared field by field over what was written; author is left out because its text
  // does not survive the trip.
  const BookModel copy = bookFields().make(dictionary);
  EXPECT_EQ(copy.ID, model.ID);
  EXPECT_EQ(copy.title, model.title);
  EXPECT_EQ(copy.chapterCount, model.chapterCount);
  EXPECT_EQ(copy.wordCount, model.wordCount);
  EXPECT_EQ(copy.price, model.price);
  EXPECT_EQ(copy.isFinished, model.isFinished);
}

}  // namespace
}  // namespace foundation
