// A paged list's load-more footer at the list's end: it stays below the last
// row and says that no more follow ("已经全部加载完毕"), so the list's end does
// not move under the user's finger (hiding the footer gives its height back
// and throws a list resting at its end back by as much) and the user sees
// that the list is complete. A list with no rows shows its own empty words
// instead: its footer hides.
#pragma once

namespace ui {
class RefreshFooter;
}

class RefreshFooterEnd {
 public:
  // The page that came was the last: the footer's no-more state, after the
  // refreshing that asked for the page ends.
  static void showEnd(ui::RefreshFooter& footer, bool hasRows = true);
  // The list starts again from its first page: the footer can load more.
  static void reopen(ui::RefreshFooter& footer);
};
