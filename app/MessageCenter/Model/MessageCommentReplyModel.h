// One item of the "我的评论" list: a comment that the user wrote. Fields keep
// the reply's values as texts; only the read mark changes after the record
// is made.
#pragma once

#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class MessageCommentReplyModel : public FacingViewBaseDataModelProtocol {
 public:
  static std::shared_ptr<MessageCommentReplyModel> initWithDic(const foundation::Value& item);

  std::string bookid;
  std::string content;  // percent-escaped
  std::string creat_at;
  std::string floor_id;
  std::string head;
  std::string commentID;
  std::string mes_id;
  std::string read_state;
  std::string reply;
  std::string reply_count;
  std::string reply_time;
  std::string user_type;
  std::string username;
  std::string replyUserid;  // the author's id
  std::string exp_lv_id;

  // The screen width less 97.
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override { _maxWidth = maxWidth; }
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string& text) override { _mainCommentStr = text; }

 private:
  double _maxWidth = 0;
  std::string _mainCommentStr;
};
