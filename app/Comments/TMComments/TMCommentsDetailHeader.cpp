/*
 * Shows one comment above its replies and handles the taps on it. Creation goes through
 * initWithFrame, which wires the buttons and gestures; setDataModel then fills the shared row
 * views, and layout passes put them back in place. A praise tap sends its request from here and
 * changes the button and model only once that succeeds, while delete, report and comment taps are
 * handed to the owner's blocks. The header also flags the cache object behind its text as in use
 * and has to clear that flag when it lets go.
 */
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentRowActions.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<TMCommentsDetailHeader> TMCommentsDetailHeader::initWithFrame(const ui::Rect& frame,
                                                                              unsigned long style) {
  // Plain new, because the constructor is private and make_shared cannot reach it. setup waits
  // until the shared_ptr exists, as it calls sharedView().
  std::shared_ptr<TMCommentsDetailHeader> header(new TMCommentsDetailHeader(frame, style));
  header->setup();
  return header;
}

TMCommentsDetailHeader::TMCommentsDetailHeader(const ui::Rect& frame, unsigned long style)
    : ui::View(frame), _style(style) {}

TMCommentsDetailHeader::~TMCommentsDetailHeader() {
  // Clears the flag set in setDataModel; otherwise the cache object would stay marked as in use
  // after the header is gone.
  if (_contentCacheObject) _contentCacheObject->setIsUsing(false);
}

void TMCommentsDetailHeader::setup() {
  _views = TMCommentRowViews::make(*this, *this);
  setBackgroundColor(graphics::Color::whiteColor());
  for (const auto& view : subviews()) {
    if (view != _views.topLabel && view != _views.lineView) view->setBackgroundColor(graphics::Color::whiteColor());
  }
  _views.commentNumBtn->setUserInteractionEnabled(false);
  _views.lineView->setHidden(true);

  // The views keep these callbacks and the header keeps the views, so a strong capture would form
  // a cycle. Locking also keeps the header alive while the action runs, and auto&&... drops
  // whatever argument a button or recogniser passes.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto guarded = [weakSelf](void (TMCommentsDetailHeader::*action)()) {
    return [weakSelf, action](auto&&...) {
      if (auto self = std::static_pointer_cast<TMCommentsDetailHeader>(weakSelf.lock())) ((*self).*action)();
    };
  };
  _views.praiseBtn->onClick = guarded(&TMCommentsDetailHeader::praiseBtnClick);
  _views.reportOrDeleteBtn->onClick = guarded(&TMCommentsDetailHeader::reportOrDeleteBtnClick);
  _views.headImageView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(guarded(&TMCommentsDetailHeader::headImageViewClick)));
  addGestureRecognizer(ui::TapGestureRecognizer::create(guarded(&TMCommentsDetailHeader::tapCommentGestureRecognizer)));
}

double TMCommentsDetailHeader::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  // A text 40 points high gives 40 + 85 = 125. For the text height to match what setDataModel
  // shows, maxWidth has to be the screen width less 24.
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 52 + 11 + 10 + 12;
}

void TMCommentsDetailHeader::setDataModel(std::shared_ptr<TMCommentModel> dataModel) {
  // Null is ignored, so the previous comment stays on show.
  if (!dataModel) return;
  _dataModel = std::move(dataModel);
  const TMCommentModel& model = *_dataModel;
  layoutHeaderViews();
  _views.showPerson({model.userid, model.username, model.head,
                     NSDateUility::commentDetailDateWithTimestamp(foundation::Value(model.creat_at)), model.top_index,
                     model.ID, model.user_lv_title, model.user_title});
  _views.showCounts(model.reply_count, model.support, model.is_praise);

  const double width = ui::Screen::mainScreen().bounds().width() - 24;
  // The old object is released before the new one is marked: if the cache hands back the same
  // object, clearing the flag afterwards would unmark the text on screen.
  if (_contentCacheObject) _contentCacheObject->setIsUsing(false);
  _contentCacheObject = SelectFaceString::getFacingCacheObject(model.content, width);
  if (_contentCacheObject) {
    _contentCacheObject->setIsUsing(true);
    TMCommentRowViews::colourText(*_contentCacheObject, "666666", true);
    _views.showText(*_contentCacheObject, width);
  }
  _views.fromLabel->setText(model.from);
  // Laid out again so that the frames follow the texts set above.
  layoutHeaderViews();
}

