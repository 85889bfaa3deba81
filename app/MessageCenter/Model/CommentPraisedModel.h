// One praise of one of the user's comments: who praised it, the praised
// comment and its book. Fields keep the reply's values as texts; the time
// becomes its display text ("刚刚", "5分钟前", ...) when the record is made.
#pragma once

#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class CommentPraisedModel : public FacingViewBaseDataModelProtocol {
 public:
  static std::shared_ptr<CommentPraisedModel> initWithDic(const foundation::Value& item);

  std::string ID;  // the praised comment
  std::string bookid;
  std::string userid;  // the praising user
  std::string nickname;
  std::string head;
  std::string exp_lv_id;
  std::string title_id;  // the praising user's title
  std::string target_userid;
  std::string target_nickname;
  std::string content;  // percent-escaped, with "[name]" emoticons
  std::string title;    // the book's
  std::string event_time;  // the display text of the praise's time

  // The screen width less 48.
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override { _maxWidth = maxWidth; }
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string& text) override { _mainCommentStr = text; }

 private:
  double _maxWidth = 0;
  std::string _mainCommentStr;
};
