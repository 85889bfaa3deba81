// One comment of a comic with its replies. After the user has written a
// reply it calls isNeedReloadDetailVCBlock with isNeedReloadDetailVC, so the
// screen below can reload its comments.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class TMCommentModel;

class CommentReplyViewController : public FatherViewController {
 public:
  static std::shared_ptr<CommentReplyViewController> create();

  const std::shared_ptr<TMCommentModel>& mainCommentModel() const { return _mainCommentModel; }
  void setMainCommentModel(std::shared_ptr<TMCommentModel> mainCommentModel) {
    _mainCommentModel = std::move(mainCommentModel);
  }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  bool isNeedReloadDetailVC() const { return _isNeedReloadDetailVC; }
  void setIsNeedReloadDetailVC(bool isNeedReloadDetailVC) { _isNeedReloadDetailVC = isNeedReloadDetailVC; }
  const std::function<void(bool)>& isNeedReloadDetailVCBlock() const { return _isNeedReloadDetailVCBlock; }
  void setIsNeedReloadDetailVCBlock(std::function<void(bool)> isNeedReloadDetailVCBlock) {
    _isNeedReloadDetailVCBlock = std::move(isNeedReloadDetailVCBlock);
  }

  // After a reply was sent or a comment deleted.
  const std::function<void()>& rfBackBlock() const { return _rfBackBlock; }
  void setRfBackBlock(std::function<void()> rfBackBlock) { _rfBackBlock = std::move(rfBackBlock); }
  // The main comment's new is_praise and support after the header praised it.
  const std::function<void(const std::string&, const std::string&)>& is_praiseBlock() const {
    return _is_praiseBlock;
  }
  void setIs_praiseBlock(std::function<void(const std::string&, const std::string&)> is_praiseBlock) {
    _is_praiseBlock = std::move(is_praiseBlock);
  }

  void viewDidLoad() override;

 protected:
  CommentReplyViewController() = default;

 private:
  std::shared_ptr<TMCommentModel> _mainCommentModel;
  std::string _bookID;
  bool _isNeedReloadDetailVC = false;
  std::function<void(bool)> _isNeedReloadDetailVCBlock;
  std::function<void()> _rfBackBlock;
  std::function<void(const std::string&, const std::string&)> _is_praiseBlock;
};
