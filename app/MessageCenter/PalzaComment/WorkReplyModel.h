// One plaza comment message: a comment on one of the user's plaza works or a
// reply to one of the user's plaza comments. Every field is a text (a number
// in the reply as its text), missing keys empty.
#pragma once

#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class WorkReplyModel : public FacingViewBaseDataModelProtocol {
 public:
  static std::shared_ptr<WorkReplyModel> initWithDataDic(const foundation::Value& item);

  std::string bookid;
  std::string contentStr;  // percent-escaped
  std::string creat_at;
  std::string floor_id;
  std::string head;
  std::string ids;
  std::string mes_id;
  std::string read_state;  // "0" unread
  std::string userName;
  std::string reply;
  std::string m_floor_id;
  std::string exp_lv_id;

  bool isUnread() const { return read_state == "0"; }

  // W - (74 W / 720 + 10) - 23.
  double maxWidth() const override;
  void setMaxWidth(double) override {}
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string&) override {}
};
