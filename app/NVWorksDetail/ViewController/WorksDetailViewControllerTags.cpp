// The tags of the older work page: the tag area under the separator, tag
// praise and the owner's delete mode, the input bar and its keyboard moves.
#include "app/NVWorksDetail/ViewController/WorksDetailViewController.h"

#include <algorithm>

#include "app/General/Categorys/NSStringEmoji.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/View/MarkButton.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

constexpr double kTagHeight = 27.5;
constexpr double kBarHeight = 44;
constexpr double kBarMoveSeconds = 0.25;
// Counted in UTF-16 units, as both checks of the input use utf16Length. A Chinese character of the
// basic plane is one unit, a character outside it two.
constexpr std::size_t kMostTagCharacters = 5;
constexpr const char* kOpenBracket = "（";

// Counts are stored as text, so they are turned into a number before being compared or raised by
// one.
long countOf(const std::string& text) { return static_cast<long>(foundation::integerValue(Value(text))); }

}  // namespace

std::shared_ptr<MarkButton> WorksDetailViewController::markButtonWithTag(int tag) const {
  // Before the first createMarkView there is no tag area, so callers such as keyboardHide get
  // nullptr and must test for it.
  if (!_bigMarkView) return nullptr;
  // The cast also yields nullptr when the view found is not a MarkButton, such as a badge.
  return std::dynamic_pointer_cast<MarkButton>(_bigMarkView->viewWithTag(tag));
}

std::string WorksDetailViewController::tagTitle(std::size_t index, int buttonTag) const {
  // The index must lie inside _tagCountArr; nothing is checked here, and createMarkView calls this
  // only for slots below the tag count.
  const long count = countOf(_tagCountArr[index]);
  if (_isAddPriseSeccuss && _addPraiseTag == buttonTag) {
    const auto bracket = _addPraiseTitle.find(kOpenBracket);
    // The saved title may already end in a count, which has to go before the new one is added.
    // With a stored count of 2, "  风景（2）" is cut at the bracket and becomes "   风景（3）". With a
    // count of 0 the saved title has no bracket, is used whole, and gets （1）.
    const std::string name = count < 1 || bracket == std::string::npos ? _addPraiseTitle : _addPraiseTitle.substr(0, bracket);
    return " " + name + kOpenBracket + std::to_string(count + 1) + "）";
  }
  if (count >= 1) return "  " + _tagArr[index] + kOpenBracket + _tagCountArr[index] + "）";
  // Without a praise the title carries no bracket, and createMarkView uses that to choose plain
  // black text over colourTitle.
  return "  " + _tagArr[index] + " ";
}

// Black up to the first "（", the count in "908240" from there.
void WorksDetailViewController::colourTitle(MarkButton& button, const std::string& title) {
  graphics::AttributedString text(title);
  text.setFont(text.fullRange(), graphics::Font::systemFont(14));
  text.setForegroundColor(text.fullRange(), graphics::Color::black());
  const auto bracket = title.find(kOpenBracket);
  if (bracket != std::string::npos) {
    // find gives a byte offset, while the attributed text is addressed in UTF-16 units. In UTF-8
    // the bracket of "  风景（3）" is at byte 8 but at unit 4; of 7 units in all, the last 3 are
    // coloured. Passing the byte offset would put the range beyond the text.
    const std::size_t location = foundation::text::utf16Length(std::string_view(title).substr(0, bracket));
    text.setForegroundColor({location, text.length() - location}, UIColorUtilitys::changeColorToRGB("908240"));
  }
  button.setAttributedTitle(text);
}

