// A fling through a table or a grid makes the cells of the rows just ahead
// of the scroll before they come into view, and their pictures are
// prepared before their rows show: no frame of the fling shows a picture
// not prepared yet (an empty place or a cheap copy). The cells made ahead stay out of reach until their rows
// show: nothing finds, taps or checks them, they are not among the visible
// cells, and the data source makes no row's cell twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using foundation::Rect;

constexpr long kRows = 60;
constexpr double kFrame = 1.0 / 60.0;

// Columns one pixel wide, every fourth in a shade of the row's own: the good
// filter and a cheap scaling draw it differently at a quarter of its size.
std::shared_ptr<const graphics::Image> makeStripes(long row) {
  constexpr int kSide = 200;
  const auto shade = static_cast<std::uint32_t>(row * 4 % 200);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t value = x % 4 == 0 ? shade : 255;
      pixels[static_cast<std::size_t>(y * kSide + x)] = 0xff000000u | value << 16 | value << 8 | value;
    }
  }
  return graphics::Image::fromPixels(kSide, kSide, std::move(pixels));
}

// Each row's picture, the same one each time its row is filled.
std::shared_ptr<const graphics::Image> stripes(long row) {
  static auto* made = new std::map<long, std::shared_ptr<const graphics::Image>>;  // for the whole run
  auto& picture = (*made)[row];
  if (!picture) picture = makeStripes(row);
  return picture;
}

// What a list's data source and delegate saw, by row: the frames in which
// a row's cell was asked for and shown.
struct Sightings {
  int frame = 0;
  int cellsCreated = 0;
  std::map<long, std::vector<int>> made;
  std::map<long, std::vector<int>> shown;
  // Rows shown while their cell was out of the view tree or off screen.
  std::vector<long> shownUnseen;
};

// A 25 x 25 point picture (50 x 50 pixels from 200) and a label at
// labelFrame, in a cell's content view.
void fill(ui::View& content, long row, const Rect& labelFrame) {
  const auto& views = content.subviews();
  auto picture = std::static_pointer_cast<ui::ImageView>(views.at(0));
  auto label = std::static_pointer_cast<ui::Label>(views.at(1));
  picture->setFrame(Rect(4, 4, 25, 25));
  picture->setImage(stripes(row));
  label->setFrame(labelFrame);
  label->setText("Row " + std::to_string(row));
}

void addParts(ui::View& content) {
  content.addSubview(ui::ImageView::create());
  content.addSubview(ui::Label::create());
}

// The list under test, as the fling sees it.
class List {
 public:
  virtual ~List() = default;
  virtual std::shared_ptr<ui::ScrollView> view() = 0;
  virtual std::vector<long> visibleRows() = 0;
  virtual std::size_t visibleCellCount() = 0;
  // The cell showing row, or null.
  virtual std::shared_ptr<ui::View> cellOfRow(long row) = 0;
  virtual void reloadData() = 0;
  Sightings seen;

 protected:
  // Whether a cell shown for row is in the list's tree and on screen.
  static bool onScreen(ui::ScrollView& list, ui::View& cell) {
    return cell.superview().get() == &list && cell.frame().intersects(list.bounds());
  }
};

// How a table's data source takes cells from the pool.
enum class Dequeue { byRow, byIdentifier };

