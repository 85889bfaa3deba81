/*
 * Shows the feedback form and submits the suggestion typed into it. The views are built once in
 * viewDidLoad; after that, button handlers and text delegates drive the form. Submitting runs a
 * chain of local checks, each ending in a message, before OpinionRequests is called, and a
 * successful reply resets the form. A separate request sets the red point on the list button, so
 * the views must exist before it is sent.
 */
#include "app/My/Opinion/OpinionBackViewController.h"

#include <regex>
#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Opinion/OpinionListViewController.h"
#include "app/My/Opinion/OpinionRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

const graphics::Color kOpinionFormChosen = graphics::Color::rgb255(170, 170, 170);
const graphics::Color kOpinionFormUnchosen = graphics::Color::rgb255(234, 234, 234);
const char* const kOpinionFormKindTitles[] = {"QQ号码", "手机号码", "邮箱地址"};
// Added to a button's index to make its tag: index 2 gets tag 102, and handleButtonAction accepts
// 100 to 102.
constexpr long kOpinionFormFirstKindTag = 100;

// Text of nothing but spaces and tabs gives an empty string, and this early return also ensures
// that the second search finds a character. For a leading space, "a b" and a tab, first is 1 and
// last is 3, so three characters are kept. Line breaks are not trimmed.
std::string opinionFormTrimmedSpacesAndTabs(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// regex_match has to cover the whole text, so a pattern without ^ and $ still rejects extra
// characters around a match.
bool opinionFormMatches(const std::string& text, const char* pattern) {
  return std::regex_match(text, std::regex(pattern, std::regex::ECMAScript));
}

}  // namespace

std::shared_ptr<OpinionBackViewController> OpinionBackViewController::create() {
  return std::shared_ptr<OpinionBackViewController>(new OpinionBackViewController());
}

void OpinionBackViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("意见反馈");
  // Must come before the request below, whose reply writes to _signView.
  buildViews();
  getDataWithNewMessageSign();
}

void OpinionBackViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Asks again on each appearance, so the red point is brought up to date when the user comes back
  // from the list.
  getDataWithNewMessageSign();
}

