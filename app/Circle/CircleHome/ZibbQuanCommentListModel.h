// One circle message: a comment on the user's post ("reply_from_type" "1")
// or a reply to the user's comment ("2"), with what it answered.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class ZibbQuanCommentListModel {
 public:
  static std::shared_ptr<ZibbQuanCommentListModel> initWithDataDic(const foundation::Value& dic);

  // What a tap on the row opens: the post of a comment on a post, else the
  // main comment of the thread.
  std::string target() const;
  bool isCommentOnPost() const;
  bool answeredIsDeleted() const { return is_reply_del == "1"; }

  std::string headUrl;
  std::string sendUserid;
  std::string replyContent;
  std::string nikeName;
  std::string commentFrom;
  std::string level;
  std::string time;
  std::string thid;
  std::string reply_main_id;
  std::string commentID;
  std::string is_reply_del;
  std::string ytUserid;
  std::string yt_main_id;
  std::string ytComment;
  std::string ytName;
  std::string reply_from_type;
  std::string work_id;
};
