// One comment under a circle post, or one reply in a comment's thread: the
// same seventeen fields, all text as the server sends them. A reply whose
// reply_id equals its reply_main_id answers the main comment; any other
// answers the reply written by target_username.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class PlazaPostsDetailCommentModel {
 public:
  static std::shared_ptr<PlazaPostsDetailCommentModel> create() {
    return std::make_shared<PlazaPostsDetailCommentModel>();
  }
  // Reads the fields from one comment dictionary; a missing key leaves its
  // field empty, other keys are ignored. "creat_at" (seconds) becomes its
  // display text once, here.
  static std::shared_ptr<PlazaPostsDetailCommentModel> initDataWithDic(const foundation::Value& dic);
  // The comment just written as text, from the "data" of the reply that
  // accepted it; it has no replies yet.
  static std::shared_ptr<PlazaPostsDetailCommentModel> sentWithData(const foundation::Value& data,
                                                                    const std::string& text);

  // Whether this reply answers the main comment directly.
  bool answersMainComment() const { return reply_main_id == reply_id; }
  // The text a reply row shows: the content, or "回复 name: content" when it
  // answers another reply.
  std::string shownReplyText() const;

  std::string commentID;
  std::string userid;
  std::string username;
  std::string head;
  std::string creat_at;
  std::string content;
  std::string support;
  std::string reply_id;
  std::string work_id;
  std::string thid;
  std::string reply_main_id;
  std::string reply_count;
  std::string target_userid;
  std::string target_username;
  std::string floor_id;
  std::string floor_end_id;
  std::string top_index;
};
