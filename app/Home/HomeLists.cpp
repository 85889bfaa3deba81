/*
 * Asks the shared reachability object whether the network is out, puts up a timed toast, and
 * brings a table's pull header and load footer to rest after a load.
 */
#include "app/Home/HomeLists.h"

#include "app/General/Categorys/HudHelpers.h"
#include "platform/net/Reachability.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

bool HomeLists::isOffline() { return net::Reachability::shared()->status() == net::Reachability::NotReachable; }

void HomeLists::showNetworkToast() { HudHelpers::show(kNetworkToast, kToastSeconds); }

void HomeLists::endRefreshing(ui::TableView& tableView, bool listEmpty, bool hasNextPage) {
  if (auto header = tableView.refreshHeader()) header->endRefreshing();
  auto footer = tableView.refreshFooter();
  if (!footer) return;
  footer->setFooterHidden(listEmpty);
  if (hasNextPage) {
    // Lifts an earlier no-more-data state, so the footer can load again.
    footer->resetNoMoreData();
    footer->endRefreshing();
  } else {
    footer->endRefreshingWithNoMoreData();
  }
}
