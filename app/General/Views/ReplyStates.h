// The three states of a screen (or a page, or a section of a page) whose
// content comes from a reply: its content; empty because the server said
// so (the screen's own words for it); or the failure, with the server's
// words or a plain reason, and a way to ask again. A failed reply is never
// drawn as content, and a list never says it is complete after a failure.
//
//   if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
//     ReplyStates::showFailure(*this, MHXfrReply::message(reply), [this] { load(); });
//     return;
//   }
//   ReplyStates::showContent(*this);
//
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace graphics {
class Font;
}
namespace ui {
class RefreshFooter;
class ScrollView;
class StatusHUDWait;
class TableView;
}  // namespace ui

class ReplyStates {
 public:
  // The plain reason when the server gave no words.
  static constexpr const char* kFailedText = "加载失败，点击重新加载";
  static constexpr const char* kSectionRetryText = "，点击重试";
  // What a failure view says after its words: a tap asks again (a page's,
  // a section's or a value's).
  static constexpr const char* kPageTapHint = "点击重新加载";
  static constexpr const char* kSectionTapHint = "点击重试";
  // What of long words a failure view ever shows, in composed characters.
  static constexpr std::size_t kMostShownCharacters = 160;

  // The server's words, else the plain reason.
  static std::string failureWords(const std::string& serverMessage);
  // The words of a failure and then the hint, as they fit in rows of width
  // at font: words too long are cut short with "…" so that the hint always
  // shows whole. Words that end with the hint keep it once; words that say
  // a tap asks again in their own way stay as they are, where they fit.
  static std::string wordsWithHint(const std::string& words, const std::string& hint, const graphics::Font& font,
                                   double width, std::size_t rows);

  // Loading: a request whose content the screen waits for passes showHUD
  // when nothing of that content shows yet (the request layer's spinner then
  // shows until the last such request ends, whatever it answers). A list
  // whose pull spins already needs none.
  static bool waitsUnderSpinner(bool hasContent, const ui::ScrollView* list = nullptr);
  // The same for a request sent past the request layer (on its engine): a
  // wait under the spinner, or null when none is needed, that its blocks
  // hold and end when the reply is handled (or when the last of them goes).
  using Waiting = std::shared_ptr<ui::StatusHUDWait>;
  static Waiting waitUnderSpinner(bool hasContent, const ui::ScrollView* list = nullptr);

  // The first page (or a refresh) failed: the shared failure picture over
  // the screen's view with the words; a tap on it takes it away and runs
  // retry. A list's pull-down that was running ends.
  static void showFailure(ui::ViewController& screen, const std::string& serverMessage, std::function<void()> retry);
  // The content came: the failure picture goes.
  static void showContent(ui::ViewController& screen);
  static bool showsFailure(const ui::ViewController& screen);

  // A later page failed: the rows stay, the list's end offers the retry
  // with the words, and the pull-up or pull-down that was running ends.
  static void showPageFailure(ui::ScrollView& list, const std::string& serverMessage);
  // A page of a list failed, the first or a later one: with no rows the
  // failure shows over the screen and retry asks again; rows shown stay
  // under a toast of the words, and a later page offers the retry at the
  // list's end.
  static void showListFailure(ui::ViewController& screen, ui::ScrollView& list, bool hasRows, bool firstPage,
                              const std::string& serverMessage, std::function<void()> retry);

  // A list that is one part of a page (a page of a pager) failed, the first
  // page or a later one: with no rows a view over the list's place says so
  // (a section failure named by the list's accessibility id), and a tap
  // takes it away and runs retry; rows shown stay as showListFailure keeps
  // them.
  static void showPartListFailure(ui::ViewController& screen, ui::ScrollView& list, bool hasRows, bool firstPage,
                                  const std::string& serverMessage, std::function<void()> retry);
  // The list's content came: the view over its place goes.
  static void showPartListContent(ui::ScrollView& list);
  static bool showsPartListFailure(const ui::ScrollView& list);

  // A list's first page failed under what came above it (its header): the
  // list's footer place says so, the header stays, and a tap takes the words
  // away and runs retry. showListEndContent takes them away when the rows come.
  static void showListEndFailure(ui::TableView& list, const std::string& serverMessage, std::function<void()> retry);
  static void showListEndContent(ui::TableView& list);
  static bool showsListEndFailure(const ui::TableView& list);

  // A section of a composite page failed: a view for its place saying so,
  // with the words; a tap runs retry. Its accessibility id is
  // sectionRetryId(section): the sections that fail together on a page
  // are told apart by their names.
  static std::shared_ptr<ui::View> sectionFailureView(const foundation::Rect& frame, const std::string& serverMessage,
                                                      std::function<void()> retry, const std::string& section);
  // The failure of a section laid over its place in parent, opaque, in
  // place of the one shown before (held in shown); no words take it away.
  static void placeSectionFailure(std::shared_ptr<ui::View>& shown, ui::View& parent, const foundation::Rect& frame,
                                  const std::optional<std::string>& serverMessage, std::function<void()> retry,
                                  const std::string& section);
  // "sectionRetry.SECTION".
  static std::string sectionRetryId(const std::string& section);

  // A value of a page failed (a count, a balance): the label gives way to
  // "加载失败，点击重试" in its place and font, which asks again on a tap (the
  // server's words go in a toast by the screen). showValue brings the label
  // back; it does nothing where no failure shows.
  static constexpr const char* kValueFailedText = "加载失败";
  // Gives the view in the value's place; its accessibility id is
  // valueRetryId(name), one for each value a page shows.
  static std::shared_ptr<ui::View> showValueFailure(ui::Label& value, std::function<void()> retry,
                                                    const std::string& name);
  // "valueRetry.NAME".
  static std::string valueRetryId(const std::string& name);
  static void showValue(ui::Label& value);
  static bool showsValueFailure(const ui::Label& value);
};