class Table : public List, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static std::shared_ptr<Table> create(Dequeue dequeue = Dequeue::byRow) {
    auto table = std::shared_ptr<Table>(new Table);
    table->_dequeue = dequeue;
    table->_view = ui::TableView::create(Rect(0, 0, 320, 480));
    table->_view->setRowHeight(60);
    table->_makeCell = [weak = std::weak_ptr<Table>(table)](const std::string& identifier) {
      auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
      addParts(*cell->contentView());
      if (auto self = weak.lock()) ++self->seen.cellsCreated;
      return cell;
    };
    table->_view->registerCell("row", table->_makeCell);
    table->_view->setDataSource(table);
    table->_view->setDelegate(table);
    return table;
  }

  std::shared_ptr<ui::ScrollView> view() override { return _view; }
  std::vector<long> visibleRows() override {
    std::vector<long> rows;
    for (const auto& path : _view->indexPathsForVisibleRows()) rows.push_back(path.row);
    return rows;
  }
  std::size_t visibleCellCount() override { return _view->visibleCells().size(); }
  std::shared_ptr<ui::View> cellOfRow(long row) override {
    return _view->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
  }
  void reloadData() override { _view->reloadData(); }

  long numberOfRowsInSection(ui::TableView&, long) override { return kRows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    seen.made[path.row].push_back(seen.frame);
    auto cell = _dequeue == Dequeue::byRow ? table.dequeueReusableCell("row", path) : table.dequeueReusableCell("row");
    if (!cell) cell = _makeCell("row");
    cell->setAccessibilityIdentifier("row." + std::to_string(path.row));
    fill(*cell->contentView(), path.row, Rect(60, 4, 250, 20));
    return cell;
  }
  void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& path) override {
    seen.shown[path.row].push_back(seen.frame);
    if (!onScreen(table, cell)) seen.shownUnseen.push_back(path.row);
  }

 private:
  Table() = default;
  std::shared_ptr<ui::TableView> _view;
  Dequeue _dequeue = Dequeue::byRow;
  std::function<std::shared_ptr<ui::TableViewCell>(const std::string&)> _makeCell;
};

class Grid : public List, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  static std::shared_ptr<Grid> create() {
    auto grid = std::shared_ptr<Grid>(new Grid);
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({100, 100});
    layout->setMinimumInteritemSpacing(5);
    layout->setMinimumLineSpacing(5);
    grid->_view = ui::CollectionView::create(Rect(0, 0, 320, 480), layout);
    grid->_view->registerCell("item", [weak = std::weak_ptr<Grid>(grid)](const std::string&) {
      auto cell = ui::CollectionViewCell::create();
      addParts(*cell->contentView());
      if (auto self = weak.lock()) ++self->seen.cellsCreated;
      return cell;
    });
    grid->_view->setDataSource(grid);
    grid->_view->setDelegate(grid);
    return grid;
  }

  std::shared_ptr<ui::ScrollView> view() override { return _view; }
  std::vector<long> visibleRows() override {
    std::vector<long> rows;
    for (const auto& path : _view->indexPathsForVisibleItems()) rows.push_back(path.row);
    return rows;
  }
  std::size_t visibleCellCount() override { return _view->visibleCells().size(); }
  std::shared_ptr<ui::View> cellOfRow(long row) override {
    return _view->cellForItemAtIndexPath(ui::IndexPath::forItem(row, 0));
  }
  void reloadData() override { _view->reloadData(); }

  long numberOfItemsInSection(ui::CollectionView&, long) override { return kRows; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                 const ui::IndexPath& path) override {
    seen.made[path.row].push_back(seen.frame);
    auto cell = grid.dequeueReusableCell("item", path);
    cell->setAccessibilityIdentifier("row." + std::to_string(path.row));
    fill(*cell->contentView(), path.row, Rect(4, 60, 92, 20));
    return cell;
  }
  void willDisplayCell(ui::CollectionView& grid, ui::CollectionViewCell& cell, const ui::IndexPath& path) override {
    seen.shown[path.row].push_back(seen.frame);
    if (!onScreen(grid, cell)) seen.shownUnseen.push_back(path.row);
  }

 private:
  Grid() = default;
  std::shared_ptr<ui::CollectionView> _view;
};

struct ListCase {
  std::string name;
  std::function<std::shared_ptr<List>()> make;
};

