/*
 * Opens a comment thread at one chosen entry and marks that entry's row. The main comment's id,
 * author and floor are read out of commentDic whenever they are needed. Set-up runs from the base
 * viewDidLoad through the openScreen() check to the first request, and once the replies are placed
 * the row holding startID is looked up and handed to the list.
 */
#include "app/Comments/NVComments/NVAuthorReplyViewController.h"

#include <optional>

#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/IndexPath.h"

using foundation::Value;

std::shared_ptr<NVAuthorReplyViewController> NVAuthorReplyViewController::create() {
  return std::shared_ptr<NVAuthorReplyViewController>(new NVAuthorReplyViewController());
}

// Returns a reference, so the fallback is static: it outlives the call when commentDic is null or
// a list.
const Value& NVAuthorReplyViewController::mainComment() const {
  static const Value empty = Value::object();
  return commentDic.is_object() ? commentDic : empty;
}

std::string NVAuthorReplyViewController::commentText(const char* key) const {
  return foundation::stringValue(mainComment(), key);
}

std::string NVAuthorReplyViewController::threadID() const { return commentText("id"); }

std::string NVAuthorReplyViewController::threadUserName() const { return commentText("username"); }

std::shared_ptr<TMCommentModel> NVAuthorReplyViewController::headerModel() {
  return TMCommentModel::initWithDic(mainComment());
}

std::string NVAuthorReplyViewController::openingPlaceholder() const {
  // Username Ann on floor_id 12 gives two spaces and then "对 Ann(12#) 说：".
  return foundation::StringFormat::format("  对 %@(%@#) 说：", {commentText("username"), commentText("floor_id")});
}

std::string NVAuthorReplyViewController::mainCommentPlaceholder() const {
  return foundation::StringFormat::format("  你对 %@(%@#) 说：", {commentText("username"), commentText("floor_id")});
}

void NVAuthorReplyViewController::viewDidLoad() {
  NVReplyThreadViewController::viewDidLoad();
  // When openScreen() refuses, no reply target, bar or request is set up.
  if (!openScreen()) return;
  _replyCommentID = threadID();
  createCommentBar();
  toRequest();
}

void NVAuthorReplyViewController::prepareToAppear() {
  // The list and its header are made here; the next row the list builds
  // brings the marked reply to the middle.
  commentReplyTV()->setIsShowAnimation(true);
}

void NVAuthorReplyViewController::viewDidDisappear(bool animated) {
  NVReplyThreadViewController::viewDidDisappear(animated);
  // Asks replyList(), which may be null, so that leaving does not build a list.
  if (auto list = replyList()) list->setIsShowAnimation(false);
}

void NVAuthorReplyViewController::repliesPlaced() {
  auto list = replyList();
  if (!list) return;
  // Stays empty when no record has startID, and is passed on even then. With startID 7 and IDs 3,
  // 7, 7 the first match wins: section 0, row 1.
  std::optional<ui::IndexPath> marked;
  const auto& records = list->dataArray();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i]->ID != startID) continue;
    marked = ui::IndexPath{0, static_cast<long>(i)};
    break;
  }
  list->setIndexPathToDisplay(marked);
}
