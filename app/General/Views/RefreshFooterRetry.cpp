/*
 * Turns a load-more footer into a retry line after a failed page and gives it its usual words back
 * later. The line is the footer's idle title, so the title alone tells whether a failure shows.
 */
#include "app/General/Views/RefreshFooterRetry.h"

#include "app/General/Views/ReplyStates.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"

std::string RefreshFooterRetry::failureTitle(const std::string& serverMessage) {
  return (serverMessage.empty() ? std::string(kFailedText) : serverMessage) + kRetryText;
}

void RefreshFooterRetry::showFailure(ui::RefreshFooter& footer, const std::string& serverMessage) {
  // One row across the list: long words are cut short, the hint stays.
  const auto list = footer.superview();
  const double width = list ? list->bounds().width() : footer.bounds().width();
  const std::string words = serverMessage.empty() ? std::string(kFailedText) : serverMessage;
  // Before layout the width is 0 and nothing can be measured, so the uncut line is used.
  footer.setTitle(width > 0 ? ReplyStates::wordsWithHint(words, kRetryHint,
                                                          footer.stateLabel()->font(), width - 16, 1)
                            : failureTitle(serverMessage),
                  ui::RefreshState::idle);
  // The footer may have been hidden or in its no-more state; both are undone so that the line
  // shows and a tap can load again.
  footer.setFooterHidden(false);
  footer.resetNoMoreData();
  footer.endRefreshing();
}

void RefreshFooterRetry::clearFailure(ui::RefreshFooter& footer, const std::string& idleTitle) {
  footer.setTitle(idleTitle, ui::RefreshState::idle);
}

bool RefreshFooterRetry::isShowingFailure(const ui::RefreshFooter& footer) {
  // Only the end is compared, since the message before the hint varies and may be cut.
  return footer.title(ui::RefreshState::idle).ends_with(kRetryHint);
}

void RefreshFooterRetry::clearShownFailure(ui::RefreshFooter& footer) {
  if (isShowingFailure(footer)) clearFailure(footer);
}