// Rebuilds the whole tag area from the lists, so it may be called again after each change.
// _bigScrollView, _lineView and _workDataModel must exist by then, as they are used without a
// test. The new buttons start outside delete mode with their badges hidden.
void WorksDetailViewController::createMarkView() {
  const double W = ui::Screen::mainScreen().bounds().width();
  const double H = ui::Screen::mainScreen().bounds().height();
  // A third of the width left after 44 points of gaps: on a 375 point screen about 110.3. It is
  // only a starting width for tags, which are then fitted to their titles; the two grey buttons
  // take half of it.
  const double B = (W - 44) / 3;
  if (_bigMarkView) _bigMarkView->removeFromSuperview();
  if (_markButton) _markButton->removeFromSuperview();
  _markButton = nullptr;
  _bigMarkView = ui::View::create();
  _bigMarkView->setAccessibilityIdentifier("worksTagArea");
  _bigScrollView->addSubview(_bigMarkView);
  const std::size_t n = _tagArr.size();
  const bool mine = foundation::integerValue(Value(_workDataModel->mine)) == 1;
  // Starts as an empty rectangle at the origin, so the first button lands at x 10, y 0 by the same
  // formula as the later ones.
  ui::Rect previous{};
  double bottom = 0;
  // Slots 0 to n - 1 are tags, slot n is the add button and slot n + 1 the delete-mode button. A
  // slot that is not shown still uses up its number: with 8 tags there is no button 1008, yet the
  // delete-mode button remains 1009, as markButtonClick expects.
  for (std::size_t i = 0; i <= n + 1; ++i) {
    const bool tagButton = i < n;
    const bool addButton = i == n && n <= kMostTagsWithAddButton;
    const bool deleteModeButton = i == n + 1 && n >= 1 && mine;
    if (!tagButton && !addButton && !deleteModeButton) continue;
    auto button = MarkButton::create();
    button->setClipsToBounds(true);
    button->layer()->setCornerRadius(3);
    const int tag = static_cast<int>(kTagButtonBase + i);
    button->setTag(tag);
    if (tagButton) {
      button->setAccessibilityIdentifier("worksTag" + std::to_string(i));
      button->setFrame({previous.maxX() + 10, previous.minY(), B, kTagHeight});
      button->layer()->setCornerRadius(kTagHeight / 2);
      button->titleLabel()->setFont(graphics::Font::systemFont(14));
      const std::string title = tagTitle(i, tag);
      if (title.find(kOpenBracket) != std::string::npos) {
        colourTitle(*button, title);
      } else {
        button->setTitle(title);
        button->setTitleColor(graphics::Color::black());
      }
      button->setBackgroundColor(graphics::Color::rgb255(251, 217, 32));
      // The fitted width is known only now, so the test for the right edge has to come after this
      // call.
      button->sizeToFit();
      if (button->frame().maxX() > W) {
        // A button that would cross the right edge starts a new row at x 10, 5 points below the
        // previous one. After a button ending at y 27.5 the new row begins at 32.5.
        button->setFrame({10, previous.maxY() + 5, button->frame().width(), button->frame().height()});
      }
    } else if (addButton) {
      button->setAccessibilityIdentifier("worksTagAddButton");
      button->setFrame({previous.maxX() + 10, previous.minY(), B / 2, kTagHeight});
      if (button->frame().maxX() > W) button->setFrame({10, previous.maxY() + 5, B / 2, kTagHeight});
      button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("c7c7c7"));
      button->setImage(graphics::Image::named("workAdd_03"));
      button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
    } else {
      // Follows the last button shown on its row, even past the edge.
      button->setAccessibilityIdentifier("worksTagDeleteModeButton");
      button->setFrame({previous.maxX() + 10, previous.minY(), B / 2, kTagHeight});
      button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("c7c7c7"));
      button->setImage(graphics::Image::named("workDelete_07"));
      button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
    }
    // The handler is handed to the button itself, so it captures a weak pointer; a shared one
    // would let the button keep itself alive.
    std::weak_ptr<MarkButton> weakButton = button;
    button->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this, weakButton](ui::Control&) {
                        if (auto tapped = weakButton.lock()) markButtonClick(*tapped);
                      }));
    _bigMarkView->addSubview(button);
    // The badge is centred near the button's upper left corner, reaching 6 points outside it. It
    // is a sibling in the tag area, not a child, because the button clips its contents.
    auto badge = ui::ImageView::create({button->frame().minX() - 6, button->frame().minY() - 6, 17, 17});
    badge->setTag(static_cast<int>(kTagBadgeBase + i));
    badge->setImage(graphics::Image::named("delete_07"));
    badge->setHidden(true);
    // Lets a tap on the visible badge through to the button, whose handler does the deleting.
    badge->setUserInteractionEnabled(false);
    _bigMarkView->addSubview(badge);
    // Only shown buttons get here, so a skipped slot leaves no gap in the row.
    previous = button->frame();
    bottom = previous.maxY();
    _markButton = button;
  }
  _bigMarkView->setFrame({0, _lineView->frame().maxY() + 10, W, bottom});
  const double areaBottom = _bigMarkView->frame().maxY();
  // The page shows H - 64 points. On a 667 point screen, tags ending at 650 pass the limit of 603,
  // and the content becomes 700 high, with 50 points of room below them.
  if (areaBottom > H - 64) {
    _bigScrollView->setContentSize({W, areaBottom + 50});
    return;
  }
  if (_bottomGaryView) _bottomGaryView->removeFromSuperview();
  // Short pages are filled instead. With a scroll view 603 high and tags ending at 400, the filler
  // runs from 410 to 613, so the content is 10 points taller than the view and can still scroll.
  _bottomGaryView = ui::View::create({0, areaBottom + 10, W, _bigScrollView->frame().height() - areaBottom});
  _bottomGaryView->setBackgroundColor(graphics::Color::white(246.0 / 255));
  _bigScrollView->addSubview(_bottomGaryView);
  _bigScrollView->setContentSize({W, _bottomGaryView->frame().maxY()});
}

