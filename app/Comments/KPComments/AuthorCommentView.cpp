#include "app/Comments/KPComments/AuthorCommentView.h"

#include "app/Comments/KPComments/AuthorCommentModel.h"
#include "app/Comments/KPComments/CommentText.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/UserManager.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kAuthorAvatarSide = 35;
constexpr double kAuthorTextLeft = 60;

}  // namespace

std::shared_ptr<AuthorCommentView> AuthorCommentView::create(const ui::Rect& frame) {
  std::shared_ptr<AuthorCommentView> view(new AuthorCommentView(frame));
  view->build();
  return view;
}

AuthorCommentView::AuthorCommentView(const ui::Rect& frame) : ui::View(frame) {}

bool AuthorCommentView::answersComment(const AuthorCommentModel& model) {
  return foundation::intValue(foundation::Value(model.mes_id)) >= 1;
}

void AuthorCommentView::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  _avatar = ui::ImageView::create(ui::Rect{15, 12, kAuthorAvatarSide, kAuthorAvatarSide});
  _nameLabel = CommentText::makeLabel(13, "5c5c5c");
  _timeLabel = CommentText::makeLabel(11, "999999");
  _contentLabel = CommentText::makeContentLabel();
  _replyBox = ui::View::create();
  _replyBox->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
  _replyBox->layer()->setCornerRadius(3);
  _replyLabel = CommentText::makeContentLabel();
  _replyLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _replyBox->addSubview(_replyLabel);
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _replyBox->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<AuthorCommentView>(weakSelf.lock())) self->replyTapped();
  }));
  _actionButton = ui::Button::create();
  _actionButton->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  _actionButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _actionButton->onClick = [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<AuthorCommentView>(weakSelf.lock())) self->actionTapped();
  };
  _line = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _avatar, _nameLabel, _timeLabel, _contentLabel, _replyBox, _actionButton, _line}) {
    addSubview(view);
  }
}

void AuthorCommentView::setModel(std::shared_ptr<AuthorCommentModel> model) {
  _model = std::move(model);
  if (!_model) return;
  UIImageViewWebImageClip::setImageWithURLStr(*_avatar, _model->head, graphics::Image::named("icon_mine_avatar"),
                                              kAuthorAvatarSide / 2, 0.5, UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              {kAuthorAvatarSide, kAuthorAvatarSide});
  _nameLabel->setText(_model->username.empty() ? std::string("作者") : _model->username + " (作者)");
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(foundation::Value(_model->creat_at)));
  CommentText::setContentText(*_contentLabel, CommentText::displayedText(_model->content));
  const bool answers = answersComment(*_model);
  _replyBox->setHidden(!answers);
  if (answers) {
    CommentText::setContentText(*_replyLabel,
                                CommentText::displayedText(foundation::stringValue(_model->reply_data, "content")));
  }
  const bool own = !_model->userid.empty() && _model->userid == UserManager::userid();
  _actionButton->setTitle(std::string(own ? "删除" : "举报"));
  _actionButton->userInfo() = foundation::Value{{"commentid", _model->ID}};
  setNeedsLayout();
}

void AuthorCommentView::layoutSubviews() {
  const double width = bounds().width();
  const double textWidth = width - kTextInset;
  const bool answers = _model && answersComment(*_model);
  const std::string text = _model ? CommentText::displayedText(_model->content) : std::string();
  const double textHeight = SelectFaceString::getHeightByCommentStr(text, textWidth);
  _nameLabel->setFrame({kAuthorTextLeft, 12, textWidth - 60, 16});
  _timeLabel->setFrame({kAuthorTextLeft, answers ? 30.0 : 12.0, answers ? textWidth - 60 : 0, 14});
  _actionButton->setFrame({width - 55, 8, 45, 25});
  const double textTop = answers ? 45 : 38;
  _contentLabel->setFrame({kAuthorTextLeft, textTop, textWidth, textHeight});
  if (answers) {
    const double replyWidth = width - kReplyTextInset;
    const std::string reply = CommentText::displayedText(foundation::stringValue(_model->reply_data, "content"));
    const double replyHeight = SelectFaceString::getHeightByCommentStr(reply, replyWidth);
    _replyBox->setFrame({kAuthorTextLeft - 5, textTop + textHeight + 10, replyWidth + 10, replyHeight + 20});
    _replyLabel->setFrame({5, 10, replyWidth, replyHeight});
  }
  _line->setFrame({10, bounds().height() - _line->frame().height(), width - 20, _line->frame().height()});
}

void AuthorCommentView::actionTapped() {
  auto delegate = _delegate.lock();
  if (!delegate) return;
  const std::string commentid = foundation::stringValue(_actionButton->userInfo(), "commentid");
  if (_actionButton->currentTitle().value_or("") == "删除") {
    delegate->authorCommentViewWithDeleteBtnWithCommentid(commentid);
  } else {
    delegate->authorCommentViewWithReportBtnWithCommentid(commentid);
  }
}

void AuthorCommentView::replyTapped() {
  auto delegate = _delegate.lock();
  if (delegate && _model) delegate->authorCommentViewWithClickUserViewWithCommentid(_model->reply);
}
