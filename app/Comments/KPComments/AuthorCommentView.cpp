/*
 * Shows one author comment and, in a grey box, the reader's comment it answers. configUI builds
 * the subviews once, setModel fills them and measures the two face texts, and layoutSubviews
 * stacks the frames from those stored heights and from the labels' fitted sizes. The ids needed by
 * the taps are kept in the userInfo of the button and the box, from where they go to the weakly
 * held delegate.
 */
#include "app/Comments/KPComments/AuthorCommentView.h"

#include <algorithm>
#include <initializer_list>

#include "app/Comments/KPComments/AuthorCommentModel.h"
#include "app/Comments/KPComments/CommentView.h"
#include "app/FatherViewController.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

std::shared_ptr<ui::Label> authorViewLabel(double fontSize, const char* colorHex) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colorHex));
  return label;
}

// fontSize has to equal the size of the label's own font, 13 for the name and 12 for the title, or
// the frame won't fit the text.
double authorViewTextWidth(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {0, 0}).width;
}

// Shows the decoded text's face layout at the width in 12 pt "666666";
// returns its height.
double authorViewShowFaceText(ui::Label& label, const std::string& text, double width) {
  auto face = SelectFaceString::getFacingCacheObject(CommentView::changeUTF8ToString(text), width);
  // Without a layout the old text is taken away and the height is 0, so a view given a new model
  // doesn't keep the previous comment.
  if (!face) {
    label.setAttributedText(std::nullopt);
    return 0;
  }
  face->setIsUsing(true);
  // The font and colour are written into the face object's own text, not into a copy, so whoever
  // else holds this object sees them too.
  face->attr.addAttributes(face->attr.fullRange(),
                           graphics::TextAttributes()
                               .withFont(graphics::Font::systemFont(12))
                               .withForegroundColor(UIColorUtilitys::changeColorToRGB("666666")));
  label.setAttributedText(face->attr);
  return face->height();
}

}  // namespace

std::shared_ptr<AuthorCommentView> AuthorCommentView::create(const ui::Rect& frame) {
  std::shared_ptr<AuthorCommentView> view(new AuthorCommentView(frame));
  // Runs after construction because configUI calls sharedView(), which needs a shared_ptr that
  // already owns the view.
  view->configUI();
  return view;
}

AuthorCommentView::AuthorCommentView(const ui::Rect& frame) : ui::View(frame) {}

bool AuthorCommentView::answersComment(const AuthorCommentModel& model) {
  // "3" counts as an answer, "0" and "-1" don't.
  return foundation::intValue(Value(model.mes_id)) >= 1;
}

void AuthorCommentView::configUI() {
  // The button and the recogniser belong to this view, so a strong capture in their closures would
  // be a cycle and keep the view alive for ever. guardSelf gives null once the view is gone.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto guardSelf = [weakSelf]() { return std::static_pointer_cast<AuthorCommentView>(weakSelf.lock()); };

  _headView = LevelHeaderView::create({15, 14, 42, 47});
  _headView->setBackgroundColor(graphics::Color::whiteColor());
  _headView->setClipsToBounds(true);

  _authorSignIV = ui::ImageView::create(ui::Rect{45, 40, 20, 20});
  _authorSignIV->setImage(graphics::Image::named("icon_author"));
  _authorSignIV->layer()->setCornerRadius(10);
  _authorSignIV->setClipsToBounds(true);

  _authorNameLabel = authorViewLabel(13, "5b5a5a");
  _levelIV = ui::ImageView::create(ui::Rect{});

  _chengweiLabel = authorViewLabel(12, "00b7ee");
  // The spaces pad the title inside its border; layoutSubviews cuts one character off each end
  // before measuring, so every text set here needs both.
  _chengweiLabel->setText(std::string(" 盟主 "));
  _chengweiLabel->layer()->setBorderWidth(1);
  _chengweiLabel->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
  _chengweiLabel->layer()->setCornerRadius(7);

  _createTimeLabel = authorViewLabel(10, "5c5c5c");
  _authorFloorNumLabel = authorViewLabel(10, "9f9f9f");
  _authorFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  _authorFloorNumLabel->setHidden(true);

  _deleteOrInformCommentButton = ui::Button::create();
  _deleteOrInformCommentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  _deleteOrInformCommentButton->titleLabel()->setFont(graphics::Font::systemFont(9));
  _deleteOrInformCommentButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  // The button is laid out only 30 by 12, hence the extra margin for the finger.
  UIButtonEnlargeEdge::setEnlargeEdge(*_deleteOrInformCommentButton, 10);
  _deleteOrInformCommentButton->onClick = [guardSelf](ui::Control&) {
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

  _userNameLabel = authorViewLabel(13, "5d5c5c");
  _userFloorNumLabel = authorViewLabel(10, "9f9f9f");
  _userFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  _userFloorNumLabel->setHidden(true);
  _userContentLabel = ui::Label::create();
  _userContentLabel->setNumberOfLines(0);

  // The order is the stacking order: the sign follows the head view so that it lies over its lower
  // right corner.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _headView, _authorSignIV, _authorNameLabel, _levelIV, _chengweiLabel, _createTimeLabel,
           _authorFloorNumLabel, _deleteOrInformCommentButton, _authorContentLabel, _commentView}) {
    addSubview(view);
  }
  _commentView->addSubview(_userNameLabel);
  _commentView->addSubview(_userFloorNumLabel);
  _commentView->addSubview(_userContentLabel);
  _authorNameLabel->sizeToFit();
  _createTimeLabel->sizeToFit();
  _userNameLabel->sizeToFit();
}

