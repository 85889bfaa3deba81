/*
 * Shows one comment and handles the taps on it. setModel copies the record into the subviews and
 * measures the text; layoutSubviews then places everything from that stored height and the
 * buttons' fitted sizes. A praise tap passes several checks and sends one request, and only a good
 * answer changes the button and the record. The record is shared, so its other holders see the new
 * count too. A delete or report tap just hands the button's tag and id to the delegate.
 */
#include "app/Shared/CommentKit/KPComments/CommentView.h"

#include <initializer_list>

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using foundation::Value;

constexpr const char* kCommentViewOfflineText = "网络连接失败，请检查设置";

// The count as shown: the value from 1 up, else "0".
std::string commentViewCount(const std::string& count) {
  // "12" is shown as sent, while "0" and "-3" both show as "0".
  return foundation::integerValue(Value(count)) >= 1 ? count : std::string("0");
}

std::shared_ptr<ui::Button> commentViewCountButton(const char* picture) {
  auto button = ui::Button::create();
  button->setImage(graphics::Image::named(picture));
  button->setImageEdgeInsets({0, -10, 0, 0});
  button->setTitle(std::string("0"));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  button->titleLabel()->setFont(graphics::Font::systemFont(9));
  return button;
}

}  // namespace

std::shared_ptr<CommentView> CommentView::create(const ui::Rect& frame) {
  // configUI takes a weak reference through sharedView, so it runs once a shared pointer owns the
  // view and not in the constructor.
  std::shared_ptr<CommentView> view(new CommentView(frame));
  view->configUI();
  return view;
}

CommentView::CommentView(const ui::Rect& frame) : ui::View(frame) {}

// Not interchangeable with CommentText::displayedText, although the plus signs are treated alike:
// a text that does not decode is lost here instead of being shown as sent.
std::string CommentView::changeUTF8ToString(const std::string& text) {
  std::string spaced;
  spaced.reserve(text.size());
  for (char c : text) {
    if (c == '+') {
      spaced += "%20";
    } else {
      spaced += c;
    }
  }
  return foundation::text::percentDecode(spaced).value_or(std::string());
}

bool CommentView::isTheCommentFromMyself(const std::string& userid) { return userid == UserManager::userid(); }

double CommentView::showFaceText(ui::Label& label, const std::string& content, double width) {
  auto face = SelectFaceString::getFacingCacheObject(changeUTF8ToString(content), width);
  // The label is cleared because it may still show the previous comment; the height of 0 then
  // closes up the text area in the layout.
  if (!face) {
    label.setAttributedText(std::nullopt);
    return 0;
  }
  face->setIsUsing(true);
  face->attr.addAttributes(face->attr.fullRange(),
                           graphics::TextAttributes()
                               .withFont(graphics::Font::systemFont(12))
                               .withForegroundColor(UIColorUtilitys::changeColorToRGB("666666")));
  label.setAttributedText(face->attr);
  return face->height();
}

void CommentView::configUI() {
  // The view owns the buttons and the buttons own their handlers, so a strong reference in a
  // handler would form a cycle and the view would never be freed.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto guardSelf = [weakSelf]() { return std::static_pointer_cast<CommentView>(weakSelf.lock()); };

  _user = CommentUserViews::make();
  _user.authorSignIV->setHidden(true);

  _zhidingLabel = CommentText::makeLabel(9, "ffffff");
  _zhidingLabel->setText(std::string("置顶"));
  _zhidingLabel->setTextAlignment(graphics::TextAlignment::center);
  _zhidingLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff7d6f"));
  _zhidingLabel->layer()->setCornerRadius(1.5);
  _zhidingLabel->setClipsToBounds(true);

  _user.deleteOrReportButton->onClick = [guardSelf](ui::Control&) {
    if (auto self = guardSelf()) self->deleteOrInformCommentButtonClicked();
  };

  _commentView = ui::View::create();
  _commentView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
  _commentView->layer()->setCornerRadius(3);
  _commentView->setClipsToBounds(true);

  _userContentLabel = ui::Label::create();
  _userContentLabel->setNumberOfLines(0);

  _praiseBtn = commentViewCountButton("iconTM_praise_n");
  _praiseBtn->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected);
  _praiseBtn->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::highlighted);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_praiseBtn, 5, 10, 5, 10);
  _praiseBtn->onClick = [guardSelf](ui::Control&) {
    if (auto self = guardSelf()) self->praiseBtnClick();
  };
  _praiseBtn->sizeToFit();

  _commentNumBtn = commentViewCountButton("iconTM_homePage_comments");
  _commentNumBtn->setUserInteractionEnabled(false);
  _commentNumBtn->sizeToFit();

  // Later subviews lie over earlier ones, so the author sign has to come after the avatar, whose
  // lower right corner it overlaps.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _user.headView, _user.authorSignIV, _zhidingLabel, _user.nameLabel, _user.levelIV, _user.chengweiLabel,
           _user.createTimeLabel, _user.deleteOrReportButton, _commentView}) {
    addSubview(view);
  }
  _commentView->addSubview(_userContentLabel);
  _commentView->addSubview(_praiseBtn);
  _commentView->addSubview(_commentNumBtn);
  _user.nameLabel->sizeToFit();
  _user.createTimeLabel->sizeToFit();
}

