// The post page's bottom bar: the comment field with the comment count,
// "发送" while typing, and the praise button with its badge.
#include <algorithm>
#include <cstdlib>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleHome/PostCommentInputBar.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using foundation::Value;

// Below 100 the text comes back unchanged, so "99" stays "99"; from 100 on praiseBadgeText
// supplies the short form. Text that isn't a number parses to 0 and is also returned as it came.
std::string PlazaPostsDetailTVC::convertPraiseNumFormetWithString(const std::string& text) {
  const long long n = std::atoll(text.c_str());
  if (n >= 100) return PostDetailText::praiseBadgeText(n);
  return text;
}

// Builds the bar and its subviews together, which is why the other methods test only _toolView
// before touching the praise button.
void PlazaPostsDetailTVC::bottomToolForComment() {
  const double W = ui::Screen::mainScreen().bounds().width();
  _toolView = PostCommentInputBar::create(W);
  auto field = _toolView->commentTF();
  _toolView->placeLabel()->setFrame({24, 0, 100, 30});
  // The centre keeps its own x and takes the field's y, so only the vertical position moves. The
  // count label below is aligned the same way.
  _toolView->placeLabel()->setCenter({_toolView->placeLabel()->center().x, field->center().y});

  // The right edge lies at W - 80. With W = 375 the label spans 155 to 295 and the praise button
  // starts at 322, leaving a gap of 27.
  _existCommentLabel = ui::Label::create({W - 80 - 140, 0, 140, 30});
  _existCommentLabel->setAccessibilityIdentifier("postCommentCount");
  _existCommentLabel->setTextAlignment(graphics::TextAlignment::right);
  _existCommentLabel->setFont(graphics::Font::systemFont(11));
  _existCommentLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  _existCommentLabel->setText("还没有人评论过哦");
  _existCommentLabel->setCenter({_existCommentLabel->center().x, field->center().y});
  // Touches on the count pass by the label to what lies beneath it.
  _existCommentLabel->setUserInteractionEnabled(false);
  _toolView->addSubview(_existCommentLabel);

  // Subtracting 17.5, half the height, centres the button on the field; the same value as corner
  // radius makes the 35-point square a circle.
  _praiseButton = ui::Button::create({W - 18 - 35, field->center().y - 17.5, 35, 35});
  _praiseButton->setAccessibilityIdentifier("postPraiseButton");
  _praiseButton->layer()->setCornerRadius(17.5);
  _praiseButton->setImage(graphics::Image::named("plazaDetailPraise"));
  _praiseButton->setImage(graphics::Image::named("plazaDetailPraised"), ui::ControlState::selected);
  _praiseButton->setImage(graphics::Image::named("plazaDetailPraised"), ui::ControlState::highlighted);
  _praiseButton->setAdjustsImageWhenHighlighted(false);
  _praiseButton->addTarget(ui::ControlEvents::touchUpInside,
                           foundation::guard(weak_from_this(), [this](ui::Control&) { praise(); }));
  _toolView->addSubview(_praiseButton);
  // The badge starts at the button's middle, 17.5, and ends at 42.5, so it sticks out 7.5 to the
  // right and 4 above. Clipping the button to its bounds would cut it off; the label clips only
  // itself, to round its own background.
  _praiseCountLabel = ui::Label::create({35 / 2.0, -4, 25, 13});
  _praiseCountLabel->setAccessibilityIdentifier("postPraiseCount");
  _praiseCountLabel->layer()->setCornerRadius(6.5);
  _praiseCountLabel->setClipsToBounds(true);
  _praiseCountLabel->setTextAlignment(graphics::TextAlignment::center);
  _praiseCountLabel->setFont(graphics::Font::systemFont(9));
  _praiseCountLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffffff"));
  _praiseCountLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("aaaaaa"));
  _praiseButton->addSubview(_praiseCountLabel);

  _toolView->sendButton()->setHidden(true);
  // Editing swaps the praise button for the send button at once, while the placeholder and the
  // count disappear only when there is text. A sent comment brings both back in
  // applyWrittenComment.
  _toolView->onEditing = foundation::guard(weak_from_this(), [this] {
    showPraiseButton(false);
    if (!_toolView->commentTF()->text().empty()) {
      _toolView->placeLabel()->setHidden(true);
      _existCommentLabel->setHidden(true);
    }
  });
  _toolView->onSend = foundation::guard(weak_from_this(), [this] { sendComment(); });
}

