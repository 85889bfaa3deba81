// An author-zone comment with its replies: commentDic is the main comment,
// startID the reply to start from ("0" for the beginning).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class AuthorCommentReplyViewController : public FatherViewController {
 public:
  static std::shared_ptr<AuthorCommentReplyViewController> create();

  const foundation::Value& commentDic() const { return _commentDic; }
  void setCommentDic(foundation::Value commentDic) { _commentDic = std::move(commentDic); }
  const std::string& startID() const { return _startID; }
  void setStartID(std::string startID) { _startID = std::move(startID); }

  void viewDidLoad() override;

 protected:
  AuthorCommentReplyViewController() = default;

 private:
  foundation::Value _commentDic;
  std::string _startID;
};
