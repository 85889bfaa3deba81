// Every screen a user reaches makes list cells only where they can show:
// cells of a list on a scrolling page below the fold, or on a pager's page
// off to the side, are made when a scroll brings them in, not when the
// screen opens. Each screen of the sweeps' table is opened as a user opens
// it, and every cell in the window must lie at least in part in what the
// window and the scroll views around its list let through.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "tests/app/Shell/TableScreensFixture.h"

namespace {

// Whether one of view's ancestors below root is a list: such a list shows
// whole with its row, which the outer list makes only where it shows.
bool insideAList(const ui::View& view) {
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(ancestor.get()); scroll && scroll->isList()) {
      return true;
    }
  }
  return false;
}

// The part of the window (its coordinates) through which view's content
// can show: the window cut by every scroll view around view that is not a list.
foundation::Rect openingFor(const ui::View& view, const ui::View& window) {
  foundation::Rect opening = window.bounds();
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    const auto* scroll = dynamic_cast<const ui::ScrollView*>(ancestor.get());
    if (!scroll || scroll->isList()) continue;
    const foundation::Rect through = scroll->convertRect(scroll->bounds(), &window);
    if (!opening.intersects(through)) return {};
    opening = opening.intersection(through);
  }
  return opening;
}

// Lists that wait out of the window on purpose, with why.
const std::map<std::string, std::string>& listsWaitingOutOfTheWindow() {
  static const std::map<std::string, std::string> lists{
      {"commentPictures",
       "the comment bar's picture strip waits below the screen until its bar slides up; it holds the one "
       "\"add a picture\" cell"},
  };
  return lists;
}

// "list: n of m cells" for every list whose cells lie where they cannot show.
std::vector<std::string> cellsThatCannotShow(const std::shared_ptr<ui::View>& window) {
  std::vector<std::string> found;
  const std::function<void(const std::shared_ptr<ui::View>&)> visit = [&](const std::shared_ptr<ui::View>& view) {
    std::vector<std::shared_ptr<ui::View>> cells;
    if (auto table = std::dynamic_pointer_cast<ui::TableView>(view)) {
      for (const auto& cell : table->visibleCells()) cells.push_back(cell);
    } else if (auto grid = std::dynamic_pointer_cast<ui::CollectionView>(view)) {
      for (const auto& cell : grid->visibleCells()) cells.push_back(cell);
    }
    if (!cells.empty() && !view->isHidden() && !insideAList(*view) &&
        !listsWaitingOutOfTheWindow().count(view->accessibilityIdentifier())) {
      const foundation::Rect opening = openingFor(*view, *window);
      std::size_t hidden = 0;
      for (const auto& cell : cells) {
        if (!cell->convertRect(cell->bounds(), window.get()).intersects(opening)) ++hidden;
      }
      if (hidden > 0) {
        const std::string id = view->accessibilityIdentifier();
        std::ostringstream line;
        line << (id.empty() ? typeid(*view).name() : id) << ": " << hidden << " of " << cells.size() << " cells";
        found.push_back(line.str());
      }
    }
    for (const auto& subview : view->subviews()) visit(subview);
  };
  visit(window);
  return found;
}

class ShownCellsTest : public tablescreens::TableScreensFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ShownCellsTest, AScreenMakesCellsOnlyWhereTheyCanShow) {
  const tablescreens::TableScreen& screen = tablescreens::all()[GetParam()];
  open(screen);
  for (const std::string& list : cellsThatCannotShow(_window)) {
    ADD_FAILURE() << screen.maker << " made cells where they cannot show: " << list;
  }
  leave();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownCellsTest, ::testing::Range<std::size_t>(0, tablescreens::all().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = tablescreens::all()[info.param].maker;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name + std::to_string(info.param);
                         });

}  // namespace