void TMCommentsDetailHeader::layoutSubviews() {
  ui::View::layoutSubviews();
  layoutHeaderViews();
}

// Runs the shared row layout first, then overrides only the vertical position of two buttons, so
// the order matters. With the source label at y 120, both move to y 120 and keep their x and size.
void TMCommentsDetailHeader::layoutHeaderViews() {
  _views.layout(bounds().width(), 10);
  // Here the praise button's top sits on the source's top.
  const ui::Rect from = _views.fromLabel->frame();
  const ui::Rect praise = _views.praiseBtn->frame();
  _views.praiseBtn->setFrame({praise.x(), from.y(), praise.width(), praise.height()});
  const ui::Rect count = _views.commentNumBtn->frame();
  _views.commentNumBtn->setFrame({count.x(), from.y(), count.width(), count.height()});
}

void TMCommentsDetailHeader::praiseBtnClick() {
  if (!_dataModel || !TMCommentRowActions::checkNetwork(*this)) return;
  if (TMCommentRowViews::integerValue(UserManager::userid()) <= 0) {
    TMCommentRowActions::pushLogin(*this);
    return;
  }
  // The button's selected state stands for the current praise, so a tap asks for the opposite.
  const bool praise = !_views.praiseBtn->isSelected();
  // Withdrawing a praise from a count of 0 is refused, as it would take the count to -1.
  if (!praise && TMCommentRowViews::integerValue(_dataModel->support) < 1) return;
  const std::string type = praise ? "1" : "0";

  auto self = std::static_pointer_cast<TMCommentsDetailHeader>(sharedView());
  auto model = _dataModel;
  // Praising a comment with support "12" gives is_praise "1" and support "13"; withdrawing it
  // gives "0" and "12". The model is captured by itself, so the count is written to the comment
  // that was praised even if the header has since been given another.
  auto complete = [self, model, praise] {
    self->_views.praiseBtn->setSelected(praise);
    model->is_praise = praise ? "1" : "0";
    model->support = std::to_string(TMCommentRowViews::integerValue(model->support) + (praise ? 1 : -1));
    self->_views.praiseBtn->setTitle(model->support);
    self->layoutHeaderViews();
    if (self->_praiseBlock) self->_praiseBlock(model->is_praise, model->support);
  };
  if (_style == kStyleNovel) {
    postNVGive_comment_praiseWithcommentid(model->ID, type, complete);
  } else {
    postGive_comment_praiseWithcommentid(model->ID, type, complete);
  }
}

void TMCommentsDetailHeader::postGive_comment_praiseWithcommentid(const std::string& commentid,
                                                                  const std::string& type,
                                                                  std::function<void()> complete) {
  TMCommentRowActions::postComicPraise(commentid, type, std::move(complete));
}

void TMCommentsDetailHeader::postNVGive_comment_praiseWithcommentid(const std::string& commentid,
                                                                    const std::string& type,
                                                                    std::function<void()> complete) {
  TMCommentRowActions::postNovelPraise(commentid, type, std::move(complete));
}

void TMCommentsDetailHeader::reportOrDeleteBtnClick() {
  const std::string commentid = foundation::stringValue(_views.reportOrDeleteBtn->userInfo(), "commentid");
  // A block may make the owner drop this header, so a strong reference is held until the method
  // returns.
  auto protector = sharedView();
  // Selected means the button stands for delete, which goes straight to the owner; only reporting
  // asks for a login first.
  if (_views.reportOrDeleteBtn->isSelected()) {
    if (_deleteBlock) _deleteBlock(commentid);
    return;
  }
  if (TMCommentRowViews::integerValue(UserManager::userid()) <= 0) {
    TMCommentRowActions::pushLogin(*this);
    return;
  }
  if (_reportBlock) _reportBlock(commentid);
}

void TMCommentsDetailHeader::headImageViewClick() {
  TMCommentRowActions::pushPersonalHome(*this, foundation::stringValue(_views.headImageView->userInfo(), "userid"));
}

void TMCommentsDetailHeader::tapCommentGestureRecognizer() {
  if (!_dataModel) return;
  auto protector = sharedView();
  if (_commentBlock) _commentBlock(_dataModel->ID);
}
