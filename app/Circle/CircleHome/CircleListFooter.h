// Ending a circle list's load-more footer once a page has answered.
#pragma once

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"

class CircleListFooter {
 public:
  // Whether a footer that already said "no more" keeps saying it when a
  // later page ends with more to come.
  enum class NoMore { resets, stays };

  // Ends list's footer, if it has one: with no more data when noMore, else
  // ready to load again.
  static void end(const ui::ScrollView* list, bool noMore, NoMore earlier = NoMore::resets) {
    auto footer = list ? list->refreshFooter() : nullptr;
    if (!footer) return;
    if (noMore) {
      footer->endRefreshingWithNoMoreData();
    } else if (earlier == NoMore::resets || footer->state() != ui::RefreshState::noMoreData) {
      footer->endRefreshing();
    }
  }
};
