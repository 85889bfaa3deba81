// One comment of a comment list, as the comic and novel list replies send
// it. Fields keep the reply's texts; initWithDic also decodes the percent-
// encoded content, turns a city into "来自%@" and gives a missing is_praise
// "0". Rows ask it for the face-text strings and widths they lay out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class TMCommentModel : public FacingViewBaseDataModelProtocol {
 public:
  ~TMCommentModel() override = default;

  // A record made from one list item, with the corrections above.
  static std::shared_ptr<TMCommentModel> initWithDic(const foundation::Value& item);

  // Sets every known key of the item ("id" goes to ID); unknown keys are
  // ignored and a null clears the field. No decoding.
  virtual void setValuesForKeysWithDictionary(const foundation::Value& item);
  // The item's keys with the record's values ("id" for ID).
  virtual foundation::Value dictionary() const;

  // Face-text values: content at screen width - 24, and the quoted comment
  // "name: text" at screen width - 48 when this one answers a live comment.
  std::string mainCommentStr() const override;
  void setMainCommentStr(const std::string& text) override;
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override;
  std::optional<std::string> replyCommentStr() const override;
  void setReplyCommentStr(const std::optional<std::string>& text) override;
  std::optional<double> replyMaxWidth() const override;
  void setReplyMaxWidth(double width) override;

  std::string cdn;
  std::string bookid;
  std::string chapterid;
  std::string content;
  std::string creat_at;
  std::string floor_id;
  std::string head;
  std::string ID;
  std::string is_reply_del;
  std::string mes_id;
  std::string reply;
  std::string reply_count;
  std::string user_type;
  std::string userid;
  std::string username;
  std::string vip;
  std::string top_index;
  std::string from;
  std::string support;
  std::string is_praise;
  std::string nickname;
  std::string event_time;
  foundation::Value reply_data;     // dictionary: "username", "content" (percent-encoded)
  foundation::Value user_lv_title;  // dictionary: "exp_lv_id"
  foundation::Value user_title;     // dictionary: "cur_title"
  foundation::Value chapter_info;   // dictionary: "name", "thumb"

 protected:
  // Fills the record and applies the creation corrections.
  void fillFromDic(const foundation::Value& item);

 private:
  std::optional<std::string> _mainCommentStr;
  std::optional<double> _maxWidth;
  std::optional<std::optional<std::string>> _replyCommentStr;
  std::optional<double> _replyMaxWidth;
};
