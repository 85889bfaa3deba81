// One entry of a circle's report lists: the reported post or comment as its
// moderators see it. In the pending list "id" is the report's id; in the
// deleted list it is the deletion's.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class CircleReportListModel {
 public:
  static std::shared_ptr<CircleReportListModel> create();

  // Fills the known keys ("id" goes to idStr; numbers become their digits)
  // and ignores the others.
  void setValuesForKeysWithDictionary(const foundation::Value& dictionary);

  std::string idStr;
  std::string target_type;  // "0" a post, "1" a comment or reply
  std::string target_id;    // the reported post, comment or reply
  std::string past_content;
  std::string past_userid;
  std::string past_username;
  std::string past_time;  // seconds since 1970
  std::string cause_type;
  std::string input_time;
  std::string circle_id;
  std::string circle_name;
  std::string num;
  std::string head;
  std::string link_id;  // what opens it: the post, or the main comment

  bool isPost() const;
};