void OpinionBackViewController::buildViews() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto listButton = ui::Button::create(ui::Rect{0, 0, 70, 30});
  listButton->setBackgroundImage(graphics::Image::named("btn_list_bg"));
  listButton->setTitle(std::string("列表"));
  listButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  listButton->setTitleColor(graphics::Color::rgb255(112, 112, 112));
  listButton->setAccessibilityIdentifier("opinion.list");
  // The handler captures this without owning it and the guard gets a weak pointer, so the button
  // does not keep its own controller alive.
  listButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { opinionListBtnClick(); });
  // Centred on the button's top right corner: 65 + 5 is the button's width of 70, and -5 + 5 is
  // its top edge. Half of the point therefore lies outside the button.
  _signView = ui::ImageView::create(ui::Rect{65, -5, 10, 10});
  _signView->setImage(graphics::Image::named("red_point"));
  _signView->setHidden(true);
  _signView->setAccessibilityIdentifier("opinion.redPoint");
  listButton->addSubview(_signView);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(listButton));

  const auto root = view();
  auto self = std::static_pointer_cast<OpinionBackViewController>(sharedController());
  _opinionTextView = ui::TextView::create({20, 16, width - 40, 80});
  _opinionTextView->setBackgroundColor(graphics::Color::clear());
  _opinionTextView->layer()->setBorderWidth(1);
  _opinionTextView->layer()->setBorderColor(graphics::Color::white(0.5));
  _opinionTextView->setFont(graphics::Font::systemFont(14));
  _opinionTextView->setTextColor(graphics::Color::black());
  _opinionTextView->setReturnKeyType(ui::ReturnKeyType::done);
  _opinionTextView->setAccessibilityIdentifier("opinion.text");
  _opinionTextView->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
  // A label inside the text view serves as its placeholder. It takes no touches, so a tap on it
  // goes to the text view, and textViewDidChange shows or hides it.
  _holderLabel = ui::Label::create({5, 0, width - 40, 30});
  _holderLabel->setText(kPlaceholder);
  _holderLabel->setTextColor(graphics::Color::white(0.5));
  _holderLabel->setFont(graphics::Font::systemFont(14));
  _holderLabel->setEnabled(false);
  _holderLabel->setUserInteractionEnabled(false);
  _opinionTextView->addSubview(_holderLabel);
  root->addSubview(_opinionTextView);

  // The 80 points are the two side margins and the two gaps, 20 each. On a width of 320 each
  // button is 80 wide, at x 20, 120 and 220, and the last one ends at 300.
  const double kindWidth = (width - 80) / 3;
  for (int index = 0; index < 3; ++index) {
    auto button = ui::Button::create(ui::Rect{20 + index * (kindWidth + 20), 110, kindWidth, 30});
    button->setTitle(std::string(kOpinionFormKindTitles[index]));
    button->titleLabel()->setFont(graphics::Font::systemFont(13));
    button->setTitleColor(graphics::Color::rgb255(120, 120, 120));
    button->setTitleColor(graphics::Color::whiteColor(), ui::ControlState::highlighted);
    // The first kind starts out as the chosen one; handleButtonAction repaints all three after a
    // tap.
    button->setBackgroundColor(index == 0 ? kOpinionFormChosen : kOpinionFormUnchosen);
    button->setTag(kOpinionFormFirstKindTag + index);
    button->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) { handleButtonAction(sender.tag()); });
    _kindButtons[index] = button;
    root->addSubview(button);
  }

  _textField = ui::TextField::create({20, 155, width - 40, 30});
  _textField->setBackgroundColor(graphics::Color::clear());
  _textField->layer()->setBorderWidth(1);
  _textField->layer()->setBorderColor(graphics::Color::white(0.5));
  _textField->setPlaceholder("请输入您的联系方式(选填)");
  _textField->setPlaceholderColor(graphics::Color::white(0.5));
  _textField->setFont(graphics::Font::systemFont(14));
  _textField->setReturnKeyType(ui::ReturnKeyType::done);
  _textField->setLeftView(ui::View::create({0, 0, 10, 30}));
  _textField->setLeftViewMode(ui::TextFieldViewMode::always);
  _textField->setAccessibilityIdentifier("opinion.contact");
  _textField->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  root->addSubview(_textField);

  auto submit = ui::Button::create(ui::Rect{80, 155 + 30 + 10, width - 160, 30});
  submit->setBackgroundColor(changeColorToRGB("ffc107"));
  submit->setTitle(std::string("提交反馈"));
  submit->setTitleColor(graphics::Color::black());
  submit->setAccessibilityIdentifier("opinion.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { handleSubmitButtonAction(); });
  root->addSubview(submit);
}

void OpinionBackViewController::showError(const net::NetError& error) {
  UIViewControllerKP_helper::showMessage(*this, error.description());
}

// A reply with a nonzero code leaves the red point as it was. Otherwise the point shows for a
// main_status of 1 and is hidden for other values.
void OpinionBackViewController::getDataWithNewMessageSign() {
  OpinionRequests::getReplies("0", "0", "0", foundation::guard(weak_from_this(), [this](Value& reply) {
    if (!MHXfrReply::isCodeZero(reply)) return;
    _signView->setHidden(foundation::intValue(foundation::dictValue(reply, "data"), "main_status") != 1);
  }), foundation::guard(weak_from_this(), [this](const net::NetError& error) { showError(error); }));
}

