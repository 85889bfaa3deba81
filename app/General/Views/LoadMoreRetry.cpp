/*
 * Offers and withdraws the retry line on a list's load-more footer, accepting a null footer in
 * each call.
 */
#include "app/General/Views/LoadMoreRetry.h"

#include "app/General/Views/RefreshFooterRetry.h"
#include "platform/ui/RefreshFooter.h"

void LoadMoreRetry::offer(const std::shared_ptr<ui::RefreshFooter>& footer) {
  if (footer) RefreshFooterRetry::showFailure(*footer, "");
}

void LoadMoreRetry::clear(const std::shared_ptr<ui::RefreshFooter>& footer) {
  // Only the retry line is replaced; another idle title stays.
  if (footer && isOffered(footer)) RefreshFooterRetry::clearFailure(*footer, kIdleText);
}

bool LoadMoreRetry::isOffered(const std::shared_ptr<ui::RefreshFooter>& footer) {
  // The title itself is the mark, as no flag is kept.
  return footer && footer->title(ui::RefreshState::idle) == RefreshFooterRetry::failureTitle("");
}
