/*
 * Shows and clears the failed state of a screen, a list, a section or a single value, and decides
 * when a waiting spinner is wanted. Nothing is stored here: a shown failure is found again in the
 * view tree by its tag or by the label its button points to. Server messages for sections and
 * lists' ends pass through wordsWithHint, which keeps the tap hint readable, and
 * sectionFailureView builds the button these share. Callers clear a failure with the matching
 * content call once data comes.
 */
#include "app/General/Views/ReplyStates.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StatusHUDWait.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace {

// The retry standing in a failed value's place, beside its label.
class ValueRetry : public ui::Button {
 public:
  static std::shared_ptr<ValueRetry> create(const std::shared_ptr<ui::View>& value) {
    std::shared_ptr<ValueRetry> retry(new ValueRetry());
    retry->_value = value;
    return retry;
  }
  // Compares by address. Once the label is gone the weak pointer yields null, which equals no
  // label's address.
  bool stands(const ui::View& value) const { return _value.lock().get() == &value; }

 private:
  ValueRetry() : ui::Button({}, ui::ButtonType::custom) {}
  std::weak_ptr<ui::View> _value;
};

// Searches the label's siblings, so the retry is found only while both share one parent.
std::shared_ptr<ValueRetry> valueRetryOf(const ui::Label& value) {
  auto parent = value.superview();
  if (!parent) return nullptr;
  for (const auto& sibling : parent->subviews()) {
    if (auto retry = std::dynamic_pointer_cast<ValueRetry>(sibling); retry && retry->stands(value)) return retry;
  }
  return nullptr;
}

// The pull-downs running in the view and inside it end.
void endPullDowns(ui::View& view) {
  if (auto list = dynamic_cast<ui::ScrollView*>(&view)) {
    // Only headers that are refreshing are ended; load-more footers are left to the callers.
    if (auto header = list->refreshHeader(); header && header->isRefreshing()) header->endRefreshing();
  }
  for (const auto& subview : view.subviews()) endPullDowns(*subview);
}

constexpr long kPartFailureTag = 9002;
constexpr long kListEndFailureTag = 9003;
constexpr double kListEndFailureHeight = 80;

// The view over the list's place, when one shows.
std::shared_ptr<ui::View> partFailureOf(const ui::ScrollView& list) {
  const auto superview = list.superview();
  if (!superview) return nullptr;
  for (const auto& subview : superview->subviews()) {
    // The tag marks the failure and the frame tells which list it stands for when several share a
    // superview. Clear the failure before moving the list, since a changed frame no longer
    // matches.
    if (subview->tag() == kPartFailureTag && subview->frame() == list.frame()) return subview;
  }
  return nullptr;
}

// Words that end with a pause need no comma before the hint.
bool endsWithPause(const std::string& words) {
  for (const char* pause : {"，", ",", "！", "!", "。", "：", "…"}) {
    if (words.ends_with(pause)) return true;
  }
  return false;
}

// Words that say themselves that a tap asks again ("请点击图片重新进行加载").
bool saysATapAsksAgain(const std::string& words) {
  const std::size_t tap = words.find("点击");
  if (tap == std::string::npos) return false;
  // Only the words from the first \"点击\" on count: \"请重新登录后点击\" does not pass, because \"重新\"
  // stands before the tap.
  const std::string after = words.substr(tap);
  return after.find("重新") != std::string::npos || after.find("重试") != std::string::npos;
}

}  // namespace

std::string ReplyStates::failureWords(const std::string& serverMessage) {
  return serverMessage.empty() ? std::string(kFailedText) : serverMessage;
}