// Decodes the slot from the view tag and the current number of tags, which is right only while the
// buttons on screen were built from the lists as they are now.
void WorksDetailViewController::markButtonClick(MarkButton& button) {
  const int n = static_cast<int>(_tagArr.size());
  const int tag = button.tag();
  if (tag == n + kTagButtonBase) {
    // The one-tag-per-user test applies only if the work has tags; with an empty list the add
    // button goes on to the login test.
    if (n >= 1 && (_isClickedMarkBtn || foundation::integerValue(Value(_workDataModel->taged)) == 1)) {
      toast("你已打过标签");
    } else if (_userid == "0") {
      goToLogoinViewVC();
    } else {
      showBottomView();
    }
    return;
  }
  if (tag == n + kTagButtonBase + 1) {
    // Stays disabled until keyboardHide enables it again or the area is rebuilt, so delete mode is
    // left by tapping elsewhere, not by a second tap here.
    button.setEnabled(false);
    button.setButtonSelect(true);
    showOrHideMarkDeleteViewByIsSelect(true);
    return;
  }
  // Outside delete mode this flag is false and the tap means praise;
  // showOrHideMarkDeleteViewByIsSelect switches it for all tags at once.
  if (button.buttonSelect()) {
    deleteMarkByTagid(static_cast<std::size_t>(tag - kTagButtonBase));
    return;
  }
  addPraiseForMarkTagid(button);
}

// Sets the flag that markButtonClick reads and the matching badge together, so what the user sees
// agrees with what a tap does. The add and delete-mode buttons lie beyond the loop, and their
// badges stay hidden.
void WorksDetailViewController::showOrHideMarkDeleteViewByIsSelect(bool select) {
  for (std::size_t i = 0; i < _tagArr.size(); ++i) {
    if (auto tagButton = markButtonWithTag(static_cast<int>(kTagButtonBase + i))) tagButton->setButtonSelect(select);
    // Unlike markButtonWithTag this does not test _bigMarkView, so the tag area must have been
    // created before the call.
    if (auto badge = _bigMarkView->viewWithTag(static_cast<int>(kTagBadgeBase + i))) badge->setHidden(!select);
  }
}

