/*
 * Shows an author's comment with, below it, a tappable box quoting the reader's comment it
 * answers. setModel fills the labels, stores the two measured text heights and then forces a
 * layout, in which layoutSubviews stacks everything from those heights. Taps are passed to a
 * weakly held delegate, with ids read from the userInfo of the tapped views and not from the
 * model.
 */
#include "app/Shared/CommentKit/KPComments/AuthorCommentView.h"

#include <initializer_list>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

}  // namespace

// configUI runs after construction because it calls sharedView(), which needs a shared_ptr that
// already owns the view.
std::shared_ptr<AuthorCommentView> AuthorCommentView::create(const ui::Rect& frame) {
  std::shared_ptr<AuthorCommentView> view(new AuthorCommentView(frame));
  view->configUI();
  return view;
}

AuthorCommentView::AuthorCommentView(const ui::Rect& frame) : ui::View(frame) {}

bool AuthorCommentView::answersComment(const AuthorCommentModel& model) {
  // The id is a string and is compared as a number: "0" gives false, "12" true.
  return foundation::intValue(Value(model.mes_id)) >= 1;
}

void AuthorCommentView::configUI() {
  // The view owns the button and the recognizer, and they own these handlers. A strong pointer in
  // a handler would close a cycle and keep the view alive for good.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto guardSelf = [weakSelf]() { return std::static_pointer_cast<AuthorCommentView>(weakSelf.lock()); };

  _user = CommentUserViews::make();
  _authorFloorNumLabel = CommentText::makeLabel(10, "9f9f9f");
  _authorFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  _authorFloorNumLabel->setHidden(true);

  _user.deleteOrReportButton->onClick = [guardSelf](ui::Control&) {
    if (auto self = guardSelf()) self->deleteAuthorComment();
  };

  _authorContentLabel = ui::Label::create();
  _authorContentLabel->setNumberOfLines(0);

  _commentView = ui::View::create();
  _commentView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
  _commentView->layer()->setCornerRadius(3);
  _commentView->setClipsToBounds(true);
  _commentView->setUserInteractionEnabled(true);
  _commentView->addGestureRecognizer(ui::TapGestureRecognizer::create([guardSelf](ui::GestureRecognizer&) {
    if (auto self = guardSelf()) self->jumpToAuthorReply();
  }));

  _userNameLabel = CommentText::makeLabel(13, "5d5c5c");
  _userFloorNumLabel = CommentText::makeLabel(10, "9f9f9f");
  _userFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  _userFloorNumLabel->setHidden(true);
  _userContentLabel = ui::Label::create();
  _userContentLabel->setNumberOfLines(0);

  // Subviews are added in drawing order, the quoted box last and so on top.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _user.headView, _user.authorSignIV, _user.nameLabel, _user.levelIV, _user.chengweiLabel, _user.createTimeLabel,
           _authorFloorNumLabel, _user.deleteOrReportButton, _authorContentLabel, _commentView}) {
    addSubview(view);
  }
  // The quoted labels are children of the box, so they hide and move with it and their frames
  // count from its corner.
  _commentView->addSubview(_userNameLabel);
  _commentView->addSubview(_userFloorNumLabel);
  _commentView->addSubview(_userContentLabel);
  _user.nameLabel->sizeToFit();
  _user.createTimeLabel->sizeToFit();
  _userNameLabel->sizeToFit();
}

void AuthorCommentView::setModel(std::shared_ptr<AuthorCommentModel> model) {
  _model = std::move(model);
  // A null model is stored, but the labels keep what they showed before.
  if (!_model) return;
  const AuthorCommentModel& item = *_model;
  // Text is measured against the view's current width, so the view needs its frame before the
  // model is set.
  const double screenWidth = bounds().width();
  layoutIfNeeded();

  _user.show(item);
  _authorTextHeight = CommentView::showFaceText(*_authorContentLabel, item.content, screenWidth - kTextInset);

  // Only "0" hides the quoted box; a missing "mes_id" shows it.
  _commentView->setHidden(item.mes_id == "0");
  // Cleared first so that a reused view does not keep the quoted height of its previous entry.
  _userTextHeight = 0;
  if (!_commentView->isHidden()) {
    _userNameLabel->setText(foundation::stringValue(item.reply_data, "username"));
    _userNameLabel->sizeToFit();
    _userTextHeight = CommentView::showFaceText(*_userContentLabel, foundation::stringValue(item.reply_data, "content"),
                                                screenWidth - kReplyTextInset);
  }

  // Stores the answered comment's id for jumpToAuthorReply, and replaces the old value even when
  // there is no id, so a reused box cannot open the previous entry's comment.
  _commentView->userInfo() = item.reply.empty() ? Value::object() : Value{{"reply", item.reply}};
  // New text heights do not change the bounds, so a layout has to be requested; running it at once
  // makes the frames right when this returns.
  setNeedsLayout();
  layoutIfNeeded();
}

// Each frame builds on the one above it, so the order matters: user row, author's text, quoted
// labels, then the box around them.
void AuthorCommentView::layoutSubviews() {
  const double width = bounds().width();
  const double nameLeft = _user.headView->frame().maxX() + 9;
  _user.layout(nameLeft, width - 210, width);
  const ui::Rect name = _user.nameLabel->frame();
  const ui::Rect time = _user.createTimeLabel->frame();
  _authorFloorNumLabel->setFrame({width - 15 - 20, name.y(), 20, name.height()});

  const ui::Rect text{nameLeft, time.maxY() + 5, width - kTextInset, _authorTextHeight};
  _authorContentLabel->setFrame(text);

  const ui::Rect quotedName{5, 10, 150, _userNameLabel->frame().height()};
  _userNameLabel->setFrame(quotedName);
  // Measured from the box's right edge, as the box is as wide as the author's text: at a text
  // width of 300 the label starts at x 275.
  _userFloorNumLabel->setFrame({text.width() - 5 - 20, quotedName.y(), 20, quotedName.height()});
  const ui::Rect quotedText{5, quotedName.maxY() + 10, width - kReplyTextInset, _userTextHeight};
  _userContentLabel->setFrame(quotedText);
  // The box is sized last, from its contents: a 16-high name and 40-high text put the text at y 36
  // and its bottom at 76, so the box is 81 high.
  _commentView->setFrame({nameLeft, text.maxY() + 7, text.width(), quotedText.maxY() + 5});
}

void AuthorCommentView::deleteAuthorComment() {
  auto delegate = _delegate.lock();
  if (!delegate) return;
  const std::string commentid = foundation::stringValue(_user.deleteOrReportButton->userInfo(), "commentid");
  // The button's title selects the action: "删除" deletes, and any other title, or none, reports.
  // Changing that wording where the title is set must be matched here, or deletes turn into
  // reports.
  if (_user.deleteOrReportButton->currentTitle().value_or("") == "删除") {
    delegate->authorCommentViewWithDeleteBtnWithCommentid(commentid);
  } else {
    delegate->authorCommentViewWithReportBtnWithCommentid(commentid);
  }
}

void AuthorCommentView::jumpToAuthorReply() {
  auto delegate = _delegate.lock();
  if (delegate) delegate->authorCommentViewWithClickUserViewWithCommentid(foundation::stringValue(_commentView->userInfo(), "reply"));
}
