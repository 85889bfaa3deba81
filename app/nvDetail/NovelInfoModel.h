// The basic information of a novel, taken from a book-information record:
// each field comes from the key of its own name, except descriptionOfMine
// from "description". Unknown keys are ignored; every field may be absent.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class NovelInfoModel {
 public:
  static std::shared_ptr<NovelInfoModel> create() { return std::shared_ptr<NovelInfoModel>(new NovelInfoModel()); }

  // Sets every known field the dictionary holds (texts; numbers as their text).
  void setValuesForKeysWithDictionary(const foundation::Value& dictionary);

  std::optional<std::string> bookid;
  std::optional<std::string> title;
  std::optional<std::string> thumb;
  std::optional<std::string> thumb_big;
  std::optional<std::string> thumb_large;
  std::optional<std::string> descriptionOfMine;
  std::optional<std::string> author;
  // "1" being serialised, "2" suspended, anything else finished.
  std::optional<std::string> status_bz;
  std::optional<std::string> updatetime;
  std::optional<std::string> update_chapter_name;
  std::optional<std::string> views;
  // The update rhythm while serialised, 1 to 10.
  std::optional<std::string> gx_type;
  std::optional<std::string> inset_author_name;
  // "0" or absent when the author has no account.
  std::optional<std::string> author_userid;

 private:
  NovelInfoModel() = default;
};