void CommentView::setModel(std::shared_ptr<TMCommentModel> model) {
  // A null model is stored, but the views keep what they showed. A praise tap then gets no further
  // than the null check before sending.
  _model = std::move(model);
  if (!_model) return;
  const TMCommentModel& item = *_model;
  // This is the block's own width, so the frame has to be set before the model. At 375 the text is
  // measured for 284 points; an empty frame would give -91. layoutSubviews does not measure again,
  // so a new width needs another setModel.
  const double screenWidth = bounds().width();
  layoutIfNeeded();

  _user.show(item);
  // The shared filler leaves the sign alone, so its state is set here for each comment: a
  // user_type of 0 hides it.
  _user.authorSignIV->setHidden(foundation::intValue(Value(item.user_type)) == 0);
  _zhidingLabel->setHidden(item.top_index.empty() || item.top_index == "0");

  _textHeight = showFaceText(*_userContentLabel, item.content, screenWidth - kTextInset);

  // The tag is the type the delegate receives. It comes from the same test as the button's title,
  // so the wording and the action agree.
  _user.deleteOrReportButton->setTag(isTheCommentFromMyself(item.userid) ? 0 : 1);

  showPraiseCount(commentViewCount(item.support));
  _praiseBtn->setSelected(foundation::intValue(Value(item.is_praise)) > 0);
  _commentNumBtn->setTitle(commentViewCount(item.reply_count));
  _commentNumBtn->sizeToFit();
  setNeedsLayout();
  layoutIfNeeded();
}

void CommentView::layoutSubviews() {
  const double width = bounds().width();
  const double avatarRight = _user.headView->frame().maxX();
  // A hidden mark takes no width, but the gap after it stays: with the avatar ending at 57 the
  // name starts at 69, or at 96 beside a shown mark.
  const double markWidth = _zhidingLabel->isHidden() ? 0 : 27;
  const ui::Rect mark{avatarRight + 9, 17, markWidth, 14};
  _zhidingLabel->setFrame(mark);
  _user.layout(mark.maxX() + 3, width - 230, width);
  const ui::Rect time = _user.createTimeLabel->frame();

  // At a width of 375 the box is 294 wide and runs from 66 to 360. The text in it starts at 10 and
  // gets the same 284 points it was measured for.
  const double boxWidth = width - 81;
  _userContentLabel->setFrame({10, 10, width - kTextInset, _textHeight});
  // The buttons keep their fitted sizes and are placed from the right, so a longer count grows to
  // the left and pushes the reply count along.
  const ui::Size praiseSize = _praiseBtn->frame().size;
  const ui::Rect praise{_userContentLabel->frame().maxX() - 5 - praiseSize.width, _userContentLabel->frame().maxY() + 7,
                        praiseSize.width, praiseSize.height};
  _praiseBtn->setFrame(praise);
  const ui::Size countSize = _commentNumBtn->frame().size;
  _commentNumBtn->setFrame({praise.x() - 20 - countSize.width, praise.midY() - countSize.height / 2, countSize.width,
                            countSize.height});
  // The box comes last because its height follows from the bottom of the praise button.
  _commentView->setFrame({mark.x(), time.maxY() + 6, boxWidth, praise.maxY() + 10});
}

