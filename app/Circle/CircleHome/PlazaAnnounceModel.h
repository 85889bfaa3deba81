// One circle post as the post lists and the post detail reply give it. The
// counts are numbers (a count sent as text is read as its number); the other
// fields are kept as text ("" when the reply has no such key). The display
// time is computed once, when the record is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "platform/foundation/Value.h"

class PlazaAnnounceModel : public FacingViewBaseDataModelProtocol {
 public:
  // What a web address in a post's text is shown as.
  static constexpr const char* kLinkWord = " 网页链接 ";

  static std::shared_ptr<PlazaAnnounceModel> initDataWithDic(const foundation::Value& dic);

  // The screen width minus 48, whatever was written.
  double maxWidth() const override;
  void setMaxWidth(double maxWidth) override { _maxWidth = maxWidth; }
  std::string mainCommentStr() const override { return _mainCommentStr; }
  void setMainCommentStr(const std::string& text) override { _mainCommentStr = text; }

  // content with every web address replaced by kLinkWord.
  std::string realContent() const;
  // Whether the post is pinned in its circle.
  bool isPinned() const;
  bool isPraised() const { return is_praise == "1"; }
  std::size_t pictureCount() const { return works_pic.size(); }

  std::string author;
  std::string circle_name;
  std::int64_t comment_num = 0;
  std::string content;
  std::string headUrl;
  std::string idStr;
  std::string lastqtime;
  std::string page_count;
  std::int64_t praise = 0;
  std::string share_count;
  std::string thid;
  std::string userid;
  std::string is_administer;
  foundation::Value works_pic = foundation::Value::array();
  foundation::Value works_tag = foundation::Value::array();
  std::string works_pic_head;
  std::string isNotice;
  std::string is_praise;

 private:
  double _maxWidth = 0;
  std::string _mainCommentStr;
};
