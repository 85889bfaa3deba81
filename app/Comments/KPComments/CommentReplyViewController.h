// One comment of a comic with its replies. The opener hands over the main
// comment (mainCommentModel), or the comic's and the comment's ids. After the
// user has written a reply it calls isNeedReloadDetailVCBlock with
// isNeedReloadDetailVC, so the screen below can reload its comments.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/KPComments/CommentReplyScreenBase.h"

class TMCommentModel;

class CommentReplyViewController : public CommentReplyScreenBase {
 public:
  static std::shared_ptr<CommentReplyViewController> create();

  const std::shared_ptr<TMCommentModel>& mainCommentModel() const { return _mainCommentModel; }
  void setMainCommentModel(std::shared_ptr<TMCommentModel> mainCommentModel) {
    _mainCommentModel = std::move(mainCommentModel);
  }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const std::string& mainCommentID() const { return _mainCommentID; }
  void setMainCommentID(std::string mainCommentID) { _mainCommentID = std::move(mainCommentID); }
  // YES: the comment of bookID and mainCommentID is a comic comment; NO: a novel comment.
  bool ifComicOrFiction() const { return _ifComicOrFiction; }
  void setIfComicOrFiction(bool ifComicOrFiction) { _ifComicOrFiction = ifComicOrFiction; }
  bool isNeedReloadDetailVC() const { return _isNeedReloadDetailVC; }
  void setIsNeedReloadDetailVC(bool isNeedReloadDetailVC) { _isNeedReloadDetailVC = isNeedReloadDetailVC; }
  const std::function<void(bool)>& isNeedReloadDetailVCBlock() const { return _isNeedReloadDetailVCBlock; }
  void setIsNeedReloadDetailVCBlock(std::function<void(bool)> isNeedReloadDetailVCBlock) {
    _isNeedReloadDetailVCBlock = std::move(isNeedReloadDetailVCBlock);
  }
  // The id of a deleted comment or reply, after the server agreed.
  const std::function<void(const std::string&)>& deleteCommentIDBlock() const { return _deleteCommentIDBlock; }
  void setDeleteCommentIDBlock(std::function<void(const std::string&)> deleteCommentIDBlock) {
    _deleteCommentIDBlock = std::move(deleteCommentIDBlock);
  }
  // Set by the message centre; not read.
  const std::string& mainQuestionId() const { return _mainQuestionId; }
  void setMainQuestionId(std::string mainQuestionId) { _mainQuestionId = std::move(mainQuestionId); }

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  // The main comment: from the model, by ids on the comic API, by ids on the novel API.
  void getCommentMain();
  void loadMainCommentByBookID(const std::string& bookID);
  void loadMainComicComment();

 protected:
  CommentReplyViewController() = default;

  std::string mainID() const override;
  std::string mainUserName() const override;
  std::shared_ptr<TMCommentModel> headerModel() override { return _mainCommentModel; }
  void replySent() override;
  void deleteAgreed(const std::string& commentID) override;

 private:
  // A main comment reply: the first item becomes the model, then the replies load.
  // Asks for the main comment when the screen has only its id, else for its replies.
  void load();
  void mainCommentArrived(const foundation::Value& reply);
  void mainCommentFailed(const std::string& serverMessage);

  std::shared_ptr<TMCommentModel> _mainCommentModel;
  std::string _bookID;
  std::string _mainCommentID;
  bool _ifComicOrFiction = false;
  bool _isNeedReloadDetailVC = false;
  std::function<void(bool)> _isNeedReloadDetailVCBlock;
  std::function<void(const std::string&)> _deleteCommentIDBlock;
  std::string _mainQuestionId;
};
