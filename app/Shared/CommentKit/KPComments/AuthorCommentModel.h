// One entry of a comic's author zone: the author's comment and, when it
// answers a reader ("mes_id" of 1 or more), that reader's comment in
// reply_data. Filled by key from an author-comment item.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class AuthorCommentModel {
 public:
  static std::shared_ptr<AuthorCommentModel> modelWithDictionary(const foundation::Value& item);
  void setValuesForKeysWithDictionary(const foundation::Value& item);

  std::string bookid;
  std::string ID;  // key "id"
  std::string content;
  std::string creat_at;
  std::string floor_id;
  std::string head;
  std::string is_reply_del;
  std::string reply_count;
  std::string user_type;
  std::string userid;
  std::string username;
  std::string mes_id;
  std::string reply;             // the id of the reader's comment answered
  foundation::Value reply_data;     // that comment, a dictionary with "content"
  foundation::Value user_lv_title;  // dictionary, "exp_lv_id" the level
  foundation::Value user_title;     // dictionary, "cur_title" the title text
};
