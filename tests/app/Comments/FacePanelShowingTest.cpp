// Every comment bar builds its face panel when the panel first shows, and
// decodes the faces off the main thread: placing a bar (what opening a
// comment screen does) builds no page and decodes no face; tapping the face
// button builds the page in view, whose faces show once the workers ran.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "tests/app/Comments/CommentBarTestSupport.h"

namespace {

struct BarCase {
  const char* name;
  std::function<std::shared_ptr<CommentPlugInTabBarView>()> make;
};

const std::vector<BarCase>& barCases() {
  static const std::vector<BarCase> cases{
      {"standard", [] { return BaseView::getInstance<CommentPlugInTabBarView>(); }},
      {"with share row", [] { return CommentSharePlugInTabBarView::create(); }},
      {"novel work", [] { return NVWorkCommentPlugInTabBarView::create(); }},
  };
  return cases;
}

class FacePanelShowingTest : public CommentBarFixture {
 protected:
  static std::vector<std::shared_ptr<ui::AnimatedImageView>> faces(const std::shared_ptr<ChatFaceView>& panel) {
    return ui::testing::findAll<ui::AnimatedImageView>(panel);
  }
};

TEST_F(FacePanelShowingTest, EachBarBuildsItsPanelWhenShownAndDecodesFacesInTheBackground) {
  for (const BarCase& barCase : barCases()) {
    SCOPED_TRACE(barCase.name);
    auto bar = place(barCase.make());
    drain();
    const auto panel = bar->faceView();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isPageBuilt(0, 0));
    EXPECT_TRUE(faces(panel).empty());

    ASSERT_TRUE(ui::testing::tap(bar->faceButton()));
    loop().drain();
    EXPECT_TRUE(panel->isPageBuilt(0, 0));
    EXPECT_FALSE(panel->isPageBuilt(1, 0));
    ASSERT_FALSE(faces(panel).empty());
    for (const auto& face : faces(panel)) EXPECT_FALSE(face->animatedImage()) << "decoded on the main thread";

    advance(CommentPlugInTabBarView::kMoveDuration);
    for (const auto& face : faces(panel)) {
      ASSERT_TRUE(face->animatedImage());
      EXPECT_FALSE(face->animatedImage()->isEmpty());
      EXPECT_TRUE(ui::testing::isVisible(*face));
    }
    for (const auto& finding : ui::testing::checkViewTree(panel)) {
      EXPECT_NE(finding.kind, ui::testing::FindingKind::missingPicture) << finding.line;
    }
    bar->removeFromSuperview();
  }
}

}  // namespace
