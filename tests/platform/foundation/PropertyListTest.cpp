/*
 * Takes values to XML and binary property lists and back, and feeds the parser files that are
 * foreign, damaged or built to exhaust it. Round trips run through both formats by way of
 * kFormats, with everyType as the broad sample. For the binary format the tests also assemble
 * files byte by byte: binaryPlistOf and chainedArrays lay out the header, objects, offset table
 * and trailer, so that a single part can be wrong while the rest is right. Dates, data and UIDs
 * travel as specially tagged values made and read by PropertyList's helpers. The file calls are
 * tested in a sandbox, including how unreadable files are set aside.
 */
#include "platform/foundation/PropertyList.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/foundation/DamagedPropertyLists.h"
#include "platform/foundation/FileManager.h"
#include "testing/TemporarySandbox.h"

namespace foundation {
namespace {

using Format = PropertyList::Format;
using namespace std::string_literals;

// The name is for SCOPED_TRACE, so a failure inside a loop says which format it came from.
struct FormatCase {
  Format format;
  const char* name;
};
const FormatCase kFormats[] = {{Format::XML, "XML"}, {Format::Binary, "binary"}};

// One dictionary with a sample of every kind, including both ends of the signed range and 2^63,
// the first integer that fits only unsigned. The date is a parameter because the two formats do
// not keep the same precision. Values without a property list form, such as null, must stay out,
// or serializing the whole sample would fail.
Value everyType(double dateSeconds) {
  return Value{
      {"text", "plain"},
      {"empty", ""},
      {"unicode", "\xe6\xbc\xab\xe7\x94\xbb \xf0\x9f\x98\x80 caf\xc3\xa9 <&> \"quoted\""},
      {"zero", 0},
      {"negative", -1},
      {"int64 min", std::numeric_limits<std::int64_t>::min()},
      {"int64 max", std::numeric_limits<std::int64_t>::max()},
      {"uint64 max", std::numeric_limits<std::uint64_t>::max()},
      {"two to 63", std::uint64_t{1} << 63},
      {"real", 0.1},
      {"negative real", -2.5},
      {"huge real", 1e300},
      {"yes", true},
      {"no", false},
      {"date", PropertyList::dateValue(dateSeconds)},
      {"data", PropertyList::dataValue("\x00\x01\xff binary"s)},
      {"empty data", PropertyList::dataValue("")},
      {"empty dict", Value::object()},
      {"empty array", Value::array()},
      {"nested",
       {{"list", {1, "two", 3.5, {{"deep", {{"deeper", Value::array({true})}}}}}},
        {"\xe9\x94\xae", "key in CJK"}}},
  };
}

TEST(PropertyListTest, EveryTypeRoundTripsInBothFormats) {
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    // XML keeps whole seconds, binary keeps fractions.
    double date = format.format == Format::XML ? 1700000000.0 : 1700000000.25;
    Value original = everyType(date);
    auto bytes = PropertyList::serialize(original, format.format);
    ASSERT_TRUE(bytes);
    auto parsed = PropertyList::parse(*bytes);
    ASSERT_TRUE(parsed);
    // On a mismatch the parsed value is printed as JSON, which is easier to compare than the
    // bytes.
    EXPECT_EQ(*parsed, original) << writeJSON(*parsed, JSONStyle::Pretty);

    // Equality treats number kinds alike; the kinds themselves must survive.
    EXPECT_TRUE(parsed->at("uint64 max").is_number_unsigned());
    EXPECT_EQ(parsed->at("uint64 max").get<std::uint64_t>(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(parsed->at("int64 min").is_number_integer());
    EXPECT_LT(parsed->at("int64 min").get<std::int64_t>(), 0);
    EXPECT_EQ(parsed->at("negative").get<std::int64_t>(), -1);
    EXPECT_TRUE(parsed->at("real").is_number_float());
    EXPECT_TRUE(parsed->at("yes").is_boolean());
    // The data holds a NUL and a byte that is not valid UTF-8, so it shows that bytes are not
    // treated as text.
    EXPECT_EQ(PropertyList::bytesOf(parsed->at("data")), "\x00\x01\xff binary"s);
    EXPECT_EQ(PropertyList::secondsSince1970(parsed->at("date")), date);
  }
}

TEST(PropertyListTest, FormatsAreWrittenAsAskedAndToldApartOnRead) {
  Value value = {{"a", 1}};
  auto xml = PropertyList::serialize(value, Format::XML);
  auto binary = PropertyList::serialize(value, Format::Binary);
  ASSERT_TRUE(xml && binary);
  EXPECT_EQ(xml->rfind("<?xml", 0), 0u);
  EXPECT_NE(xml->find("<key>a</key>"), std::string::npos);
  EXPECT_EQ(binary->rfind("bplist00", 0), 0u);
  EXPECT_EQ(PropertyList::parse(*xml), value);
  EXPECT_EQ(PropertyList::parse(*binary), value);
  // A bare value is a property list too.
  EXPECT_EQ(PropertyList::parse(*PropertyList::serialize("solo", Format::Binary)), Value("solo"));
}

TEST(PropertyListTest, DatesBeforeTheEpochsAndTheirFractions) {
  // 2001 is the property list's own epoch: dates either side of it.
  const double dates[] = {0.0, -86400.5, 978307200.0, 978307199.0, 978307201.75, 2871763200.5};
  // 978307200 is the start of 2001 in seconds since 1970. The list has that moment, one second
  // before it, 1.75 seconds after it, and dates far off on both sides, one of them before 1970.
  for (double seconds : dates) {
    SCOPED_TRACE(seconds);
    Value value = {{"when", PropertyList::dateValue(seconds)}};
    auto bytes = PropertyList::serialize(value, Format::Binary);
    ASSERT_TRUE(bytes);
    auto parsed = PropertyList::parse(*bytes);
    ASSERT_TRUE(parsed);
    auto read = PropertyList::secondsSince1970(parsed->at("when"));
    ASSERT_TRUE(read);
    // The value is moved between the 1970 and 2001 epochs in floating point, so a tiny rounding
    // difference is allowed.
    EXPECT_NEAR(*read, seconds, 1e-6);
  }
  // Outside 1933-2069 (whole seconds from 2001 in 32 bits) and not-a-number.
  for (double seconds : {std::nan(""), 4102444800.0, -1200000000.0}) {
    // Measured from 2001, 4102444800 is 3124137600, above the 32-bit maximum of 2147483647, and
    // -1200000000 is -2178307200, below the minimum of -2147483648. Serializing has to refuse
    // these instead of writing a wrapped date.
    SCOPED_TRACE(seconds);
    EXPECT_FALSE(PropertyList::serialize(PropertyList::dateValue(seconds), Format::Binary));
  }
}

TEST(PropertyListTest, ReadsHandWrittenXML) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>Tom &amp; Jerry &#x4E2D;</string>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real>0.75</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2020-01-02T03:04:05Z</date>
  <key>blob</key><data>
    aGVs
    bG8=
  </data>
  <key>items</key><array><string>a</string><dict/></array>
</dict>
</plist>)";
  auto parsed = PropertyList::parse(xml);
  ASSERT_TRUE(parsed);
  // The character reference &#x4E2D; becomes the three bytes e4 b8 ad, and the line break and
  // indentation inside the data element are skipped before "aGVsbG8=" is decoded to "hello". The
  // date is 1577836800, the start of 2020, plus one day and 11045 seconds.
  Value expected = {
      {"name", "Tom & Jerry \xe4\xb8\xad"},
      {"count", -42},
      {"ratio", 0.75},
      {"on", true},
      {"off", false},
      {"when", PropertyList::dateValue(1577934245.0)},
      {"blob", PropertyList::dataValue("hello")},
      {"items", {"a", Value::object()}},
  };
  EXPECT_EQ(*parsed, expected);
}

TEST(PropertyListTest, MalformedInputIsRefused) {
  std::string binary = *PropertyList::serialize(everyType(0), Format::Binary);
  std::string xml = *PropertyList::serialize(everyType(0), Format::XML);
  // Most of these are cut short. Dropping even one byte from the binary file matters, because its
  // trailer is found by counting back from the end and every field in it then shifts.
  const std::string broken[] = {
      "",
      "not a property list",
      "bplist00",
      "bplist00 garbage that is no table at all",
      binary.substr(0, binary.size() - 1),
      binary.substr(0, binary.size() / 2),
      xml.substr(0, xml.size() / 2),
      "<plist><dict><key>a</key><string>x</string>",
      "\x00\x01\x02\x03"s,
  };
  for (const auto& bytes : broken) {
    // Only the start of the input goes into the trace, as some of these are long.
    SCOPED_TRACE(bytes.substr(0, 40));
    EXPECT_EQ(PropertyList::parse(bytes), std::nullopt);
  }
}

// Wraps from the inside out: depth 2 gives [["leaf"]]. Built in a loop, so making a deep value
// needs no recursion here.
Value nestedArrays(int depth) {
  Value value = "leaf";
  for (int level = 0; level < depth; ++level) {
    value = Value::array({std::move(value)});
  }
  return value;
}

// Writes the most significant byte first: 0x0102 with width 2 gives 01, then 02. The width goes up
// to 8, and higher bytes that do not fit are dropped silently.
void appendBigEndian(std::string& bytes, std::uint64_t value, int width) {
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
    bytes += static_cast<char>(value >> shift & 0xFF);
  }
}

