// The comment list of one chapter of a comic: all and hot comments of the
// chapter. Every list request, the hot count and every post carry the
// chapter id; the share link of a post points at the chapter. It asks for
// its own first pages and hands nothing back to its opener.
#pragma once

#include <memory>
#include <string>

#include "app/Comments/KPComments/KPCommentListBase.h"

class ChapterCommentsViewController : public KPCommentListBase {
 public:
  static std::shared_ptr<ChapterCommentsViewController> create();

  const std::string& chapterID() const { return _chapterID; }
  void setChapterID(std::string chapterID) { _chapterID = std::move(chapterID); }

  void viewDidLoad() override;

  // The next hot page, from the footer and from scrolling alike.
  void loadHotReplyMoreData() { loadHotNextPage(true); }

 protected:
  ChapterCommentsViewController() = default;

  void requestAllPage(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                      bool showHUD) override;
  std::string listChapterId() const override { return _chapterID; }
  // The all table ends above the input bar.
  double allTableBottomGap() const override { return kInputBarHeight; }
  std::string shareLink() const override;
  bool hotTriggerToastsEmptyPage() const override { return true; }
  bool hidesInputBarOnHotPageWhenAppearing() const override { return false; }

 private:
  std::string _chapterID;
};
