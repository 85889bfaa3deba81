/*
 * Settles a list's load-more footer after a page; a null list or one without a footer is ignored,
 * and NoMore::stays leaves an exhausted footer untouched.
 */
#include "app/Circle/CircleHome/CircleListFooter.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"

void CircleListFooter::end(const ui::ScrollView* list, bool noMore, NoMore earlier) {
  auto footer = list ? list->refreshFooter() : nullptr;
  if (!footer) return;
  if (noMore) {
    footer->endRefreshingWithNoMoreData();
  } else if (earlier == NoMore::resets || footer->state() != ui::RefreshState::noMoreData) {
    footer->endRefreshing();
  }
}
