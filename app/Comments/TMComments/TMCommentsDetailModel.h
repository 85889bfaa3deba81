// One reply of a comment thread. initWithDic decodes the percent-encoded
// content once; mainCommentStr is "对 %@ 说：%@" with the name answered.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class TMCommentsDetailModel : public FacingViewBaseDataModelProtocol {
 public:
  ~TMCommentsDetailModel() override = default;

  static std::shared_ptr<TMCommentsDetailModel> initWithDic(const foundation::Value& item);

  // Sets every known key of the item ("id" goes to ID); no decoding.
  virtual void setValuesForKeysWithDictionary(const foundation::Value& item);
  virtual foundation::Value dictionary() const;

  // "对 %@ 说：%@" at screen width - 24; a reply has no quoted text.
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string& text) override;
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override;
  std::optional<double> replyMaxWidth() const override;

  std::string mainCommentUserName;
  std::string ID;
  std::string bookid;
  std::string userid;
  std::string username;
  std::string creat_at;
  std::string content;
  std::string chapterid;
  std::string reply_count;
  std::string head;
  std::string target_userid;
  std::string target_username;
  std::string floor_id;
  std::string target_floor_id;
  std::string is_reply_del;
  std::string mes_id;
  std::string reply;
  std::string user_type;
  std::string vip;
  std::string top_index;
  foundation::Value reply_data;     // dictionary, kept
  foundation::Value user_lv_title;  // dictionary: "exp_lv_id"
  foundation::Value user_title;     // dictionary: "cur_title"

 protected:
  void fillFromDic(const foundation::Value& item);

 private:
  std::optional<std::string> _mainCommentStr;
  std::optional<double> _maxWidth;
};
