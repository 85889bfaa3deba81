// The author zone of a comic: the author's comments with the readers'
// comments they answer, starting from the first page the opener holds.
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

class AuthorCommentsViewController : public FatherViewController {
 public:
  static std::shared_ptr<AuthorCommentsViewController> create();

  const std::vector<foundation::Value>& bookChapterArray() const { return _bookChapterArray; }
  void setBookChapterArray(std::vector<foundation::Value> bookChapterArray) {
    _bookChapterArray = std::move(bookChapterArray);
  }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }
  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  const std::vector<foundation::Value>& commentsArr() const { return _commentsArr; }
  void setCommentsArr(std::vector<foundation::Value> commentsArr) { _commentsArr = std::move(commentsArr); }
  const std::string& firstEnd() const { return _firstEnd; }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }

  void viewDidLoad() override;

 protected:
  AuthorCommentsViewController() = default;

 private:
  std::vector<foundation::Value> _bookChapterArray;
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<const graphics::Image> _shareImage;
  std::string _bookId;
  std::vector<foundation::Value> _commentsArr;
  std::string _firstEnd;
};
