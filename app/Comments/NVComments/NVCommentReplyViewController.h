// A novel comment with the replies written under it. The opener gives the
// comment as a record, or the book and comment ids; a record without a
// praise count, and the ids, load the comment first. The header praises by
// itself and the change goes back through is_praiseBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/NVComments/NVReplyThreadViewController.h"

class TMCommentModel;

class NVCommentReplyViewController : public NVReplyThreadViewController {
 public:
  static std::shared_ptr<NVCommentReplyViewController> create();

  std::shared_ptr<TMCommentModel> mainCommentModel;
  // Used only without mainCommentModel.
  std::string bookID;
  std::string mainCommentID;
  // With the ids: YES loads the comment from the comic API, NO from the novel API.
  bool ifComicOrFiction = false;
  // Called with the id of a comment or reply that the server deleted.
  std::function<void(const std::string& commentID)> deleteCommentIDBlock;
  bool isNeedReloadDetailVC = false;
  // Called after a reply was written, with isNeedReloadDetailVC.
  std::function<void(bool reload)> isNeedReloadDetailVCBlock;
  // Set by the message centre; not used here.
  std::function<void()> deleteBlock;
  std::string mainQuestionId;

  // Main comment loads: from the record's book and id, from the comic API
  // and from the novel API with the ids.
  void getCommentMain();
  void loadMainComment();
  void loadMainComicComment();

  void viewDidLoad() override;

 protected:
  NVCommentReplyViewController() = default;

  std::string threadID() const override;
  std::string threadUserName() const override;
  std::shared_ptr<TMCommentModel> headerModel() override { return mainCommentModel; }
  std::string firstPageStart() const override { return "0"; }
  std::string firstPageType() const override { return "1"; }
  std::string openingPlaceholder() const override;
  std::string mainCommentPlaceholder() const override;
  void replySent() override;
  void commentDeleted(const std::string& commentID) override;

 private:
  // The main comment (when it was not handed in) and then its replies.
  void loadThread();
  void mainCommentFailed(const std::string& serverMessage);
  void handleMainComment(const foundation::Value& reply);
};
