/*
 * Fits the shared reply screen to one author-zone comment. The base class asks it for the main
 * comment's id, user name, header and prompts, which come from _commentDic, and calls back when a
 * page of replies is ready. At that point the row of _startID is looked up and handed to the
 * table, so commentDic and startID have to be set before the screen loads.
 */
#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"

#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/StringFormat.h"

using foundation::Value;

std::shared_ptr<AuthorCommentReplyViewController> AuthorCommentReplyViewController::create() {
  return std::shared_ptr<AuthorCommentReplyViewController>(new AuthorCommentReplyViewController());
}

AuthorCommentReplyViewController::~AuthorCommentReplyViewController() { SelectFaceString::clearAllCache(); }

const Value& AuthorCommentReplyViewController::commentDic() {
  // Anything that isn't an object, such as null or an array, is replaced for good, so that callers
  // can look up keys.
  if (!_commentDic.is_object()) _commentDic = Value::object();
  return _commentDic;
}

std::string AuthorCommentReplyViewController::mainID() const { return foundation::stringValue(_commentDic, "id"); }

std::string AuthorCommentReplyViewController::mainUserName() const {
  return foundation::stringValue(_commentDic, "username");
}

std::shared_ptr<TMCommentModel> AuthorCommentReplyViewController::headerModel() {
  return TMCommentModel::initWithDic(commentDic());
}

std::string AuthorCommentReplyViewController::openingPrompt() const {
  // The "%@" are filled in order: user name "Tom" and floor_id "3" give "  对 Tom(3#) 说：".
  return foundation::StringFormat::format("  对 %@(%@#) 说：",
                                          {mainUserName(), foundation::stringValue(_commentDic, "floor_id")});
}

std::string AuthorCommentReplyViewController::mainCommentPrompt() const {
  return foundation::StringFormat::format("  你对 %@(%@#) 说：",
                                          {mainUserName(), foundation::stringValue(_commentDic, "floor_id")});
}

void AuthorCommentReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
  if (!beginOpening()) return;
  toRequest();
}

void AuthorCommentReplyViewController::viewWillAppear(bool animated) {
  CommentReplyScreenBase::viewWillAppear(animated);
  // The first read builds the table and its header, which ends the opening HUD.
  commentReplyTV()->setIsShowAnimation(true);
}

void AuthorCommentReplyViewController::viewWillDisappear(bool animated) {
  CommentReplyScreenBase::viewWillDisappear(animated);
  // Uses existingReplyTable() because commentReplyTV() would build a table just to leave the
  // screen.
  if (auto table = existingReplyTable()) table->setIsShowAnimation(false);
}

void AuthorCommentReplyViewController::markStartReply(const Models& models) {
  std::optional<ui::IndexPath> marked;
  for (std::size_t i = 0; i < models.size(); ++i) {
    // The first match wins. With no match, marked stays empty and clears an earlier mark. The
    // search is repeated after a merge because rows shift: ten replies put ahead of row 2 make it
    // row 12.
    if (models[i]->ID != _startID) continue;
    marked = ui::IndexPath::forRow(static_cast<long>(i), 0);
    foundation::DebugLog::write(__FILE__, __LINE__, "idx = " + std::to_string(i));
    break;
  }
  commentReplyTV()->setIndexPathToDisplay(marked);
}

void AuthorCommentReplyViewController::firstPageWillShow(const Models& models) { markStartReply(models); }

void AuthorCommentReplyViewController::earlierPageMerged(const Models& merged) { markStartReply(merged); }
