// Attaching the pull-to-switch components to a scroll view: one component per
// edge, each replacing the edge's previous one. The scroll view owns them as
// subviews; the references kept here do not.
#pragma once

#include <memory>

#include "app/BOOK/RXRRefresh.h"

namespace ui {
class ScrollView;
}

class UIScrollViewRXRRefresh {
 public:
  using Block = RXRRefresh::RefreshingBlock;

  static std::shared_ptr<RXRRefresh> topHeader(const ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> bottomFooter(const ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> leftHeader(const ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> rightFooter(const ui::ScrollView& scrollView);

  static std::shared_ptr<RXRRefresh> addRXRTopHeaderWithRefreshingBlock(ui::ScrollView& scrollView, Block block);
  static std::shared_ptr<RXRRefresh> addRXRBottomFooterWithRefreshingBlock(ui::ScrollView& scrollView, Block block);
  static std::shared_ptr<RXRRefresh> addRXRLeftHeaderWithRefreshingBlock(ui::ScrollView& scrollView, Block block);
  static std::shared_ptr<RXRRefresh> addRXRRightFooterWithRefreshingBlock(ui::ScrollView& scrollView, Block block);
  static std::shared_ptr<RXRRefresh> addTopHeader(ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> addBottomFooter(ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> addLeftHeader(ui::ScrollView& scrollView);
  static std::shared_ptr<RXRRefresh> addRightFooter(ui::ScrollView& scrollView);

  static void removeTopHeader(ui::ScrollView& scrollView);
  static void removeBottomFooter(ui::ScrollView& scrollView);
  static void removeLeftHeader(ui::ScrollView& scrollView);
  static void removeRightFooter(ui::ScrollView& scrollView);
  // The bottom footer, the top header, the left header and the right footer,
  // in that order: what a scroll view does before it goes away.
  static void removeAll(ui::ScrollView& scrollView);
};