// A binary property list of count arrays, each holding the next one (or,
// with loop, the first one again).
std::string chainedArrays(std::uint32_t count, bool loop) {
  // With count 3 and no loop the arrays start at 8, 13 and 18, and the offset table at 19: the
  // header takes eight bytes, a linking array five, and the closing empty one a single byte.
  std::string bytes = "bplist00";
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t index = 0; index < count; ++index) {
    // Noted before the object is appended, so that it points at the marker byte.
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    bool last = index + 1 == count;
    if (last && !loop) {
      // The high half of the marker is the kind and the low half the count: A0 is an empty array,
      // A1 an array of one, followed by its reference.
      bytes += '\xA0';
    } else {
      bytes += '\xA1';
      // In a loop the last array refers to object 0, which makes the chain endless to a reader
      // that only follows references.
      appendBigEndian(bytes, last ? 0 : index + 1, 4);
    }
  }
  std::uint64_t table = bytes.size();
  for (auto offset : offsets) {
    appendBigEndian(bytes, offset, 4);
  }
  // The trailer is 32 bytes: six of fill, two widths, then three eight-byte numbers for the object
  // count, the top object and the start of the offset table.
  bytes += std::string(6, '\0');
  bytes += '\x04';  // offset width
  bytes += '\x04';  // reference width
  appendBigEndian(bytes, count, 8);
  appendBigEndian(bytes, 0, 8);  // top object
  appendBigEndian(bytes, table, 8);
  return bytes;
}

