// The comment list of a comic (all and hot comments). The opener gives it
// the first page it already holds: commentsArr is the opener's own list
// object, so comments added here show there too. After the user has posted a
// comment the list calls commentsVCBackToDetailBlock with the reply's "data",
// its "content" set to the text posted.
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

class CommentsViewController : public FatherViewController {
 public:
  static std::shared_ptr<CommentsViewController> create();

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  const std::shared_ptr<foundation::Value>& commentsArr() const { return _commentsArr; }
  void setCommentsArr(std::shared_ptr<foundation::Value> commentsArr) { _commentsArr = std::move(commentsArr); }
  const std::string& firstEnd() const { return _firstEnd; }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }
  const std::function<void(const foundation::Value&)>& commentsVCBackToDetailBlock() const {
    return _commentsVCBackToDetailBlock;
  }
  void setCommentsVCBackToDetailBlock(std::function<void(const foundation::Value&)> commentsVCBackToDetailBlock) {
    _commentsVCBackToDetailBlock = std::move(commentsVCBackToDetailBlock);
  }

  void viewDidLoad() override;

 protected:
  CommentsViewController() = default;

 private:
  std::string _bookId;
  std::shared_ptr<foundation::Value> _commentsArr;
  std::string _firstEnd;
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<const graphics::Image> _shareImage;
  std::function<void(const foundation::Value&)> _commentsVCBackToDetailBlock;
};