// Exactly one of the two buttons is visible. The early return covers calls made before
// bottomToolForComment has built the bar.
void PlazaPostsDetailTVC::showPraiseButton(bool shows) {
  if (!_toolView) return;
  _praiseButton->setHidden(!shows);
  _toolView->sendButton()->setHidden(shows);
}

// Typed text stays in the field; only the keyboard goes and the praise button returns. Dragging
// the list ends up here too.
void PlazaPostsDetailTVC::dismissKeyboard() {
  if (_toolView && _toolView->commentTF()->isFirstResponder()) _toolView->commentTF()->resignFirstResponder();
  showPraiseButton(true);
}

void PlazaPostsDetailTVC::scrollViewWillBeginDragging(ui::ScrollView&) { dismissKeyboard(); }

// Needs a userid above 0 and text that isn't blank. The text is copied once, so the row added
// later shows what was sent even if the field has changed meanwhile.
void PlazaPostsDetailTVC::sendComment() {
  if (std::atoll(UserManager::userid().c_str()) <= 0) {
    pushLogin();
    return;
  }
  const std::string text = _toolView->commentTF()->text();
  if (PostDetailText::isBlankString(text)) {
    view()->endEditing(true);
    toast("评论内容不能为空");
    showPraiseButton(true);
    return;
  }
  MHXfrNetworkAPI::plazaWriteCommentByUseridWorksId(
      Value(UserManager::userid()), Value(_worksID), Value(text), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this, text](Value& reply) { applyWrittenComment(reply, text); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          // The field isn't cleared on failure, so the same comment can be sent
                          // again.
                          view()->endEditing(true);
                          toast(error.description());
                          showPraiseButton(true);
                        }),
      true);
}

// On a refusal the typed text stays for another try. On success the new row is appended locally,
// without waiting for a comment page to bring it.
void PlazaPostsDetailTVC::applyWrittenComment(const Value& reply, const std::string& text) {
  view()->endEditing(true);
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    showPraiseButton(true);
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  toast(foundation::integerValue(data, "ticket") >= 1 ? "评论成功,Zibb票+1" : "评论成功");
  requestPostDetailData();
  auto model = PlazaPostsDetailCommentModel::sentWithData(data, text);
  // Must run before the push_back, since it counts the rows already there: with 5 rows the new one
  // gets floor "7", with none "2".
  model->floor_id = std::to_string(_dataArr.size() + 2);
  // Remembered so that applyCommentPage can take this local row out again before it adds the
  // server's rows.
  _myCommentModel = model;
  _dataArr.push_back(model);
  _tableView->reloadData();
  _toolView->commentTF()->setText("");
  _toolView->placeLabel()->setHidden(false);
  _existCommentLabel->setHidden(false);
  showPraiseButton(true);
}

void PlazaPostsDetailTVC::praise() {
  if (std::atoll(UserManager::userid().c_str()) <= 0) {
    pushLogin();
    return;
  }
  MHXfrNetworkAPI::plazaPraiseByUserid(Value(UserManager::userid()), Value(_worksID), Value("0"), Value("0"), "",
                                       foundation::guard(weak_from_this(), [this](Value& reply) { applyPraise(reply); }),
                                       [](const net::NetError&) {}, false);
}

// The reply's status decides, not the button's present state: "1" adds one, another value
// subtracts one, and the count stops at 0. The sum uses _praiseCount because the badge text may be
// shortened from 100 on.
void PlazaPostsDetailTVC::applyPraise(const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return;
  // The count stays a number; the badge only shows it.
  const bool praised = foundation::stringValue(foundation::dictValue(reply, "data"), "status") == "1";
  _praiseCount = std::max(0LL, _praiseCount + (praised ? 1 : -1));
  setPraised(praised);
  _praiseCountLabel->setText(convertPraiseNumFormetWithString(std::to_string(_praiseCount)));
}

void PlazaPostsDetailTVC::setPraised(bool praised) {
  _praiseButton->setSelected(praised);
  _praiseCountLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB(praised ? "ffc107" : "aaaaaa"));
}