TEST(PropertyListTest, NestingIsBounded) {
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    // A depth of 100 must work in both directions, while 1000 is refused when writing already.
    Value deep = nestedArrays(100);
    auto bytes = PropertyList::serialize(deep, format.format);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(PropertyList::parse(*bytes), deep);
    EXPECT_FALSE(PropertyList::serialize(nestedArrays(1000), format.format));
  }
  // Hostile files nested far deeper than the parser's stack would take.
  std::string xml = "<plist>";
  // The parser has to give up on depth and return nothing; a crash from running out of stack would
  // end the whole test program.
  for (int level = 0; level < 200000; ++level) {
    xml += "<array>";
  }
  EXPECT_EQ(PropertyList::parse(xml), std::nullopt);
  // The short chain is accepted, which shows that the builder makes valid files. The two refusals
  // after it are then down to depth and to the loop, not to a layout mistake.
  EXPECT_TRUE(PropertyList::parse(chainedArrays(10, false)));
  EXPECT_EQ(PropertyList::parse(chainedArrays(200000, false)), std::nullopt);
  EXPECT_EQ(PropertyList::parse(chainedArrays(3, true)), std::nullopt);
}

// A binary property list of the given objects (each its encoded bytes, with
// one-byte references to the others); object 0 is the top.
std::string binaryPlistOf(const std::vector<std::string>& objects) {
  // References are one byte wide, so at most 256 objects can be addressed. The objects are copied
  // in unchecked, which is what lets the tests plant broken ones.
  std::string bytes = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (const auto& object : objects) {
    offsets.push_back(bytes.size());
    bytes += object;
  }
  std::uint64_t table = bytes.size();
  for (auto offset : offsets) {
    appendBigEndian(bytes, offset, 4);
  }
  bytes += std::string(6, '\0');
  bytes += '\x04';  // offset width
  bytes += '\x01';  // reference width
  appendBigEndian(bytes, objects.size(), 8);
  appendBigEndian(bytes, 0, 8);  // top object
  appendBigEndian(bytes, table, 8);
  return bytes;
}

// The same file with the trailer byte at position (from the trailer's start)
// set to value.
std::string withTrailerByte(std::string bytes, std::size_t position, char value) {
  // Positions count from the start of the 32-byte trailer: 6 and 7 are the offset and reference
  // widths, 15 is the lowest byte of the object count, 23 that of the top object, and 30 the
  // second lowest of the table's offset. The file is taken by value, so the caller's copy stays
  // whole.
  bytes[bytes.size() - 32 + position] = value;
  return bytes;
}