void CommentView::deleteOrInformCommentButtonClicked() {
  // The delegate is held weakly; once it is gone, the tap does nothing.
  auto delegate = _delegate.lock();
  if (!delegate) return;
  delegate->commentViewWithDeleteOrReportBtnWithType(
      _user.deleteOrReportButton->tag(), foundation::stringValue(_user.deleteOrReportButton->userInfo(), "commentid"));
}

// The checks run in the order connection, login, kind of book, request under way, and each one
// ends the tap. An offline guest therefore sees the offline message and not the login screen.
void CommentView::praiseBtnClick() {
  auto page = UIViewViewController::getVC(*this);
  if (net::Reachability::shared()->status() == net::Reachability::NotReachable) {
    if (page) UIViewControllerKP_helper::showMessage(*page, kCommentViewOfflineText);
    return;
  }
  if (foundation::intValue(Value(UserManager::userid())) < 1) {
    if (page && page->navigationController()) {
      page->navigationController()->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  // Other kinds have to be stopped here, because sendPraise treats whatever is not the comic kind
  // as a novel.
  if (_viewType != kComicViewType && _viewType != kNovelViewType) return;
  if (!_model || _praiseInFlight) return;
  // The button's selected state decides the direction: unselected sends "1" to praise, selected
  // sends "0" to take it back.
  if (!_praiseBtn->isSelected()) {
    sendPraise("1", true);
  } else if (foundation::integerValue(Value(_model->support)) >= 1) {
    sendPraise("0", false);
  } else {
    // With a count below 1 there is nothing to subtract, so no request is sent and the button is
    // just cleared.
    _praiseBtn->setSelected(false);
    showPraiseCount("0");
    if (_viewType == kComicViewType) _model->is_praise = "0";
  }
}

// A second tap while a praise is under way is ignored, so the count moves
// once per answered request.
void CommentView::sendPraise(const std::string& type, bool praised) {
  // Set before the request and cleared first thing in both callbacks, ahead of the check of the
  // code, so a refused or failed praise can be tried again.
  _praiseInFlight = true;
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto success = [weakSelf, praised](Value& reply) {
    auto self = std::static_pointer_cast<CommentView>(weakSelf.lock());
    if (!self) return;
    self->_praiseInFlight = false;
    const Value* code = foundation::find(reply, "code");
    // Only a numeric code of 0 counts as done. A missing code or one sent as text leaves the
    // button and the record as they were.
    if (!code || !code->is_number() || foundation::integerValue(*code) != 0 || !self->_model) return;
    // The new count is worked out from the record and not read from the reply: "4" becomes "5" on
    // praising and "3" on taking it back.
    const std::int64_t support = foundation::integerValue(Value(self->_model->support)) + (praised ? 1 : -1);
    self->_praiseBtn->setSelected(praised);
    self->_model->support = std::to_string(support);
    self->showPraiseCount(self->_model->support);
    if (self->_viewType == kComicViewType) self->_model->is_praise = praised ? "1" : "0";
  };
  auto failure = [weakSelf](const net::NetError&) {
    if (auto self = std::static_pointer_cast<CommentView>(weakSelf.lock())) self->_praiseInFlight = false;
  };
  if (_viewType == kComicViewType) {
    MHXfrNetworkAPI::postGive_comment_praiseByUserid(Value(UserManager::userid()), Value(_model->ID), Value(type),
                                                     Value("0"), Value("0"), success, failure, false);
  } else {
    NVXfrNetworkAPI::postGive_comment_praiseByUserid(Value(UserManager::userid()), Value(_model->ID), Value(type),
                                                     Value("0"), Value("0"), success, failure, false);
  }
}

void CommentView::showPraiseCount(const std::string& count) {
  // More digits need a wider button, so it is fitted again before the layout places it from the
  // right edge.
  _praiseBtn->setTitle(count);
  _praiseBtn->sizeToFit();
  setNeedsLayout();
}