// Returns the words as they are when they already ask for a tap and fit, else the words with the
// hint behind them, else the longest start that fits with \"…\" and the hint. The hint itself is
// never shortened.
std::string ReplyStates::wordsWithHint(const std::string& words, const std::string& hint, const graphics::Font& font,
                                       double width, std::size_t rows) {
  const auto fits = [&](const std::string& text) {
    // A row limit of 0 measures the full text. It fits when that is no taller than the text held
    // to the given rows, with 0.5 allowed for rounding.
    const double needed = graphics::TextMeasure::labelSize(text, font, width, 0).height;
    return needed <= graphics::TextMeasure::labelSize(text, font, width, rows).height + 0.5;
  };
  // A UTF-8 code point takes at most 4 bytes, so the size test turns away very long words cheaply
  // before anything is measured.
  if (words.size() <= kMostShownCharacters * 4 && saysATapAsksAgain(words) && fits(words)) return words;
  std::string body = words;
  // A hint already at the end is taken off first, so that it isn't doubled. Otherwise \"加载失败\"
  // gets a comma, while \"网络错误！\" already ends with a pause.
  if (body.ends_with(hint)) {
    body.erase(body.size() - hint.size());
  } else if (!body.empty() && !endsWithPause(body)) {
    body += "，";
  }
  // Words longer than ever show are cut before measuring.
  const std::string start = foundation::text::prefixComposedCharacters(body, kMostShownCharacters + 1);
  // The prefix above allows one character over the limit, so words of exactly that length still
  // count as whole with the added comma.
  const bool whole = start.size() == body.size();
  if (whole && fits(body + hint)) return body + hint;
  // The longest start of the words that fits before "…" and the hint.
  const std::string shown = whole ? body : foundation::text::prefixComposedCharacters(start, kMostShownCharacters);
  // Binary search where low is 0 or a length known to fit. If 5 of 8 characters fit, it tries 4
  // (fits), 6 (too long) and 5 (fits), and stops with low at 5.
  std::size_t low = 0;
  std::size_t high = foundation::text::composedCharacterCount(shown);
  while (low < high) {
    // Rounding up is needed: with low 4 and high 5, rounding down would try 4 again and never
    // finish.
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(foundation::text::prefixComposedCharacters(shown, middle) + "…" + hint)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // When not even one character fits, low is 0 and the result is \"…\" with the hint.
  return foundation::text::prefixComposedCharacters(shown, low) + "…" + hint;
}

bool ReplyStates::waitsUnderSpinner(bool hasContent, const ui::ScrollView* list) {
  if (hasContent) return false;
  if (!list) return true;
  const auto header = list->refreshHeader();
  const auto footer = list->refreshFooter();
  // A pull-down or load-more already shows its own progress, so a second spinner is not wanted.
  return !(header && header->isRefreshing()) && !(footer && footer->isRefreshing());
}

ReplyStates::Waiting ReplyStates::waitUnderSpinner(bool hasContent, const ui::ScrollView* list) {
  return waitsUnderSpinner(hasContent, list) ? std::make_shared<ui::StatusHUDWait>() : nullptr;
}

void ReplyStates::showFailure(ui::ViewController& screen, const std::string& serverMessage,
                              std::function<void()> retry) {
  // Running progress signs are stopped before the error picture goes up, so that none keeps
  // turning beside it.
  UIViewControllerKP_helper::hideHUD(screen);
  ui::StatusHUD::dismiss();
  endPullDowns(*screen.view());
  UIViewControllerKP_helper::createErrorImageView(screen, failureWords(serverMessage), std::move(retry));
}

void ReplyStates::showContent(ui::ViewController& screen) { UIViewControllerKP_helper::removeErrorImage(screen); }

bool ReplyStates::showsFailure(const ui::ViewController& screen) {
  return UIViewControllerKP_helper::showsErrorImage(screen);
}

void ReplyStates::showPageFailure(ui::ScrollView& list, const std::string& serverMessage) {
  endPullDowns(list);
  if (auto footer = list.refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

// With no rows the failure covers the screen and carries the retry. With rows they stay and a
// toast tells of the failure: a failed first page only ends the footer's refreshing, a later page
// puts the retry line on the footer. The retry function is used only in the case without rows.
void ReplyStates::showListFailure(ui::ViewController& screen, ui::ScrollView& list, bool hasRows, bool firstPage,
                                  const std::string& serverMessage, std::function<void()> retry) {
  if (auto header = list.refreshHeader()) header->endRefreshing();
  if (!hasRows) {
    if (auto footer = list.refreshFooter()) footer->endRefreshing();
    showFailure(screen, serverMessage, std::move(retry));
    return;
  }
  // A toast that leaves a hidden screen (a pager's page out of sight) hidden.
  UIViewControllerKP_helper::showMessage(screen, failureWords(serverMessage), 1);
  if (firstPage) {
    if (auto footer = list.refreshFooter()) footer->endRefreshing();
  } else {
    showPageFailure(list, serverMessage);
  }
}

// With rows this is the same as showListFailure. Without them the failure covers just the list's
// own frame, so the rest of the screen stays usable.
void ReplyStates::showPartListFailure(ui::ViewController& screen, ui::ScrollView& list, bool hasRows, bool firstPage,
                                      const std::string& serverMessage, std::function<void()> retry) {
  if (hasRows) {
    showListFailure(screen, list, true, firstPage, serverMessage, std::move(retry));
    return;
  }
  UIViewControllerKP_helper::hideHUD(screen);
  ui::StatusHUD::dismiss();
  if (auto header = list.refreshHeader()) header->endRefreshing();
  if (auto footer = list.refreshFooter()) footer->endRefreshing();
  const auto superview = list.superview();
  // Without a superview there is nowhere to put the failure; the spinners have been ended by then.
  if (!superview) return;
  // Takes down an earlier failure first, so that repeated ones don't pile up.
  showPartListContent(list);
  std::weak_ptr<ui::ScrollView> weakList = std::static_pointer_cast<ui::ScrollView>(list.sharedView());
  // The list's identifier names the button: \"comments\" gives \"sectionRetry.comments\", and a
  // list without one gives \"sectionRetry.list\".
  const std::string& listName = list.accessibilityIdentifier();
  auto failure = sectionFailureView(
      list.frame(), serverMessage,
      [weakList, retry = std::move(retry)] {
        // Cleared before the retry runs, because a retry that fails at once puts a new failure in
        // the same place, which a later clear would remove.
        if (auto shown = weakList.lock()) showPartListContent(*shown);
        if (retry) retry();
      },
      listName.empty() ? std::string("list") : listName);
  // It stands for the list: nothing of the empty list shows through.
  failure->setBackgroundColor(graphics::Color::whiteColor());
  failure->setOpaque(true);
  // partFailureOf finds the view by this tag, so without it the failure could not be cleared.
  failure->setTag(kPartFailureTag);
  superview->addSubview(failure);
}

void ReplyStates::showPartListContent(ui::ScrollView& list) {
  if (auto failure = partFailureOf(list)) failure->removeFromSuperview();
}

bool ReplyStates::showsPartListFailure(const ui::ScrollView& list) { return partFailureOf(list) != nullptr; }

std::string ReplyStates::sectionRetryId(const std::string& section) { return "sectionRetry." + section; }

std::string ReplyStates::valueRetryId(const std::string& name) { return "valueRetry." + name; }

// The failure takes the table's footer view slot below the last row. A footer view set there
// before is replaced and not put back.
void ReplyStates::showListEndFailure(ui::TableView& list, const std::string& serverMessage,
                                     std::function<void()> retry) {
  if (auto header = list.refreshHeader()) header->endRefreshing();
  if (auto footer = list.refreshFooter()) footer->endRefreshing();
  std::weak_ptr<ui::TableView> weakList = std::static_pointer_cast<ui::TableView>(list.sharedView());
  auto failure = sectionFailureView({0, 0, list.bounds().width(), kListEndFailureHeight}, serverMessage,
                                    [weakList, retry = std::move(retry)] {
                                      if (auto shown = weakList.lock()) showListEndContent(*shown);
                                      if (retry) retry();
                                    },
                                    "listEnd");
  failure->setTag(kListEndFailureTag);
  list.setTableFooterView(failure);
}

void ReplyStates::showListEndContent(ui::TableView& list) {
  // The tag check leaves a footer view of the list's own in place.
  if (showsListEndFailure(list)) list.setTableFooterView(nullptr);
}

bool ReplyStates::showsListEndFailure(const ui::TableView& list) {
  return list.tableFooterView() && list.tableFooterView()->tag() == kListEndFailureTag;
}

std::shared_ptr<ui::View> ReplyStates::sectionFailureView(const foundation::Rect& frame,
                                                          const std::string& serverMessage,
                                                          std::function<void()> retry, const std::string& section) {
  // The caption is the button: a tap on the words asks again.
  auto button = ui::Button::create(frame);
  const graphics::Font font = graphics::Font::systemFont(14);
  // Two rows where the place is tall enough, else one.
  const double rowHeight = graphics::TextMeasure::labelSize("加", font, 1000, 1).height;
  // If one row is 17 high, two rows need 2 * 17 + 4 = 38: a place 40 high gets two rows, one 30
  // high gets one.
  const std::size_t rows = frame.height() >= 2 * rowHeight + 4 ? 2 : 1;
  // The width is kept at 1 or more so that a frame without a size can still be measured. The words
  // are fitted to this frame only, not again if the button is resized.
  button->setTitle(wordsWithHint(serverMessage.empty() ? std::string("加载失败") : serverMessage, kSectionTapHint,
                                 font, std::max(frame.width() - 8, 1.0), rows));
  button->setTitleColor(graphics::Color::rgb255(120, 120, 120));
  button->titleLabel()->setFont(font);
  // Has to equal the row count used for fitting, or the label could cut off the hint.
  button->titleLabel()->setNumberOfLines(static_cast<int>(rows));
  button->setAccessibilityIdentifier(sectionRetryId(section));
  // The button owns the retry, so whatever it captures lives at least as long as the button.
  button->onClick = [retry = std::move(retry)](ui::Control&) {
    if (retry) retry();
  };
  return button;
}

// The caller keeps the shown view in the first argument, and each call replaces it. No message at
// all means no failure and leaves it null, while an empty message still shows the default words.
void ReplyStates::placeSectionFailure(std::shared_ptr<ui::View>& shown, ui::View& parent, const foundation::Rect& frame,
                                      const std::optional<std::string>& serverMessage, std::function<void()> retry,
                                      const std::string& section) {
  if (shown) shown->removeFromSuperview();
  shown.reset();
  if (!serverMessage) return;
  shown = sectionFailureView(frame, *serverMessage, std::move(retry), section);
  shown->setBackgroundColor(graphics::Color::whiteColor());
  parent.addSubview(shown);
}

std::shared_ptr<ui::View> ReplyStates::showValueFailure(ui::Label& value, std::function<void()> retry,
                                                       const std::string& name) {
  auto parent = value.superview();
  if (!parent) return nullptr;
  // Drops a retry from an earlier failure, so that a label has at most one.
  showValue(value);
  auto button = ValueRetry::create(value.sharedView());
  const std::string title = std::string(kValueFailedText) + "，" + kSectionTapHint;
  button->setTitle(title);
  button->setTitleColor(graphics::Color::rgb255(120, 120, 120));
  button->titleLabel()->setFont(value.font());
  button->setAccessibilityIdentifier(valueRetryId(name));
  // As wide as its words, on the side the value's text keeps to.
  const foundation::Size words = graphics::TextMeasure::labelSize(title, value.font(), 1000, 1);
  const foundation::Rect place = value.frame();
  const double width = std::ceil(words.width) + 4;
  // At least as high as its words, even when the label is lower; the button is then centred on the
  // label's middle.
  const double height = std::max(place.height(), std::ceil(words.height));
  double x = place.x();
  // Words wider than the label grow to the left: for a label at x 100, 60 wide, and a button 134
  // wide, x is 160 - 134 = 26.
  if (value.textAlignment() == graphics::TextAlignment::right) x = place.maxX() - width;
  // Centred on the value, but never over what stands left of a narrow one (a badge's tab).
  if (value.textAlignment() == graphics::TextAlignment::center) x = std::max(place.x(), place.midX() - width / 2);
  button->setFrame({x, place.midY() - height / 2, width, height});
  button->onClick = [retry = std::move(retry)](ui::Control&) {
    if (retry) retry();
  };
  // The label stays hidden and the button in place after a tap, until showValue is called.
  value.setHidden(true);
  parent->insertSubviewAbove(button, value.sharedView());
  return button;
}

void ReplyStates::showValue(ui::Label& value) {
  auto retry = valueRetryOf(value);
  // Without a retry the label is left as it is, so one hidden for another reason doesn't appear.
  if (!retry) return;
  retry->removeFromSuperview();
  value.setHidden(false);
}

bool ReplyStates::showsValueFailure(const ui::Label& value) { return valueRetryOf(value) != nullptr; }
