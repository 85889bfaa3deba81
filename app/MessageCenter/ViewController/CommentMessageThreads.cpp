// What a row of the comment messages screen opens: the author-reply screen
// of a reply's thread (after fetching the thread's main comment) or the
// comment detail of one of the user's comments (built from the row).
#include <algorithm>

#include "app/General/User/UserManager.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

const Value kThreadZero("0");

}  // namespace

void CommentMessageViewController::fetchThread(const MessageCommentModel& model, bool defaultAction,
                                               std::function<void(const Value& firstItem, bool accepted)> done) {
  // Built before answered on purpose: this block copies done, while the next one moves it away. In
  // the other order the failure block would copy an emptied function.
  auto failed = foundation::guard(weak_from_this(), [done](const net::NetError&) { done(Value(), false); });
  auto answered = foundation::guard(weak_from_this(), [done = std::move(done)](Value& reply) {
    const bool accepted = MHXfrReply::isCodeZero(reply);
    const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
    // An empty list gives an empty item, so accepted can be true without a comment. Callers get
    // both and decide for themselves what to open.
    done(list.empty() ? Value() : list.at(0), accepted);
  });
  const Value userid(UserManager::userid());
  if (_isComic) {
    // Only the comic request takes an address; defaultAction chooses between passing none and
    // spelling out the comment action.
    const std::string url =
        defaultAction ? std::string() : MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment";
    MHXfrNetworkAPI::getCommentByUserid(userid, Value(model.bookid), kThreadZero, Value("1"), Value(model.reply),
                                        kThreadZero, kThreadZero, kThreadZero, url, answered, failed, true);
  } else {
    NVXfrNetworkAPI::getCommentByBid(Value(model.bookid), userid, kThreadZero, Value("1"), Value(model.reply),
                                     kThreadZero, kThreadZero, answered, failed, true);
  }
}

void CommentMessageViewController::openReplyThread(const std::shared_ptr<MessageCommentModel>& model) {
  if (!model) return;
  const bool comic = _isComic;
  // The bare this is fine here because fetchThread calls the block only from callbacks it has tied
  // to the screen's life. The comic flag is copied so the choice of screen matches the request.
  fetchThread(*model, false, [this, model, comic](const Value& first, bool accepted) {
    const Value commentDic = accepted ? first : Value();
    // The comic screen opens even after a failed or refused fetch, then with an empty comment; the
    // novel screen opens only with an accepted answer.
    if (comic) {
      push(AppScreens::shared().authorCommentThread(commentDic, model->commentid));
    } else if (accepted) {
      push(AppScreens::shared().novelAuthorReply(commentDic, model->commentid));
    }
  });
}

void CommentMessageViewController::openAnsweredThread(const std::shared_ptr<MessageCommentModel>& model,
                                                       const ui::IndexPath& indexPath) {
  if (!model) return;
  // Remembered so that viewWillAppear can mark this row read when the user comes back.
  _commentIndexPathRow = indexPath;
  const bool comic = _isComic;
  fetchThread(*model, false, [this, model, comic](const Value& first, bool accepted) {
    const Value commentDic = accepted ? first : Value();
    // Opens a screen whatever the fetch gave, and points it at replyID where openReplyThread uses
    // commentid.
    push(comic ? AppScreens::shared().authorCommentThread(commentDic, model->replyID)
               : AppScreens::shared().novelAuthorReply(commentDic, model->replyID));
  });
}

void CommentMessageViewController::openReplyUserThread(const std::shared_ptr<MessageCommentModel>& model,
                                                       const ui::IndexPath& indexPath) {
  if (!model) return;
  _commentIndexPathRow = indexPath;
  const bool comic = _isComic;
  fetchThread(*model, comic, [this, model, comic](const Value& first, bool accepted) {
    // For comics the fetch serves only as a check: the screen is built from the row's own
    // replyDataDic, and the fetched item is used for novels alone.
    if (!accepted) return;
    if (!comic) {
      push(AppScreens::shared().novelAuthorReply(first, model->replyID));
      return;
    }
    // A copy, so adding bid leaves the row's model unchanged. A row without an object starts from
    // an empty one.
    Value answered = model->replyDataDic.is_object() ? model->replyDataDic : Value::object();
    answered["bid"] = model->bookid;
    push(AppScreens::shared().authorCommentThread(answered, model->replyID));
  });
}

void CommentMessageViewController::removeDeletedComment(const std::string& commentID, bool flag) {
  // With the flag set, the id names a row of the replies list itself. Without it, the id names one
  // of the user's comments, so the replies that answer it go along with it and both tables reload.
  if (flag) {
    std::erase_if(_messageCommentArr, [&](const auto& model) { return model->commentid == commentID; });
  } else {
    std::erase_if(_messageCommentArr, [&](const auto& model) { return model->replyID == commentID; });
    std::erase_if(_abouteMeCommentArr, [&](const auto& model) { return model->commentID == commentID; });
    _abountMeTableView->reloadData();
  }
  _commentTabelView->reloadData();
}

void CommentMessageViewController::openMyComment(const std::shared_ptr<MessageCommentReplyModel>& model,
                                                 const ui::IndexPath& indexPath, bool fromContentButton) {
  if (!model) return;
  // Only the content button remembers the row for viewWillAppear; a plain tap on the row, from
  // didSelectRowAtIndexPath, passes false and leaves it out.
  if (fromContentButton) _aboutIndexPathRow = indexPath;
  // Nothing is fetched here. The row's fields are put under the key names a fetched comment would
  // have, with the user id taken from the screen.
  Value comment{{"username", model->username},   {"id", model->commentID},     {"head", model->head},
                {"creat_at", model->creat_at},   {"content", model->content},  {"userid", _userid},
                {"floor_id", model->floor_id},   {"bookid", model->bookid},    {"user_type", model->user_type},
                {"top_index", "0"}};
  // The level goes along only for comics opened by the content button.
  if (fromContentButton && _isComic) comment["user_lv_title"] = Value{{"exp_lv_id", model->exp_lv_id}};
  AppScreens::MessageCommentThreadOpening opening;
  opening.comic = _isComic;
  opening.mainQuestionId = model->commentID;
  opening.comment = std::move(comment);
  // Only a novel thread gets this callback; a comic opening is pushed without one.
  if (!_isComic) {
    // Removes the row's comment by its id, so a list that changed meanwhile stays intact.
    opening.deleted = foundation::guard(weak_from_this(), [this, id = model->commentID] {
      std::erase_if(_abouteMeCommentArr, [&](const auto& each) { return each->commentID == id; });
      _abountMeTableView->reloadData();
    });
  }
  push(AppScreens::shared().messageCommentThread(opening));
}
