// Every list of every screen of the table (tablescreens::all()), swiped up as
// a user swipes it with a frame drawn at each step, as the device draws
// them: frames move what the last one showed of a list and draw only what
// changed, so once the list rests and its pictures came, the screen must
// look exactly as the whole screen drawn again, and the screen check must
// find no picture missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>

#include "platform/graphics/RenderCaches.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/Shell/TableScreensFixture.h"

namespace scrolledframes {

using foundation::Point;

constexpr double kFrame = 1.0 / 60.0;
// A translucent layer blended over a place of its own rounds a few pixels
// one level off the same layer blended over the whole screen (pixman's
// paths for different widths); a misplaced or missing part is far more.
constexpr int kBlendRounding = 1;

// The lists a user swipes: scroll views taller inside than on screen.
std::vector<std::shared_ptr<ui::ScrollView>> swipeableLists(const std::shared_ptr<ui::View>& root) {
  std::vector<std::shared_ptr<ui::ScrollView>> lists;
  for (const auto& view : ui::testing::findAllVisible<ui::ScrollView>(root)) {
    if (view->isPagingEnabled() || !view->isScrollEnabled()) continue;
    if (view->contentSize().height > view->bounds().height() + 40) lists.push_back(view);
  }
  return lists;
}

class ScrolledFramesSweep : public tablescreens::TableScreensFixture,
                            public ::testing::WithParamInterface<std::size_t> {
 protected:
  ScrolledFramesSweep() { graphics::RenderCaches::clear(); }
  ~ScrolledFramesSweep() override { graphics::RenderCaches::clear(); }

  // A frame as the device draws one, then the workers' part.
  void drawFrame() {
    ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
    drain();
  }

  // A swipe up of a third of the list, a frame at each step, let go while
  // moving; the list decelerates a frame at a time.
  void swipeUp(const std::shared_ptr<ui::ScrollView>& list) {
    const Point start = ui::testing::dragStartPoint(*list);
    const double stroke = list->bounds().height() / 3 / 6;
    auto finger = ui::testing::Finger::down(_window, start);
    for (int step = 1; step <= 6; ++step) {
      finger.moveTo({start.x, start.y - stroke * step}, kFrame, 1);
      drawFrame();
    }
    finger.up();
    for (int n = 0; n < 300 && list->isDecelerating(); ++n) {
      ui::testing::advance(kFrame);
      drawFrame();
    }
  }

  // The frame drawn from what the frames of the swipe kept and moved, against
  // the whole screen drawn again with the same kept drawings and pictures.
  static ::testing::AssertionResult looksAsDrawnWhole() {
    auto& compositor = ui::WindowCompositor::shared();
    const auto frame = compositor.renderFrame(2);
    compositor.reset();
    const auto whole = compositor.renderFrame(2);
    if (!frame || !whole) return ::testing::AssertionFailure() << "no picture";
    const auto difference = ui::testing::comparePictures(*frame, *whole);
    if (difference.within(kBlendRounding)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference.differingPixels << " pixels differ, by up to "
                                         << difference.largestDifference << ", first at "
                                         << difference.firstDifference;
  }
};

TEST_P(ScrolledFramesSweep, ASwipedListLooksAsDrawnWhole) {
  const tablescreens::TableScreen& screen = tablescreens::all()[GetParam()];
  open(screen);
  drawFrame();
  std::set<ui::ScrollView*> swiped;
  for (const auto& list : swipeableLists(_window)) {
    if (!swiped.insert(list.get()).second) continue;
    const std::string id = list->accessibilityIdentifier();
    SCOPED_TRACE(screen.maker + " " + (id.empty() ? "list" : id));
    const double before = list->contentOffset().y;
    swipeUp(list);
    // The pages and pictures the swipe asked for.
    waitIdle();
    advance(1);
    waitIdle();
    drawFrame();
    if (list->contentOffset().y == before) continue;  // a list that does not move under a finger
    EXPECT_TRUE(looksAsDrawnWhole());
    for (const auto& finding : ui::testing::checkScreen()) {
      if (finding.kind == ui::testing::FindingKind::missingPicture) ADD_FAILURE() << finding.line << ": " << finding.detail;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrolledFramesSweep, ::testing::Range<std::size_t>(0, tablescreens::all().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = tablescreens::all()[info.param].maker;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name + std::to_string(info.param);
                         });

}  // namespace scrolledframes