void AuthorCommentView::setModel(std::shared_ptr<AuthorCommentModel> model) {
  _model = std::move(model);
  // A null model is stored, but what the view shows stays as it was.
  if (!_model) return;
  const AuthorCommentModel& item = *_model;
  // The frame must be set before the model, since the texts are measured for this width: 375 gives
  // 294 for the author's text and 284 for the quoted one. A later change of width moves the frames
  // but keeps these heights.
  const double screenWidth = bounds().width();
  layoutIfNeeded();

  _headView->showUIByDataDic(item.head.empty() ? Value::object()
                                               : Value{{"headURL", item.head}, {"levelImage", "icon_level"}});
  _authorNameLabel->setText(item.username);
  // layoutSubviews takes the label's height from its frame, so the fit has to follow each change
  // of text.
  _authorNameLabel->sizeToFit();

  const std::string level = foundation::stringValue(item.user_lv_title, "exp_lv_id");
  // Level 0 hides the icon; level 5 shows "icon_level_5".
  const bool hasLevel = foundation::intValue(item.user_lv_title, "exp_lv_id") != 0;
  _levelIV->setImage(hasLevel ? graphics::Image::named("icon_level_" + level) : nullptr);
  _levelIV->setHidden(!hasLevel);

  const Value* title = foundation::find(item.user_title, "cur_title");
  // A missing title is tested as a null Value, which has to count as blank: the pointer is
  // dereferenced below whenever hasTitle is true.
  const bool hasTitle = !FatherViewController::isBlankString(title ? *title : Value());
  _chengweiLabel->setHidden(!hasTitle);
  if (hasTitle) _chengweiLabel->setText(" " + foundation::stringValue(*title) + " ");

  _createTimeLabel->setText(NSDateUility::commentDateWithTimestamp(Value(item.creat_at)));
  _createTimeLabel->sizeToFit();

  _authorTextHeight = authorViewShowFaceText(*_authorContentLabel, item.content, screenWidth - kTextInset);

  // Only "0" hides the quoted box; a missing "mes_id" shows it.
  _commentView->setHidden(item.mes_id == "0");
  // Reset first, so that a hidden box doesn't keep the height of the previous model's quote.
  _userTextHeight = 0;
  if (!_commentView->isHidden()) {
    _userNameLabel->setText(foundation::stringValue(item.reply_data, "username"));
    _userNameLabel->sizeToFit();
    _userTextHeight = authorViewShowFaceText(*_userContentLabel, foundation::stringValue(item.reply_data, "content"),
                                             screenWidth - kReplyTextInset);
  }

  // The title is also the state that deleteAuthorComment tests: a change of the "删除" wording has
  // to be made in both places.
  _deleteOrInformCommentButton->setTitle(std::string(CommentView::isTheCommentFromMyself(item.userid) ? "删除" : "举报"));
  _deleteOrInformCommentButton->userInfo() = item.ID.empty() ? Value::object() : Value{{"commentid", item.ID}};
  _commentView->userInfo() = item.reply.empty() ? Value::object() : Value{{"reply", item.reply}};
  // layoutIfNeeded does nothing on a view that isn't marked, and the new text heights alone don't
  // mark it.
  setNeedsLayout();
  layoutIfNeeded();
}