class ListAheadTest : public ControllerTestFixture, public ::testing::WithParamInterface<ListCase> {
 protected:
  ListAheadTest() {
    graphics::RenderCaches::clear();
    list = GetParam().make();
    root = ui::ViewController::create();
    window = ui::testing::makeWindow(root, {320, 480});
    root->view()->addSubview(list->view());
    // The first screen, its pictures prepared.
    EXPECT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
    drain();
  }
  ~ListAheadTest() override { graphics::RenderCaches::clear(); }

  // A frame of the screen after move, as the frames of the app are drawn;
  // the workers filter between frames. Checks what the frame shows against
  // the screen drawn afresh, every picture filtered well.
  void frame(const std::function<void()>& move, int& cheapFrames) {
    ++list->seen.frame;
    move();
    const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
    ASSERT_TRUE(drawn);
    const auto fresh = ui::testing::renderScreenAfresh(2);
    ASSERT_TRUE(fresh);
    if (!ui::testing::comparePictures(*drawn->image(), *fresh).identical()) ++cheapFrames;
    if (everyFrame) everyFrame();
    drain();
  }

  // A stroke of four frames, stroke points a frame, let go while moving,
  // then the deceleration a frame at a time. Returns the frames that showed
  // a cheap copy after the first two frames that moved the list (before
  // cells ahead could be made for the rows they bring in).
  int fling(double stroke = 30) {
    auto finger = ui::testing::Finger::down(window, ui::testing::dragStartPoint(*list->view()));
    const Point start = ui::testing::dragStartPoint(*list->view());
    int cheapFrames = 0;
    int firstCheap = 0;
    for (int step = 1; step <= 4; ++step) {
      frame([&] { finger.moveTo({start.x, start.y - stroke * step}, kFrame, 1); }, cheapFrames);
      if (step == 2) firstCheap = cheapFrames;
    }
    finger.up();
    int cheapUnderFinger = cheapFrames;
    for (int n = 0; n < 600 && list->view()->isDecelerating(); ++n) {
      frame([] { ui::testing::advance(kFrame); }, cheapFrames);
      if (n == 0) cheapUnderFinger = cheapFrames;
    }
    cheapGliding = cheapFrames - cheapUnderFinger;
    return cheapFrames - firstCheap;
  }

  // The frames of the last fling's deceleration that showed a cheap copy,
  // after its first (which may still show rows the stroke outran).
  int cheapGliding = 0;

  std::shared_ptr<List> list;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::Window> window;
  std::function<void()> everyFrame;
};

TEST_P(ListAheadTest, RowsAheadAreMadeAndTheirPicturesPreparedBeforeTheyShow) {
  EXPECT_EQ(fling(), 0) << "frames showed a picture not prepared yet";
  const Sightings& seen = list->seen;
  ASSERT_GT(seen.frame, 10);
  long enteredLater = 0;
  for (const auto& [row, frames] : seen.shown) {
    ASSERT_EQ(frames.size(), 1u) << "row " << row;
    ASSERT_EQ(seen.made.at(row).size(), 1u) << "row " << row << " made twice";
    // The first cells ahead are made as the list begins to move: rows that
    // come in after its first two frames were made a frame before.
    if (frames.front() < 3) continue;
    ++enteredLater;
    EXPECT_LT(seen.made.at(row).front(), frames.front()) << "row " << row;
  }
  EXPECT_GT(enteredLater, 6);
  EXPECT_TRUE(seen.shownUnseen.empty()) << seen.shownUnseen.front();
  // Cells go round: far fewer made than rows passed.
  EXPECT_LT(seen.cellsCreated, static_cast<int>(seen.shown.size()));
  EXPECT_EQ(graphics::PreparationQueue::shared().preparingCount(), 0u);
}

// A fling whose rows come in faster than an eighth of the list a frame:
// once the finger lifts, the work ahead keeps pace with them.
TEST_P(ListAheadTest, RowsAheadKeepUpWithAFastFling) {
  fling(60);
  EXPECT_EQ(cheapGliding, 0) << "frames showed a picture not prepared yet";
  EXPECT_EQ(graphics::PreparationQueue::shared().preparingCount(), 0u);
}

