// The comment list of one chapter of a comic.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

namespace graphics {
class Image;
}

class ChapterCommentsViewController : public FatherViewController {
 public:
  static std::shared_ptr<ChapterCommentsViewController> create();

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  const std::string& chapterID() const { return _chapterID; }
  void setChapterID(std::string chapterID) { _chapterID = std::move(chapterID); }
  long isCommentLogin() const { return _isCommentLogin; }
  void setIsCommentLogin(long isCommentLogin) { _isCommentLogin = isCommentLogin; }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }

  void viewDidLoad() override;

 protected:
  ChapterCommentsViewController() = default;

 private:
  std::string _bookId;
  std::string _chapterID;
  long _isCommentLogin = 0;
  std::shared_ptr<const graphics::Image> _shareImage;
  foundation::Value _novelInfoPlistDic;
};
