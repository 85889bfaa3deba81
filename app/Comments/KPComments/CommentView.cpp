/*
 * Draws one comment and reports taps on its delete or report button. create() builds the subviews
 * once, setModel() fills them and asks for layout, and layoutSubviews() places them from the
 * current width and the measured text height. The button's title doubles as state: setModel()
 * chooses it by comparing user ids, and actionTapped() reads it back to tell the delegate which
 * action was meant.
 */
#include "app/Comments/KPComments/CommentView.h"

#include "app/Comments/KPComments/CommentText.h"
#include "app/Comments/TMComments/TMCommentModel.h"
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

namespace {

constexpr double kAvatarSide = 35;
// The avatar spans 15 to 50, which leaves a gap of 10 before the text column.
constexpr double kTextLeft = 60;
constexpr double kTextTop = 55;

}  // namespace

std::shared_ptr<CommentView> CommentView::create(const ui::Rect& frame) {
  std::shared_ptr<CommentView> view(new CommentView(frame));
  // Runs after the shared_ptr exists because build() takes a weak pointer to the view for the tap
  // handler.
  view->build();
  return view;
}

CommentView::CommentView(const ui::Rect& frame) : ui::View(frame) {}

void CommentView::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  _avatar = ui::ImageView::create(ui::Rect{15, 15, kAvatarSide, kAvatarSide});
  _nameLabel = CommentText::makeLabel(13, "5c5c5c");
  _timeLabel = CommentText::makeLabel(11, "999999");
  _praiseLabel = CommentText::makeLabel(12, "999999");
  _praiseLabel->setTextAlignment(graphics::TextAlignment::right);
  _contentLabel = CommentText::makeContentLabel();
  _replyLabel = CommentText::makeLabel(12, "999999");
  _actionButton = ui::Button::create();
  _actionButton->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  _actionButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  // The view owns the button and the button owns this handler, so a strong pointer here would form
  // a cycle and the view would never be freed.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _actionButton->onClick = [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<CommentView>(weakSelf.lock())) self->actionTapped();
  };
  _line = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _avatar, _nameLabel, _timeLabel, _praiseLabel, _contentLabel, _replyLabel, _actionButton, _line}) {
    addSubview(view);
  }
}

void CommentView::setModel(std::shared_ptr<TMCommentModel> model) {
  _model = std::move(model);
  if (!_model) return;
  UIImageViewWebImageClip::setImageWithURLStr(*_avatar, _model->head, graphics::Image::named("icon_mine_avatar"),
                                              kAvatarSide / 2, 0.5, UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              {kAvatarSide, kAvatarSide});
  _nameLabel->setText(_model->username);
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(foundation::Value(_model->creat_at)));
  // An empty praise count leaves the label blank, whereas an empty reply count below is shown as
  // 0.
  _praiseLabel->setText(_model->support.empty() ? "" : "赞 " + _model->support);
  CommentText::setContentText(*_contentLabel, CommentText::displayedText(_model->content));
  _replyLabel->setText("回复 " + (_model->reply_count.empty() ? std::string("0") : _model->reply_count));
  // The empty check matters when nobody is logged in: two empty ids would compare equal and offer
  // deletion on a comment that has no user id.
  const bool own = !_model->userid.empty() && _model->userid == UserManager::userid();
  _actionButton->setTitle(std::string(own ? "删除" : "举报"));
  setNeedsLayout();
}

void CommentView::layoutSubviews() {
  const double width = bounds().width();
  const double textWidth = width - kTextInset;
  // Measures the same converted text that setModel() displays; measuring the raw content could
  // give a height that does not fit.
  const double textHeight =
      _model ? SelectFaceString::getHeightByCommentStr(CommentText::displayedText(_model->content), textWidth) : 0;
  // At a width of 375 the text is 284 wide, so the name runs from 60 to 284 and ends just before
  // the praise label at 285.
  _nameLabel->setFrame({kTextLeft, 15, textWidth - 60, 18});
  _timeLabel->setFrame({kTextLeft, 34, textWidth - 60, 14});
  _praiseLabel->setFrame({width - 90, 15, 75, 18});
  _contentLabel->setFrame({kTextLeft, kTextTop, textWidth, textHeight});
  // For a text 40 high this is 55 + 40 + 15 = 110. The button then spans 105 to 135, inside a row
  // of 40 + kFixedHeight = 145.
  const double bottomRow = kTextTop + textHeight + 15;
  _replyLabel->setFrame({kTextLeft, bottomRow, 100, 20});
  _actionButton->setFrame({width - 60, bottomRow - 5, 45, 30});
  _line->setFrame({10, bounds().height() - _line->frame().height(), width - 20, _line->frame().height()});
}

void CommentView::actionTapped() {
  if (!_model) return;
  auto delegate = _delegate.lock();
  if (!delegate) return;
  // Compares with the title set in setModel(), so both places must change together. A title other
  // than "删除" is sent as a report.
  const long type = _actionButton->currentTitle().value_or("") == "删除" ? 0 : 1;
  delegate->commentViewWithDeleteOrReportBtnWithType(type, _model->ID);
}