TEST_P(ListAheadTest, CellsMadeAheadAreOutOfReachUntilTheirRowsShow) {
  int framesWithCellsAhead = 0;
  everyFrame = [&] {
    const Sightings& seen = list->seen;
    const std::vector<long> visible = list->visibleRows();
    EXPECT_EQ(list->visibleCellCount(), visible.size());
    for (const auto& [row, frames] : seen.made) {
      if (seen.shown.count(row)) continue;
      ++framesWithCellsAhead;
      const std::string id = "row." + std::to_string(row);
      EXPECT_EQ(ui::testing::findByAccessibilityId(window, id), nullptr) << id;
      EXPECT_EQ(ui::testing::findByText(window, "Row " + std::to_string(row)), nullptr) << id;
      EXPECT_EQ(std::count(visible.begin(), visible.end(), row), 0) << id;
    }
    for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
    // What a finger can reach at the list's lower edge is a row in view.
    const Rect shown = list->view()->bounds();
    const Point edge = list->view()->convertPoint({shown.midX(), shown.maxY() - 1}, nullptr);
    auto hit = ui::testing::hitView(window, edge);
    for (auto view = hit; view; view = view->superview()) {
      const std::string& id = view->accessibilityIdentifier();
      if (id.rfind("row.", 0) != 0) continue;
      const long row = std::stol(id.substr(4));
      EXPECT_EQ(std::count(visible.begin(), visible.end(), row), 1) << id;
    }
  };
  fling();
  EXPECT_GT(framesWithCellsAhead, 0);
}

// A reload of the same content (a page of more rows arriving) gives each
// row shown the cell that showed it: nothing in them changes, so the next
// frame draws no text or picture afresh. The cells made ahead go back to
// their rows too.
TEST_P(ListAheadTest, AReloadGivesEachRowShownItsOwnCell) {
  fling();
  // Cells ahead of the rows shown, as a swipe leaves them.
  int cheapFrames = 0;
  auto finger = ui::testing::Finger::down(window, ui::testing::dragStartPoint(*list->view()));
  const Point start = ui::testing::dragStartPoint(*list->view());
  for (int step = 1; step <= 3; ++step) {
    frame([&] { finger.moveTo({start.x, start.y - 20 * step}, kFrame, 1); }, cheapFrames);
  }
  std::map<long, std::shared_ptr<ui::View>> shown;
  for (long row : list->visibleRows()) shown[row] = list->cellOfRow(row);
  ASSERT_GT(shown.size(), 3u);
  const int created = list->seen.cellsCreated;

  frame([&] { list->reloadData(); }, cheapFrames);
  for (const auto& [row, cell] : shown) EXPECT_EQ(list->cellOfRow(row), cell) << "row " << row;
  EXPECT_EQ(list->seen.cellsCreated, created);
  for (int step = 4; step <= 8; ++step) {
    frame([&] { finger.moveTo({start.x, start.y - 20 * step}, kFrame, 1); }, cheapFrames);
  }
  finger.up();
  EXPECT_EQ(cheapFrames, 0) << "frames showed a picture not prepared yet";
  EXPECT_EQ(list->seen.cellsCreated, created);
}