void WorksDetailViewController::addPraiseForMarkTagid(MarkButton& button) {
  if (_userid == "0") {
    goToLogoinViewVC();
    return;
  }
  const auto index = static_cast<std::size_t>(button.tag() - kTagButtonBase);
  if (index >= _tagidArr.size()) return;
  // Copied before the request because the list may change until the reply arrives; the same holds
  // for the button's tag and title, and the button itself may be gone by then.
  const std::string tagID = _tagidArr[index];
  if (tagID == _addPriseForMarkID) {
    toast(kPraisedText);
    return;
  }
  const int buttonTag = button.tag();
  const std::string title = button.titleText();
  MHXfrNetworkAPI::addWorkTagPraiseByUserid(
      Value(_userid), Value(_works_id), Value(tagID), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWork", "add_plaza_work_tag_praise"),
      foundation::guard(weak_from_this(),
                        [this, buttonTag, title, tagID](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          // The praise fields have to be filled before createMarkView, since
                          // tagTitle reads them while the buttons are built.
                          _isAddPriseSeccuss = true;
                          _addPraiseTag = buttonTag;
                          toast("点赞成功");
                          _addPriseForMarkID = tagID;
                          _addPraiseTitle = title;
                          createMarkView();
                        }),
      [](const net::NetError&) {}, false);
}

void WorksDetailViewController::deleteMarkByTagid(std::size_t index) {
  if (index >= _tagidArr.size()) return;
  // The id, not the position, identifies the tag to the server and again in the reply.
  const std::string tagID = _tagidArr[index];
  MHXfrNetworkAPI::deleteWorksTagInfoByUserid(
      Value(_userid), Value(tagID), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "del_plaza_works_tag_info"),
      foundation::guard(weak_from_this(),
                        [this, tagID](Value& reply) {
                          // A refused deletion leaves the lists and delete mode unchanged.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // By its id: the lists may have changed meanwhile.
                          const auto found = std::find(_tagidArr.begin(), _tagidArr.end(), tagID);
                          if (found == _tagidArr.end()) return;
                          // Taken as an offset before anything is erased: erasing from _tagidArr
                          // invalidates the iterator, but the offset still serves for
                          // _tagCountArr.
                          const auto at = found - _tagidArr.begin();
                          _tagArr.erase(_tagArr.begin() + at);
                          _tagidArr.erase(found);
                          _tagCountArr.erase(_tagCountArr.begin() + at);
                          showOrHideMarkDeleteViewByIsSelect(false);
                          createMarkView();
                        }),
      [](const net::NetError&) {}, true);
}

// --- The input bar ---

bool WorksDetailViewController::shouldChangeCharactersInRange(ui::TextField& textField, foundation::text::Range,
                                                               const std::string& string) {
  const std::size_t current = foundation::text::utf16Length(textField.text());
  const std::size_t added = foundation::text::utf16Length(string);
  // Deletions always pass because they add nothing. From four units on, the sum is limited: 4 + 1
  // is accepted, 4 + 2 refused. Below four units any insertion passes, which lets longer input be
  // composed, and sendMarkButtonClick tests the full length again.
  return current < 4 || added == 0 || current + added <= kMostTagCharacters;
}

// Runs the local checks from cheap to costly and sends the tag only when all pass. After a refusal
// or a failed request the text stays in the field, so the user can correct it or send it again.
void WorksDetailViewController::sendMarkButtonClick() {
  if (_inputTextFiled->isFirstResponder()) _inputTextFiled->resignFirstResponder();
  // With the keyboard dismissed, the bar goes back to its resting place and remains visible until
  // the server has accepted the tag.
  showBottomView();
  const std::string text = _inputTextFiled->text();
  if (NSStringEmoji::stringContainsEmoji(text)) {
    toast("不能包含表情~");
    return;
  }
  if (foundation::text::utf16Length(text) > kMostTagCharacters) {
    toast("不能超过五个字~");
    return;
  }
  // An empty tag says nothing: refused before asking the server.
  if (isBlankString(text)) {
    toast("标签不能为空~");
    return;
  }
  const auto user = UserManager::sharedManager().userModel();
  // A tag can be sent only by a user with a phone number; without one the binding screen is
  // opened, if available, and nothing is sent.
  if (!user || isBlankString(user->mobile())) {
    auto bind = AppScreens::shared().bindPhone();
    if (auto navigation = navigationController(); navigation && bind) navigation->pushViewController(bind, true);
    return;
  }
  MHXfrNetworkAPI::getWorksTagByUserid(
      Value(_userid), Value(_works_id), Value(text), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "add_plaza_works_tag"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          _isClickedMarkBtn = true;
                          _inputTextFiled->setText("");
                          changeScrollView();
                          hideBottomView();
                          // The field was released before the request, but the user may have
                          // tapped into it again while waiting.
                          if (_inputTextFiled->isFirstResponder()) _inputTextFiled->resignFirstResponder();
                          const Value& data = foundation::dictValue(reply, "data");
                          // The name and id come from the reply, not from the typed text; the id
                          // is what later praise and delete requests need.
                          _tagArr.push_back(foundation::stringValue(data, "tag_name"));
                          _tagidArr.push_back(foundation::stringValue(data, "tag_id"));
                          // A new tag starts without praise, so its title shows no count. All
                          // three lists grow before the rebuild, which reads _tagCountArr at the
                          // same index.
                          _tagCountArr.push_back("0");
                          createMarkView();
                        }),
      [](const net::NetError&) {}, false);
}

