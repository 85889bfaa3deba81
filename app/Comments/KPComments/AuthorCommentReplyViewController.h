// An author-zone comment with its replies: commentDic is the main comment as
// the server sends it, startID the reply to show. The first page holds the
// replies around startID; that reply is marked and scrolled into the middle
// each time the screen is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/KPComments/CommentReplyScreenBase.h"
#include "platform/foundation/Value.h"

class AuthorCommentReplyViewController : public CommentReplyScreenBase {
 public:
  static std::shared_ptr<AuthorCommentReplyViewController> create();
  ~AuthorCommentReplyViewController() override;

  // Reading it while unset gives an empty dictionary.
  const foundation::Value& commentDic();
  void setCommentDic(foundation::Value commentDic) { _commentDic = std::move(commentDic); }
  const std::string& startID() const { return _startID; }
  void setStartID(std::string startID) { _startID = std::move(startID); }
  // Stored, not called.
  const std::function<void()>& deleteDataBlock() const { return _deleteDataBlock; }
  void setDeleteDataBlock(std::function<void()> deleteDataBlock) { _deleteDataBlock = std::move(deleteDataBlock); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  AuthorCommentReplyViewController() = default;

  std::string mainID() const override;
  std::string mainUserName() const override;
  std::shared_ptr<TMCommentModel> headerModel() override;
  std::string openingPrompt() const override;
  std::string mainCommentPrompt() const override;
  std::pair<std::string, std::string> firstPageStartAndType() const override { return {_startID, "3"}; }
  void firstPageWillShow(const Models& models) override;
  void earlierPageMerged(const Models& merged) override;
  // A failed send shows nothing and keeps the text.
  void replySendFailed() override {}

 private:
  // The row of the first reply whose id is startID.
  void markStartReply(const Models& models);

  foundation::Value _commentDic;
  std::string _startID;
  std::function<void()> _deleteDataBlock;
};