// A list under a bar that fades in as the list scrolls (a screen's top bar),
// a button floating over it and a translucent window over its lower part
// (a keyboard): each
// frame of a fling moves what the last frame showed of the list, draws only
// the rows it brings in and what lies over the list, and looks as the
// screen drawn afresh. Over a background that is not one colour the list
// is drawn whole, and still looks right.
TEST_P(ListAheadTest, AFlingMovesWhatTheLastFrameShowedAndDrawsOnlyWhatItBringsIn) {
  auto& compositor = ui::WindowCompositor::shared();
  root->view()->setBackgroundColor(graphics::Color::whiteColor());
  auto bar = ui::View::create(Rect(0, 0, 320, 64));
  bar->setBackgroundColor(graphics::Color::rgba(0.2, 0.5, 0.8));
  bar->setAlpha(0);
  auto title = ui::Label::create(Rect(100, 30, 120, 20));
  title->setText("Title");
  bar->addSubview(title);
  root->view()->addSubview(bar);
  // A round button floating over the list (a screen's post button).
  auto floating = ui::View::create(Rect(250, 300, 50, 50));
  floating->setBackgroundColor(graphics::Color::rgba(0.9, 0.3, 0.2));
  floating->layer()->setCornerRadius(25);
  root->view()->addSubview(floating);
  auto above = ui::Window::create(Rect(0, 400, 320, 80));
  above->setWindowLevel(ui::Window::kLevelAlert);
  above->setBackgroundColor(graphics::Color::white(0.9, 0.8));
  above->setVisible(true);
  ASSERT_TRUE(compositor.drawFrame(2));
  drain();

  struct Backdrop {
    const char* what;
    bool oneColour;
  };
  for (const Backdrop backdrop : {Backdrop{"one colour", true}, Backdrop{"a picture", false}}) {
    SCOPED_TRACE(backdrop.what);
    list->view()->setContentOffset({0, 0});
    if (!backdrop.oneColour) {
      // A picture behind the list shows between its rows.
      auto behind = ui::ImageView::create(Rect(0, 0, 320, 480));
      behind->setImage(stripes(7));
      root->view()->insertSubview(behind, 0);
    }
    list->view()->setBackgroundColor(graphics::Color::clear());
    ASSERT_TRUE(compositor.drawFrame(2));
    drain();
    const Point start = ui::testing::dragStartPoint(*list->view());
    auto finger = ui::testing::Finger::down(window, start);
    int cheapFrames = 0;
    int moves = 0;
    int cheapAfterTwo = 0;
    double largestShare = 0;
    const auto step = [&](const std::function<void()>& move) {
      const double before = list->view()->contentOffset().y;
      frame(
          [&] {
            move();
            bar->setAlpha(std::clamp(list->view()->contentOffset().y / 400, 0.0, 1.0));
          },
          cheapFrames);
      const double moved = std::abs(list->view()->contentOffset().y - before);
      if (moved == 0) return;
      if (++moves == 2) cheapAfterTwo = cheapFrames;
      // The first two frames bring rows whose pictures land after them.
      if (moves <= 2) return;
      double drawn = 0;
      for (const Rect& place : compositor.lastDrawnPlaces()) drawn += place.width() * place.height();
      // The rows brought in, the bar, the window above and the button where it
      // was and is, a pixel round each.
      const double expected = 320 * (moved + 64 + 80 + 8) + 2 * 52 * (52 + moved);
      largestShare = std::max(largestShare, drawn / expected);
    };
    for (int n = 1; n <= 4; ++n) step([&] { finger.moveTo({start.x, start.y - 30 * n}, kFrame, 1); });
    finger.up();
    for (int n = 0; n < 600 && list->view()->isDecelerating(); ++n) step([] { ui::testing::advance(kFrame); });
    EXPECT_GT(moves, 10);
    EXPECT_EQ(cheapFrames - cheapAfterTwo, 0) << "frames differ from the screen drawn afresh";
    if (backdrop.oneColour) {
      EXPECT_LE(largestShare, 1.0) << "a frame drew more than the list brought in";
    } else {
      EXPECT_GT(largestShare, 1.0) << "the list moved over a picture";
    }
  }
  above->setVisible(false);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListAheadTest,
                         ::testing::Values(ListCase{"Table", [] { return std::shared_ptr<List>(Table::create()); }},
                                           ListCase{"TableByIdentifier",
                                                    [] { return std::shared_ptr<List>(Table::create(Dequeue::byIdentifier)); }},
                                           ListCase{"Grid", [] { return std::shared_ptr<List>(Grid::create()); }}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

}  // namespace
