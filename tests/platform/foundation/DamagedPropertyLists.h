// Damaged property-list files for the tests of the stores that keep one.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// 52 bytes: a binary property list of one dictionary whose one key (and
// value) is the UTF-16 text "a\0b". libplist stops the process on it.
inline std::string binaryPlistWithNulInKey() {
  using namespace std::string_literals;
  return "bplist00"s                                // magic
         + "\xd1\x01\x01"s                          // object 0: dictionary {1: 1}
         + "\x63\x00\x61\x00\x00\x00\x62"s          // object 1: UTF-16 "a\0b"
         + "\x08\x0b"s                              // offset table
         + "\x00\x00\x00\x00\x00\x00\x01\x01"s      // offset and reference widths
         + "\x00\x00\x00\x00\x00\x00\x00\x02"s      // two objects
         + "\x00\x00\x00\x00\x00\x00\x00\x00"s      // the top one is object 0
         + "\x00\x00\x00\x00\x00\x00\x00\x12"s;     // offset table at 18
}

// Contents a stored dictionary may be found with after a crash, a full disk
// or a stray write; each must read as missing.
struct DamagedContent {
  const char* name;
  std::string bytes;
};

inline std::vector<DamagedContent> damagedStoreContents() {
  return {
      {"UTF-16 key holding a NUL", binaryPlistWithNulInKey()},
      {"empty file", ""},
      {"cut binary", binaryPlistWithNulInKey().substr(0, 30)},
      {"not a property list", "not a property list"},
      {"property list that is no dictionary",
       "<plist version=\"1.0\"><array><string>x</string></array></plist>"},
  };
}

}  // namespace testsupport
