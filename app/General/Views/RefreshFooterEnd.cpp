/*
 * Switches a load-more footer between its no-more state and one that can load again.
 */
#include "app/General/Views/RefreshFooterEnd.h"

#include "platform/ui/RefreshFooter.h"

void RefreshFooterEnd::showEnd(ui::RefreshFooter& footer, bool hasRows) {
  footer.setFooterHidden(!hasRows);
  footer.endRefreshingWithNoMoreData();
}

void RefreshFooterEnd::reopen(ui::RefreshFooter& footer) {
  footer.resetNoMoreData();
  // showEnd may have hidden the footer of an empty list.
  footer.setFooterHidden(false);
}
