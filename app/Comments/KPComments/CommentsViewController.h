// The comment list of a comic: all and hot comments of the book. The opener
// may hand over its own first page (commentsArr, firstEnd); then the all
// list asks for no first page itself. A post hands the new comment back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/KPComments/KPCommentListBase.h"

class CommentsViewController : public KPCommentListBase {
 public:
  static std::shared_ptr<CommentsViewController> create();

  // The opener's first page of raw comment dictionaries.
  const std::shared_ptr<foundation::Value>& commentsArr() const { return _commentsArr; }
  void setCommentsArr(std::shared_ptr<foundation::Value> commentsArr) { _commentsArr = std::move(commentsArr); }
  const std::string& firstEnd() const { return _firstEnd; }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }
  // The new comment after a post: the reply's "data" with "content" the text posted.
  const std::function<void(const foundation::Value&)>& commentsVCBackToDetailBlock() const {
    return _commentsVCBackToDetailBlock;
  }
  void setCommentsVCBackToDetailBlock(std::function<void(const foundation::Value&)> commentsVCBackToDetailBlock) {
    _commentsVCBackToDetailBlock = std::move(commentsVCBackToDetailBlock);
  }
  // After a successful post or delete.
  void setRefBlock(std::function<void()> refBlock) { _refBlock = std::move(refBlock); }

  void viewDidLoad() override;

  // The next hot page; an empty page toasts only when showMessage.
  void loadHotReplyMoreDataIsShowMessage(bool showMessage) { loadHotNextPage(showMessage); }

 protected:
  CommentsViewController() = default;

  void requestAllPage(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                      bool showHUD) override;
  std::string listChapterId() const override { return "0"; }
  double allTableBottomGap() const override { return 11; }
  std::string shareLink() const override;
  bool hotTriggerToastsEmptyPage() const override { return false; }
  bool hidesInputBarOnHotPageWhenAppearing() const override { return true; }
  void didPostComment(const foundation::Value& posted) override;
  void didDeleteComment() override;

 private:
  // Unlocks the navigation and shows the all page with its input bar.
  void addInputPluginView();

  std::shared_ptr<foundation::Value> _commentsArr;
  std::string _firstEnd;
  std::function<void(const foundation::Value&)> _commentsVCBackToDetailBlock;
  std::function<void()> _refBlock;
};
