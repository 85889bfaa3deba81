// The comment model of every comment list: one comment of a book or a
// chapter as the comment requests send it. The text fields hold "%@" of
// their reply values; the two title dictionaries are kept as sent.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class TMCommentModel {
 public:
  virtual ~TMCommentModel() = default;

  // A model filled from a comment record ("id" goes to ID).
  static std::shared_ptr<TMCommentModel> initWithDic(const foundation::Value& record);

  // Sets every known key of the record; unknown keys are ignored.
  virtual void setValuesForKeysWithDictionary(const foundation::Value& record);
  // The record's keys with the model's values ("id" for ID).
  virtual foundation::Value dictionary() const;

  std::string content;
  std::string creat_at;
  std::string floor_id;
  std::string head;
  std::string ID;
  std::string reply_count;
  std::string user_type;
  std::string userid;
  std::string username;
  std::string top_index;
  foundation::Value user_lv_title;  // dictionary
  foundation::Value user_title;     // dictionary
  std::string is_praise;
  std::string support;
  std::string chapterid;
  std::string reply;
  std::string mes_id;
};
