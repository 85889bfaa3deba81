/*
 * Shows one comment in a list row and answers its taps. setDataModel fills the shared views from
 * the record and places them, and later layout passes only place them again. A praise tap posts a
 * request and writes the outcome into the record and the row. The other taps take an id from the
 * tapped view's userInfo and hand it to a block or to the home page. Taps and replies hold the row
 * weakly, so neither keeps it alive.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentsListBaseCell.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentRowActions.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<TMCommentsListBaseCell> TMCommentsListBaseCell::initWithStyle(std::string reuseIdentifier) {
  std::shared_ptr<TMCommentsListBaseCell> cell(new TMCommentsListBaseCell(std::move(reuseIdentifier)));
  // setup needs the finished shared_ptr, because it takes a weak reference to the row. It is also
  // virtual, and a call from the constructor would not reach a subclass's version.
  cell->setup();
  return cell;
}

TMCommentsListBaseCell::TMCommentsListBaseCell(std::string reuseIdentifier)
    : FacingViewBaseCell(std::move(reuseIdentifier)) {}

void TMCommentsListBaseCell::setup() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _views = TMCommentRowViews::make(*contentView(), *this);
  std::weak_ptr<ui::View> weakSelf = sharedView();
  // Makes a handler from a method and drops whatever arguments the control passes. The row owns
  // the views that own these handlers, so a strong reference would form a cycle and the row would
  // never be freed. The methods are virtual, so a subclass's override gets the tap.
  auto guarded = [weakSelf](void (TMCommentsListBaseCell::*action)()) {
    return [weakSelf, action](auto&&...) {
      if (auto self = std::static_pointer_cast<TMCommentsListBaseCell>(weakSelf.lock())) ((*self).*action)();
    };
  };
  _views.praiseBtn->onClick = guarded(&TMCommentsListBaseCell::praiseBtnClick);
  _views.reportOrDeleteBtn->onClick = guarded(&TMCommentsListBaseCell::reportOrDeleteBtnClick);
  _views.commentNumBtn->onClick = guarded(&TMCommentsListBaseCell::commentButtonClick);
  _views.headImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(guarded(&TMCommentsListBaseCell::headImageViewClick)));
}

double TMCommentsListBaseCell::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  // The fixed parts have to match what layout does: 52 above the text, then 11, 10 for the city
  // and 12 below. A text 40 high makes a row of 125.
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 52 + 11 + 10 + 12;
}

void TMCommentsListBaseCell::setDataModel(std::shared_ptr<TMCommentModel> dataModel) {
  // A null record is ignored and the row goes on showing the one it has.
  if (!dataModel) return;
  configFaceObjectWithDataModel(*dataModel);
  _dataModel = std::move(dataModel);
  const TMCommentModel& model = *_dataModel;

  _views.showPerson({model.userid, model.username, model.head,
                     NSDateUility::commentDateWithTimestamp(foundation::Value(model.creat_at)), model.top_index,
                     model.ID, model.user_lv_title, model.user_title});
  _views.fromLabel->setText(model.from);
  _views.showCounts(model.reply_count, model.support, model.is_praise);
  _views.commentNumBtn->userInfo() = foundation::Value{{"commentid", model.ID}};
  // Two passes are needed. This one gives the text label its width, which showText keeps; the one
  // at the end moves the city and the counters below the text's new height.
  layoutCommentViews();
  if (const auto& object = mainCommentCacheObject()) {
    TMCommentRowViews::colourText(*object, "666666", true);
    _views.showText(*object, model.maxWidth());
  }
  layoutCommentViews();
}

void TMCommentsListBaseCell::layoutSubviews() {
  FacingViewBaseCell::layoutSubviews();
  layoutCommentViews();
}

// Uses the row's width at the time of the call, so a row filled before it has its final size is
// put right by the next layoutSubviews.
void TMCommentsListBaseCell::layoutCommentViews() { _views.layout(bounds().width(), 6); }

bool TMCommentsListBaseCell::checkNetwork() { return TMCommentRowActions::checkNetwork(*this); }

void TMCommentsListBaseCell::pushLogin() { TMCommentRowActions::pushLogin(*this); }

void TMCommentsListBaseCell::praiseBtnClick() {
  if (!_dataModel || !checkNetwork()) return;
  // An id that is empty, not a number or below 1 counts as signed out.
  if (TMCommentRowViews::integerValue(UserManager::userid()) <= 0) {
    pushLogin();
    return;
  }
  const std::shared_ptr<TMCommentModel> model = _dataModel;
  // A second tap while the first praise is on its way would count twice.
  if (_praisePending == model) return;
  std::weak_ptr<ui::View> weakSelf = sharedView();
  // The reply changes the record it was sent for, and the row only while it
  // still shows that record.
  auto apply = [weakSelf, model](bool praised) {
    model->is_praise = praised ? "1" : "0";
    // The count is worked out when the reply arrives, from what the record holds then: "9" becomes
    // "10" for a praise and "8" for one taken back.
    model->support = std::to_string(TMCommentRowViews::integerValue(model->support) + (praised ? 1 : -1));
    auto self = std::static_pointer_cast<TMCommentsListBaseCell>(weakSelf.lock());
    if (!self || self->_dataModel != model) return;
    self->_views.praiseBtn->setSelected(praised);
    self->_views.praiseBtn->setTitle(model->support);
    self->layoutCommentViews();
  };
  auto finished = [weakSelf, model] {
    auto self = std::static_pointer_cast<TMCommentsListBaseCell>(weakSelf.lock());
    // Cleared only while it still names this record, because a reused row may already be waiting
    // for the reply to another one.
    if (self && self->_praisePending == model) self->_praisePending = nullptr;
  };
  if (_views.praiseBtn->isSelected()) {
    // A praised button with a count of 0 is reset on the spot without a request, since taking the
    // praise back would bring the count to -1.
    if (TMCommentRowViews::integerValue(model->support) <= 0) {
      _views.praiseBtn->setSelected(false);
      model->is_praise = "0";
      _views.praiseBtn->setTitle(std::string("0"));
      layoutCommentViews();
      return;
    }
    // Set before the post, so that finished finds it even if the request were to end at once.
    _praisePending = model;
    postGive_comment_praiseWithcommentid(model->ID, "0", [apply] { apply(false); }, finished);
    return;
  }
  _praisePending = model;
  postGive_comment_praiseWithcommentid(
      model->ID, "1",
      [apply] {
        // Counted only when the server has accepted a new praise, not on the tap and not when a
        // praise is taken back.
        AnalyticsEvents::kp_eventWithEventID("event_discuss_praise_button_num");
        apply(true);
      },
      finished);
}

void TMCommentsListBaseCell::postGive_comment_praiseWithcommentid(const std::string& commentid,
                                                                  const std::string& type,
                                                                  std::function<void()> complete,
                                                                  std::function<void()> finished) {
  TMCommentRowActions::postComicPraise(commentid, type, std::move(complete), std::move(finished));
}

void TMCommentsListBaseCell::reportOrDeleteBtnClick() {
  const std::string commentid = foundation::stringValue(_views.reportOrDeleteBtn->userInfo(), "commentid");
  // Deleting needs no login check here, because showPerson selects the button only when the
  // comment's user id equals the signed-in user's. Reporting does need one.
  if (_views.reportOrDeleteBtn->isSelected()) {
    if (_deleteBlock) _deleteBlock(commentid);
    return;
  }
  if (TMCommentRowViews::integerValue(UserManager::userid()) <= 0) {
    pushLogin();
    return;
  }
  if (_reportBlock) _reportBlock(commentid);
}

void TMCommentsListBaseCell::commentButtonClick() {
  const std::string commentid = foundation::stringValue(_views.commentNumBtn->userInfo(), "commentid");
  if (_replayBlock) _replayBlock(commentid);
}

void TMCommentsListBaseCell::headImageViewClick() {
  // The id comes from the avatar and not from the record, so the page opened belongs to the person
  // showPerson last put there.
  TMCommentRowActions::pushPersonalHome(*this, foundation::stringValue(_views.headImageView->userInfo(), "userid"));
}