// The checks run from login to length, emptiness, blank text and network, and the first that fails
// shows its message and stops. The form keeps its text in each of these cases.
void OpinionBackViewController::handleSubmitButtonAction() {
  _textField->resignFirstResponder();
  _opinionTextView->resignFirstResponder();
  const std::string text = _opinionTextView->text();
  // The user id is read as a number, and a value below 1 counts as not logged in.
  if (foundation::integerValue(Value(UserManager::userid())) < 1) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kLoginFirstText);
    return;
  }
  // Counts UTF-16 units: 120 pass and 121 do not. A character outside the basic plane, such as
  // most emoji, counts as two.
  if (foundation::text::utf16Length(text) > kMaximumLength) {
    UIViewControllerKP_helper::showMessage(*this, "字数超过限制");
    return;
  }
  if (text.empty()) {
    UIViewControllerKP_helper::showMessage(*this, "请输入您的建议");
    return;
  }
  if (opinionFormTrimmedSpacesAndTabs(text).empty()) {
    UIViewControllerKP_helper::showMessage(*this, "不能全部输入空格");
    return;
  }
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // The target "0" stands where the conversation screen passes the id of an existing suggestion.
  // The fields are emptied only after a zero code, so a failed submission can be sent again
  // without retyping.
  OpinionRequests::write(text, "0", foundation::guard(weak_from_this(), [this](Value& reply) {
    if (!MHXfrReply::isCodeZero(reply)) return;
    _opinionTextView->setText("");
    _textField->setText("");
    _holderLabel->setHidden(false);
    UIViewControllerKP_helper::showMessage(*this, kSentText);
  }), foundation::guard(weak_from_this(), [this](const net::NetError& error) { showError(error); }));
}

// Tags outside 100 to 102 are ignored. The keyboard is closed before its type is switched for the
// chosen kind.
void OpinionBackViewController::handleButtonAction(long tag) {
  if (tag < kOpinionFormFirstKindTag || tag > kOpinionFormFirstKindTag + 2) return;
  _textField->resignFirstResponder();
  for (int index = 0; index < 3; ++index) {
    _kindButtons[index]->setBackgroundColor(kOpinionFormFirstKindTag + index == tag ? kOpinionFormChosen : kOpinionFormUnchosen);
  }
  _textField->setKeyboardType(tag == kOpinionFormFirstKindTag + 2 ? ui::KeyboardType::numbersAndPunctuation
                                                       : ui::KeyboardType::numberPad);
}

void OpinionBackViewController::opinionListBtnClick() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  MyScreenPush::push(*this, OpinionListViewController::create());
}

// Ten units or fewer get the length message; longer text that fits no pattern gets the general
// one. A number passes with one of the three-digit prefixes and eight more digits, such as 138 and
// eight digits, or with 1705 or 1709 and seven more. An empty optional means the text passed.
std::optional<std::string> OpinionBackViewController::valiMobile(const std::string& text) {
  if (foundation::text::utf16Length(text) <= 10) return "手机号长度只能是11位";
  const char* const patterns[] = {
      R"(^((13[4-9])|(147)|(15[0-2,7-9])|(178)|(18[2-4,7-8]))\d{8}|(1705)\d{7}$)",
      R"(^((13[0-2])|(145)|(15[5-6])|(176)|(18[5,6]))\d{8}|(1709)\d{7}$)",
      R"(^((133)|(153)|(177)|(18[0,1,9]))\d{8}$)"};
  for (const char* pattern : patterns) {
    if (opinionFormMatches(text, pattern)) return std::nullopt;
  }
  return "请输入正确的电话号码";
}

// Accepts 5 to 11 digits, the first not 0: 10000 passes, while 1234 is too short and 01234 starts
// with 0.
std::optional<std::string> OpinionBackViewController::valiQQ(const std::string& text) {
  if (opinionFormMatches(text, R"(^[1-9](\d){4,10}$)")) return std::nullopt;
  return "请输入正确的QQ号码";
}

std::optional<std::string> OpinionBackViewController::valiMailAddress(const std::string& text) {
  if (opinionFormMatches(text, R"(\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)")) return std::nullopt;
  return "请输入正确的邮箱地址";
}

bool OpinionBackViewController::shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range,
                                                        const std::string& text) {
  // A lone line break is the return key, which closes the keyboard and is kept out of the text.
  // Pasted text with a line break among other characters is not equal to it and goes in.
  if (text == "\n") {
    textView.resignFirstResponder();
    return false;
  }
  return true;
}

void OpinionBackViewController::textViewDidChange(ui::TextView& textView) {
  _holderLabel->setHidden(!textView.text().empty());
}

bool OpinionBackViewController::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}
