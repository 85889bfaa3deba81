// What the comic home's lists share: the network check and its toast, and
// ending the loads of a paged table's pull and footer.
#pragma once

namespace ui {
class TableView;
}

class HomeLists {
 public:
  static constexpr const char* kNetworkToast = "网络连接失败，请检查网络设置";
  static constexpr double kToastSeconds = 1.0;

  // The network is known to be down (a status not yet known is not).
  static bool isOffline();
  static void showNetworkToast();
  // Ends the pull and the footer's load. The footer hides over an empty
  // list and says there is no more when there is no next page.
  static void endRefreshing(ui::TableView& tableView, bool listEmpty, bool hasNextPage);
};
