// A comment of a novel's author zone with its replies, opened at one entry
// of the thread (startID), usually the author's answer: the first page is
// the server's page around that entry, whose row is marked and brought to
// the middle of the list. The main comment comes as a reply dictionary.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/NVComments/NVReplyThreadViewController.h"
#include "platform/foundation/Value.h"

class NVAuthorReplyViewController : public NVReplyThreadViewController {
 public:
  static std::shared_ptr<NVAuthorReplyViewController> create();

  // The thread's main comment as one reply item; anything but a dictionary reads as an empty one.
  foundation::Value commentDic;
  // The entry to open at.
  std::string startID;
  // Set by the message centre; not used here.
  std::function<void()> deleteDataBlock;

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

 protected:
  NVAuthorReplyViewController() = default;

  std::string threadID() const override;
  std::string threadUserName() const override;
  std::shared_ptr<TMCommentModel> headerModel() override;
  std::string firstPageStart() const override { return startID; }
  std::string firstPageType() const override { return "3"; }
  std::string openingPlaceholder() const override;
  std::string mainCommentPlaceholder() const override;
  void prepareToAppear() override;
  void repliesPlaced() override;

 private:
  const foundation::Value& mainComment() const;
  std::string commentText(const char* key) const;
};
