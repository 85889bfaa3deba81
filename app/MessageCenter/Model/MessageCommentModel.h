// One item of the "评论回复" list: a reply that somebody wrote to one of the
// user's comments, with the comment it answers ("reply_data"). Fields keep
// the reply's values as texts (numbers as their text, a missing key empty);
// only the read mark changes after the record is made.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class MessageCommentModel : public FacingViewBaseDataModelProtocol {
 public:
  static std::shared_ptr<MessageCommentModel> initWithDic(const foundation::Value& item);

  std::string bookid;
  std::string content;  // percent-escaped
  std::string creat_at;
  std::string floor_id;
  std::string headurl;
  std::string commentid;  // the reply's own id
  std::string is_reply_del;
  std::string mes_id;
  std::string read_state;
  std::string reply;  // the thread's main comment
  std::string reply_count;
  std::string title;
  std::string user_type;
  std::string userName;
  std::string user_id;
  foundation::Value replyDataDic;  // the answered comment, null without one
  std::string exp_lv_id;
  std::string replyID;
  std::optional<std::string> replyContent;  // none without an answered comment
  std::string replyCreate_at;
  std::string replyFloor_id;
  std::string replyHead;
  std::string replyCountForMe;
  std::string replyUserType;
  std::string replyUserName;
  std::string replyUserid;

  // The screen width less 83; the quoted text's less 97, its label's width.
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override { _maxWidth = maxWidth; }
  // content with its percent escapes decoded; empty when that fails.
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string& text) override { _mainCommentStr = text; }
  std::optional<std::string> replyCommentStr() const override;
  void setReplyCommentStr(const std::optional<std::string>& text) override { _replyCommentStr = text; }
  std::optional<double> replyMaxWidth() const override;
  void setReplyMaxWidth(double width) override { _replyMaxWidth = width; }

 private:
  // Kept by the setters; the getters derive their values.
  double _maxWidth = 0;
  std::string _mainCommentStr;
  std::optional<std::string> _replyCommentStr;
  double _replyMaxWidth = 0;
};
