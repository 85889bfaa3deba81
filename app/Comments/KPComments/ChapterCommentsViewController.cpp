/*
 * Fills in the chapter-specific parts of KPCommentListBase: viewDidLoad sets up the screen and
 * starts the first requests, while two overrides put the chapter id into the all-comments request
 * and the share link. Both also read bookId(), so the opener must set the two ids before the view
 * loads.
 */
#include "app/Comments/KPComments/ChapterCommentsViewController.h"

#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/StringFormat.h"

using foundation::Value;

std::shared_ptr<ChapterCommentsViewController> ChapterCommentsViewController::create() {
  return std::shared_ptr<ChapterCommentsViewController>(new ChapterCommentsViewController());
}

void ChapterCommentsViewController::viewDidLoad() {
  KPCommentListBase::viewDidLoad();
  // Nothing handed over to wait for.
  setNavigationTouchable(true);
  refreshTableView();
  setATitleView("评论列表");
  addInputBar();
  showInputBar();
  toRequestComments();
  addAllRefreshControls();
  getHotCommentNum();
  toRequestHotCommentList();
  addHotRefreshControls();
}

void ChapterCommentsViewController::requestAllPage(const std::string& start, MHXfrSuccessBlock success,
                                                   MHXfrFailureBlock failure, bool showHUD) {
  MHXfrNetworkAPI::getChapterCommentByUserid(Value(UserManager::userid()), Value(bookId()), Value(start), Value("2"),
                                             Value(_chapterID), Value("0"), Value("0"), "", std::move(success),
                                             std::move(failure), showHUD);
}

std::string ChapterCommentsViewController::shareLink() const {
  // The four values fill the placeholders in order, so with book 12 and chapter 3 the link ends in
  // "&bid=12&catid=3".
  return foundation::StringFormat::format(
      "%@%@&bid=%@&catid=%@", {MHXfrSettings::shared().comicBase() + "index.php?", kShareQuery, bookId(), _chapterID});
}