void WorksDetailViewController::moveBottomView(double top) {
  if (!_bottomView) return;
  const double W = ui::Screen::mainScreen().bounds().width();
  // The animation captures its own shared pointer to the bar and does not depend on this object
  // still being alive.
  auto bar = _bottomView;
  ui::View::animate(kBarMoveSeconds, [bar, top, W] { bar->setFrame({0, top, W, kBarHeight}); });
}

void WorksDetailViewController::keyboardWillShow(double keyboardHeight) {
  if (!_bottomView || !_bigMarkView) return;
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // Places the bar's lower edge on the keyboard. With a 667 point screen and a 258 point keyboard
  // the top is 301, and 301 + 44 + 258 gives 603, the page height without the upper 64 points.
  const double top = screen.height - kBarHeight - keyboardHeight - 64;
  moveBottomView(top);
  // The page moves only if the bar would cover tags. In the same example, tags ending below 301
  // shift it up by 129, half the keyboard height; changeScrollView undoes this.
  if (top < _bigMarkView->frame().maxY()) {
    auto page = _bigScrollView;
    ui::View::animate(kBarMoveSeconds, [page, keyboardHeight, screen] {
      page->setFrame({0, -keyboardHeight / 2, screen.width, screen.height - 64});
    });
  }
}

// 108 is the bar's 44 plus the 64 points not belonging to the page: on a 667 point screen the bar
// spans 559 to 603 and ends level with the page.
void WorksDetailViewController::showBottomView() { moveBottomView(ui::Screen::mainScreen().bounds().height() - 108); }

// On a 667 point screen the top becomes 623, which is 20 points below the page's lower edge at
// 603.
void WorksDetailViewController::hideBottomView() { moveBottomView(ui::Screen::mainScreen().bounds().height() - kBarHeight); }

void WorksDetailViewController::changeScrollView() {
  if (!_bigScrollView) return;
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto page = _bigScrollView;
  ui::View::animate(kBarMoveSeconds, [page, screen] { page->setFrame({0, 0, screen.width, screen.height - 64}); });
}

// Returns the page to its normal state: it ends delete mode, dismisses the keyboard, hides the bar
// and moves the page back. Each part tolerates views not yet created, so it may run at any time.
void WorksDetailViewController::keyboardHide() {
  changeScrollView();
  // The button exists only on the owner's work with at least one tag. Its view tag is computed
  // from the current list size, just as createMarkView assigned it.
  if (auto deleteMode = markButtonWithTag(static_cast<int>(_tagArr.size()) + kTagButtonBase + 1)) {
    deleteMode->setEnabled(true);
    deleteMode->setButtonSelect(false);
    deleteMode->setBackgroundColor(UIColorUtilitys::changeColorToRGB("c7c7c7"));
  }
  if (_bigMarkView) showOrHideMarkDeleteViewByIsSelect(false);
  if (_inputTextFiled && _inputTextFiled->isFirstResponder()) _inputTextFiled->resignFirstResponder();
  hideBottomView();
}