// count arrays, each holding the next one twice: read naively, 2^count copies.
std::string doublingArrays(int count) {
  // With count 2, object 0 holds object 1 twice and object 1 holds the final true twice, so four
  // copies come out of three objects. At 8 that is 256 copies, which is still read; at 40 it is
  // over a million million from a file of a few hundred bytes.
  std::vector<std::string> objects;
  for (int index = 0; index < count; ++index) {
    auto next = static_cast<char>(index + 1);
    objects.push_back("\xA2"s + next + next);
  }
  objects.push_back("\x09");
  return binaryPlistOf(objects);
}

TEST(PropertyListTest, DamagedBinaryFilesAreRefusedWithoutStoppingTheProcess) {
  // A dictionary with one pair, D1, whose key is object 1 and whose value is object 2: the
  // one-letter string "k" and true. The trailer cases below are this file with one byte changed,
  // so it is checked to be readable first.
  const std::string valid = binaryPlistOf({"\xD1\x01\x02", "\x51k", "\x09"});
  ASSERT_EQ(PropertyList::parse(valid), (Value{{"k", true}}));
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A low half of F in a marker means that the length follows as an integer, so 4F 13 and eight
  // bytes claim 2^63 - 1 bytes of data. Such lengths have to be compared with the file's size
  // without overflowing and before memory is reserved. Literals that contain a zero byte need the
  // s suffix, or they would end there. "\x53" stands apart from "a" because the letter would count
  // as a hex digit.
  const Case cases[] = {
      {"UTF-16 key holding a NUL", testsupport::binaryPlistWithNulInKey()},
      {"ASCII key holding a NUL", binaryPlistOf({"\xD1\x01\x02", "\x53" "a\0b"s, "\x09"})},
      {"key that is a number", binaryPlistOf({"\xD1\x01\x02", "\x10\x05", "\x09"})},
      {"ASCII string with other bytes", binaryPlistOf({"\x52\xC3\xA9"})},
      {"null", binaryPlistOf({"\x00"s})},
      {"fill byte", binaryPlistOf({"\x0F"})},
      {"unknown marker", binaryPlistOf({"\x71x"})},
      {"integer of 32 bytes", binaryPlistOf({"\x15" + std::string(32, '\x01')})},
      {"real of 2 bytes", binaryPlistOf({"\x21\x01\x02"})},
      {"date that is not a number", binaryPlistOf({"\x33\x7F\xF8\x00\x00\x00\x00\x00\x00"s})},
      {"reference past the objects", binaryPlistOf({"\xA1\x05"})},
      {"data longer than the file", binaryPlistOf({"\x4F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
      {"array longer than the file", binaryPlistOf({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
      {"dictionary longer than the file", binaryPlistOf({"\xDF\x12\x7F\xFF\xFF\xFF"})},
      {"UTF-16 longer than the file", binaryPlistOf({"\x6F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
      {"dictionary holding itself", binaryPlistOf({"\xD1\x01\x00", "\x51k"})},
      {"shared arrays doubling forty times", doublingArrays(40)},
      {"offset width 0", withTrailerByte(valid, 6, '\0')},
      {"reference width 9", withTrailerByte(valid, 7, '\x09')},
      {"no objects", withTrailerByte(valid, 15, '\0')},
      {"top object past the end", withTrailerByte(valid, 23, '\x03')},
      {"offset table past the trailer", withTrailerByte(valid, 30, '\x7F')},
      {"offset into the offset table", [&] {
         // valid has 14 bytes before its table, then 12 bytes of table and the trailer, 58 in all.
         // The byte changed is the last of the table, the low byte of the third offset, and its
         // new value 58 - 32 - 12 = 14 is where the table starts. The offset lies inside the file
         // and yet points at no object.
         std::string bytes = valid;
         bytes[bytes.size() - 32 - 1] = static_cast<char>(bytes.size() - 32 - 12);
         return bytes;
       }()},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(PropertyList::parse(entry.bytes), std::nullopt);
  }
  // Shared containers that stay within reach are read.
  EXPECT_TRUE(PropertyList::parse(doublingArrays(8)));
}

TEST(PropertyListTest, BinaryFormsOtherWritersUse) {
  struct Case {
    const char* name;
    std::string bytes;
    Value expected;
  };
  // Here the unusual forms are accepted. A set reads as an array. One-byte integers are unsigned,
  // so FF is 255, while eight bytes of FF are signed and give -1; in the sixteen-byte case the low
  // half supplies the unsigned maximum. A NUL is allowed in a value, though the same in a key was
  // refused above. The date is 2^31 seconds after 2001, one more than a signed 32-bit count can
  // hold, so reading goes further than writing does.
  const Case cases[] = {
      {"set", binaryPlistOf({"\xC2\x01\x02", "\x10\x01", "\x51x"}), Value::array({1, "x"})},
      {"one string shared", binaryPlistOf({"\xA3\x01\x01\x01", "\x51x"}),
       Value::array({"x", "x", "x"})},
      {"length after the marker", binaryPlistOf({"\x5F\x10\x03" "abc"}), Value("abc")},
      {"UTF-16 value holding a NUL", binaryPlistOf({"\xD1\x01\x02", "\x51k", "\x63\x00" "a\0\0\0b"s}),
       Value{{"k", "a\0b"s}}},
      {"unpaired surrogate", binaryPlistOf({"\x62\xD8\x00\x00x"s}), Value("\xEF\xBF\xBDx")},
      {"one-byte integer", binaryPlistOf({"\x10\xFF"}), Value(255)},
      {"eight-byte integer", binaryPlistOf({"\x13" + std::string(8, '\xFF')}), Value(-1)},
      {"sixteen-byte integer", binaryPlistOf({"\x14" + std::string(8, '\0') + std::string(8, '\xFF')}),
       Value(std::numeric_limits<std::uint64_t>::max())},
      {"four-byte real", binaryPlistOf({"\x22\x3F\x00\x00\x00"s}), Value(0.5)},
      {"three-byte UID", binaryPlistOf({"\x82\x01\x00\x00"s}), PropertyList::uidValue(65536)},
      {"date", binaryPlistOf({"\x33\x41\xE0\x00\x00\x00\x00\x00\x00"s}),
       PropertyList::dateValue(978307200.0 + 2147483648.0)},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(PropertyList::parse(entry.bytes), entry.expected);
  }
}

TEST(PropertyListTest, IllFormedUTF8IsWrittenWithReplacementCharacters) {
  // A lone C3 is a lead byte without its second byte, and F0 9F is the first half of a four-byte
  // character. The unfinished pair becomes one replacement character, not two. Keys are mended
  // like values.
  Value value = {{"text", "h\xC3"}, {"k\xFF", "\xF0\x9F"}};
  Value expected = {{"text", "h\xEF\xBF\xBD"}, {"k\xEF\xBF\xBD", "\xEF\xBF\xBD"}};
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto bytes = PropertyList::serialize(value, format.format);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(PropertyList::parse(*bytes), expected);
  }
}

TEST(PropertyListTest, StoredDictionariesSetDamagedFilesAside) {
  testsupport::TemporarySandbox sandbox;
  auto path = sandbox.path("state.plist");
  auto damaged = PropertyList::damagedFilePath(path);
  EXPECT_EQ(damaged, sandbox.path("state.plist.damaged"));

  // With no file there, the answer is the same as for a damaged one, but nothing may be created
  // under the damaged name.
  EXPECT_EQ(PropertyList::readStoredDictionary(path), std::nullopt);
  EXPECT_FALSE(FileManager::exists(damaged)) << "a missing file is not damaged";

  for (const auto& content : testsupport::damagedStoreContents()) {
    SCOPED_TRACE(content.name);
    ASSERT_TRUE(FileManager::writeAtomically(path, content.bytes));
    // Reading has a side effect: the bad file is renamed, so path is empty afterwards and a second
    // read would find nothing. The next round's copy replaces this one.
    EXPECT_EQ(PropertyList::readStoredDictionary(path), std::nullopt);
    EXPECT_FALSE(FileManager::exists(path));
    EXPECT_EQ(FileManager::readFile(damaged), content.bytes) << "the newest damaged copy is kept";
  }

  ASSERT_TRUE(PropertyList::writeFile(path, Value{{"fresh", 1}}));
  // A sound file is returned and stays where it is.
  EXPECT_EQ(PropertyList::readStoredDictionary(path), (Value{{"fresh", 1}}));
  EXPECT_TRUE(FileManager::exists(path));
}

TEST(PropertyListTest, ValuesWithoutAPropertyListFormAreRefused) {
  // Null is refused at the top, inside a dictionary and inside an array, so the check has to go
  // all the way down. A NUL in text or in a key is refused here too, whereas the keyed archive
  // replaces it before writing. The last value looks like tagged data but its text cannot be
  // decoded, and it is not written as an ordinary dictionary instead.
  const Value refused[] = {
      Value(),
      Value{{"a", nullptr}},
      Value::array({1, nullptr}),
      Value("nul\0inside"s),
      Value{{"key\0nul"s, 1}},
      Value{{"$data", "not base64!"}},
  };
  for (const auto& value : refused) {
    SCOPED_TRACE(writeJSON(value));
    EXPECT_FALSE(PropertyList::serialize(value, Format::XML));
    EXPECT_FALSE(PropertyList::serialize(value, Format::Binary));
  }
}

TEST(PropertyListTest, JSONBinaryIsWrittenAsData) {
  // The JSON library's own byte type is accepted for writing, but it comes back in the tagged form
  // that bytesOf reads.
  Value value = {{"bytes", Value::binary({1, 2, 255})}};
  auto parsed = PropertyList::parse(*PropertyList::serialize(value, Format::Binary));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(PropertyList::bytesOf(parsed->at("bytes")), "\x01\x02\xff"s);
}

TEST(PropertyListTest, TaggedValuesAreExactlyOneKey) {
  EXPECT_TRUE(PropertyList::isData(PropertyList::dataValue("x")));
  // "eA==" would decode to "x", but the second key makes this an ordinary dictionary. The tag also
  // needs a value of the right kind, so the number 5 does not count as data, nor "yesterday" as a
  // date.
  EXPECT_FALSE(PropertyList::isData(Value{{"$data", "eA=="}, {"other", 1}}));
  EXPECT_FALSE(PropertyList::isData(Value{{"$data", 5}}));
  // Valid base64 without the tag is just text, and further down a bare number is not a date
  // either.
  EXPECT_FALSE(PropertyList::bytesOf(Value("eA==")));
  EXPECT_TRUE(PropertyList::isDate(PropertyList::dateValue(1)));
  EXPECT_FALSE(PropertyList::isDate(Value{{"$date", "yesterday"}}));
  EXPECT_FALSE(PropertyList::secondsSince1970(Value(1.0)));
  EXPECT_TRUE(PropertyList::isUID(PropertyList::uidValue(7)));
  // A UID keeps its kind through the binary format and does not turn into a plain integer.
  Value uids = Value::array({PropertyList::uidValue(7)});
  auto parsed = PropertyList::parse(*PropertyList::serialize(uids, Format::Binary));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, uids);
}

TEST(PropertyListTest, Base64) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // Three bytes make four characters, and a shorter rest is filled up with "=": "f" gives "Zg=="
  // and "fo" gives "Zm8=". The last entry covers "/" in the output and a zero byte in the input.
  const Case cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},   {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x00"s, "//4A"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    EXPECT_EQ(PropertyList::base64Encode(entry.bytes), entry.text);
    EXPECT_EQ(PropertyList::base64Decode(entry.text), entry.bytes);
  }
  EXPECT_EQ(PropertyList::base64Decode("Zm9v\nYmFy\r\n"), "foobar");
  EXPECT_EQ(PropertyList::base64Decode("Zm9vYg"), "foob") << "padding may be left out";
  // In turn: a character outside the alphabet, then two texts with one character left over after
  // the groups of four, which is six bits and too few for a byte, and finally text that goes on
  // after the padding.
  for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg==Zg=="}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(PropertyList::base64Decode(bad), std::nullopt);
  }
}

TEST(PropertyListTest, FilesAreWrittenAtomicallyAndReadBack) {
  testsupport::TemporarySandbox sandbox;
  auto path = sandbox.path("settings.plist");
  Value first = {{"version", 1}};
  Value second = {{"version", 2}, {"name", "\xe6\xbc\xab"}};
  ASSERT_TRUE(PropertyList::writeFile(path, first));
  // Replaces the first file and changes its format as well; readFile is not told which one to
  // expect.
  ASSERT_TRUE(PropertyList::writeFile(path, second, Format::XML));
  EXPECT_EQ(PropertyList::readFile(path), second);

  // A value that cannot be written leaves the file as it was.
  EXPECT_FALSE(PropertyList::writeFile(path, Value{{"bad", nullptr}}));
  EXPECT_EQ(PropertyList::readFile(path), second);
  // The parent directory does not exist and is not created, so the write fails and the read after
  // it finds no file.
  EXPECT_FALSE(PropertyList::writeFile(sandbox.path("missing/x.plist"), first));
  EXPECT_FALSE(PropertyList::readFile(sandbox.path("missing/x.plist")));
}

}  // namespace
}  // namespace foundation
