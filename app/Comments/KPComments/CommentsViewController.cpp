/*
 * Feeds the shared comment list with one book's comments and tells the opener about changes. On
 * loading, the all list is filled either from the opener's own page or by a request, while the hot
 * list and its count are requested in both cases. addInputPluginView shows the finished page, so
 * with an opener's page it waits until those rows have been appended.
 */
#include "app/Comments/KPComments/CommentsViewController.h"

#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

std::shared_ptr<CommentsViewController> CommentsViewController::create() {
  return std::shared_ptr<CommentsViewController>(new CommentsViewController());
}

void CommentsViewController::viewDidLoad() {
  KPCommentListBase::viewDidLoad();
  // An empty or non-array value counts as nothing handed over, and the first page is requested
  // instead.
  const bool preloaded = _commentsArr && _commentsArr->is_array() && !_commentsArr->empty();
  if (preloaded) {
    ui::StatusHUD::show();
    appendAllComments(*_commentsArr, [this] {
      ui::StatusHUD::dismiss();
      addInputPluginView();
    });
  } else {
    toRequestComments();
    addInputPluginView();
  }
  getHotCommentNum();
  toRequestHotCommentList();
  addHotRefreshControls();
}

void CommentsViewController::addInputPluginView() {
  setNavigationTouchable(true);
  setEnd(_firstEnd);
  refreshTableView();
  setATitleView("评论列表");
  addInputBar();
  showInputBar();
  addAllRefreshControls();
}

void CommentsViewController::requestAllPage(const std::string& start, MHXfrSuccessBlock success,
                                            MHXfrFailureBlock failure, bool showHUD) {
  MHXfrNetworkAPI::getCommentByUserid(Value(UserManager::userid()), Value(bookId()), Value(start), Value("0"),
                                      Value("0"), Value("0"), Value("0"), Value("0"), "", std::move(success),
                                      std::move(failure), showHUD);
}

std::string CommentsViewController::shareLink() const {
  return foundation::StringFormat::format(
      "%@%@&bid=%@", {MHXfrSettings::shared().comicBase() + "index.php?", kShareQuery, bookId()});
}

void CommentsViewController::didPostComment(const Value& posted) {
  // The opener gets the new comment before the general refresh call; either block may be unset.
  if (_commentsVCBackToDetailBlock) _commentsVCBackToDetailBlock(posted);
  if (_refBlock) _refBlock();
}

void CommentsViewController::didDeleteComment() {
  if (_refBlock) _refBlock();
}