// Works from top to bottom, each frame starting from the one above. With a name height of 16, a
// time height of 12 and a text height of 30, the name spans 17 to 33, the time 37 to 49 and the
// text 54 to 84, and the box starts at 91.
void AuthorCommentView::layoutSubviews() {
  const double width = bounds().width();
  const double nameLeft = _headView->frame().maxX() + 9;
  // The name is capped to leave room for level, title and button: a 375 wide row allows 165. Below
  // 210 the cap is 0 rather than negative.
  const double nameWidth =
      std::min(authorViewTextWidth(_authorNameLabel->text(), 13), std::max(0.0, width - 210));
  const ui::Rect name{nameLeft, 17, nameWidth, _authorNameLabel->frame().height()};
  _authorNameLabel->setFrame(name);

  // A hidden level icon takes no width but keeps its gap, so the title then starts 6 after the
  // name.
  const ui::Rect level{name.maxX() + 3, name.y(), _levelIV->isHidden() ? 0.0 : 41.0, 15};
  _levelIV->setFrame(level);
  std::string bareTitle = _chengweiLabel->text();
  // Cuts the two padding spaces. They are one byte each, so multi-byte characters between them
  // stay whole; the size test keeps the subtraction from wrapping around on a shorter text.
  if (bareTitle.size() >= 2) bareTitle = bareTitle.substr(1, bareTitle.size() - 2);
  _chengweiLabel->setFrame({level.maxX() + 3, name.y(), authorViewTextWidth(bareTitle, 12) + 6, 15});

  const ui::Rect time{nameLeft, name.maxY() + 4, 150, _createTimeLabel->frame().height()};
  _createTimeLabel->setFrame(time);
  _authorFloorNumLabel->setFrame({width - 15 - 20, name.y(), 20, name.height()});
  _deleteOrInformCommentButton->setFrame({width - 15 - 30, name.maxY() - 12, 30, 12});

  const ui::Rect text{nameLeft, time.maxY() + 5, width - kTextInset, _authorTextHeight};
  _authorContentLabel->setFrame(text);

  // From here the positions are relative to the box, not to the row.
  const ui::Rect quotedName{5, 10, 150, _userNameLabel->frame().height()};
  _userNameLabel->setFrame(quotedName);
  _userFloorNumLabel->setFrame({text.width() - 5 - 20, quotedName.y(), 20, quotedName.height()});
  const ui::Rect quotedText{5, quotedName.maxY() + 10, width - kReplyTextInset, _userTextHeight};
  _userContentLabel->setFrame(quotedText);
  // The box closes 5 below the quoted text: a quoted name 16 high and a text 15 high end at 51,
  // giving a height of 56.
  _commentView->setFrame({nameLeft, text.maxY() + 7, text.width(), quotedText.maxY() + 5});
}

void AuthorCommentView::deleteAuthorComment() {
  // The locked pointer keeps the delegate alive until the call returns.
  auto delegate = _delegate.lock();
  if (!delegate) return;
  const std::string commentid = foundation::stringValue(_deleteOrInformCommentButton->userInfo(), "commentid");
  if (_deleteOrInformCommentButton->currentTitle().value_or("") == "删除") {
    delegate->authorCommentViewWithDeleteBtnWithCommentid(commentid);
  } else {
    delegate->authorCommentViewWithReportBtnWithCommentid(commentid);
  }
}

void AuthorCommentView::jumpToAuthorReply() {
  auto delegate = _delegate.lock();
  if (delegate) delegate->authorCommentViewWithClickUserViewWithCommentid(foundation::stringValue(_commentView->userInfo(), "reply"));
}
