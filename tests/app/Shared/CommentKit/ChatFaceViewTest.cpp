/*
 * Runs the emoticon panel in a real window, from building its pages to handing over the chosen
 * face. The panel has two sets side by side in one scroll view, and each set has its own pages and
 * page control. Pages are built as they come into view and their pictures are decoded on workers,
 * so a test has to reach a page before looking for its faces and drain before looking at their
 * pictures. Taps end in the two callbacks, which fill the `picked` and `deletes` members that the
 * tests read.
 */
#include "app/Shared/CommentKit/ChatFaceView.h"

#include <gtest/gtest.h>

#include "app/General/Views/ViewsTestSupport.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Scrolling.h"

namespace {

class ChatFaceViewTest : public AppWindowFixture {
 protected:
  // The panel sits at the bottom of a 375 by 667 screen. showPages comes last, when the panel has
  // its frame and its place in the window, and builds the first page of the first set.
  ChatFaceViewTest() {
    panel = ChatFaceView::create();
    panel->setFrame({0, 667 - ChatFaceView::kHeight, 375, ChatFaceView::kHeight});
    panel->setGoToFaceButtonBlock([this](const std::string& token) { picked.push_back(token); });
    panel->setGoToBackButtonBlock([this] { ++deletes; });
    rootController->view()->addSubview(panel);
    panel->showPages();
  }

  // The index runs on across the pages of a set, so face 14 of set 1 is the first one on its
  // second page. The result is null when the page is not built yet or the set has no such face.
  std::shared_ptr<ui::View> key(int type, int index) {
    return ui::testing::findByAccessibilityId(panel, "face_" + std::to_string(type) + "_" + std::to_string(index));
  }

  // The face pictures of the pages built so far.
  std::vector<std::shared_ptr<ui::AnimatedImageView>> facePictures() {
    std::vector<std::shared_ptr<ui::AnimatedImageView>> found;
    for (const auto& view : ui::testing::findAll<ui::AnimatedImageView>(panel)) found.push_back(view);
    return found;
  }

  std::shared_ptr<ChatFaceView> panel;
  std::vector<std::string> picked;
  int deletes = 0;
};

TEST_F(ChatFaceViewTest, PagesAreBuiltAsTheyComeIntoViewWithFacesDecodedInTheBackground) {
  // A hidden panel has to skip the building even when showPages is called.
  auto hidden = ChatFaceView::create();
  hidden->setHidden(true);
  hidden->showPages();
  EXPECT_FALSE(hidden->isPageBuilt(0, 0));
  EXPECT_FALSE(ui::testing::findByAccessibilityId(hidden, "face_0_0"));

  // The first page of the first set only; its pictures come from the workers.
  EXPECT_TRUE(panel->isPageBuilt(0, 0));
  EXPECT_FALSE(panel->isPageBuilt(1, 0));
  ASSERT_EQ(facePictures().size(), 27u);
  for (const auto& picture : facePictures()) EXPECT_FALSE(picture->animatedImage());
  // Running the main loop by itself delivers no picture. The full drain() further down also lets
  // the workers finish, and after it each face has its animation.
  loop().drain();
  for (const auto& picture : facePictures()) EXPECT_FALSE(picture->animatedImage());
  drain();
  for (const auto& picture : facePictures()) {
    ASSERT_TRUE(picture->animatedImage());
    EXPECT_FALSE(picture->animatedImage()->isEmpty());
  }

  ASSERT_TRUE(ui::testing::tap(panel->LoliFaceButton()));
  EXPECT_TRUE(panel->isPageBuilt(1, 0));
  // Choosing the second set builds the page that shows. Its other page waits until the fling below
  // brings it into view.
  EXPECT_FALSE(panel->isPageBuilt(1, 1));
  ASSERT_TRUE(ui::testing::fling(panel->LoliFaceScrollView(), {200, 0}));
  ASSERT_TRUE(ui::testing::settle(panel->LoliFaceScrollView()));
  EXPECT_TRUE(panel->isPageBuilt(1, 1));
  drain();
  // The 27 faces of the first set's page are still there, and the second set adds two pages of 14.
  ASSERT_EQ(facePictures().size(), 27u + 2 * 14);
  for (const auto& picture : facePictures()) {
    ASSERT_TRUE(picture->animatedImage());
    EXPECT_FALSE(picture->animatedImage()->isEmpty());
  }
  // The page controls stay above the pages.
  EXPECT_EQ(panel->LoliFaceScrollView()->subviews().back(), panel->LoliPageContrl());
}

TEST_F(ChatFaceViewTest, AFaceDecodedAfterItsPanelIsGoneIsDropped) {
  // A weak pointer, so the test itself does not keep the view alive. No drain has run yet, so this
  // face has still to receive its picture.
  std::weak_ptr<ui::AnimatedImageView> picture = facePictures().front();
  // The view tree and the fixture both hold the panel, so both have to let go of it.
  panel->removeFromSuperview();
  panel.reset();
  // The decode under way holds nothing of the panel.
  EXPECT_TRUE(picture.expired());
  // Lets the decode finish after its view is gone. It must end without touching the panel.
  drain();
}

TEST_F(ChatFaceViewTest, PagesFollowTheSetsGrids) {
  ASSERT_TRUE(ui::testing::tap(panel->LoliFaceButton()));
  // The second page has to be scrolled into view, or faces 14 to 27 would not exist yet.
  ASSERT_TRUE(ui::testing::fling(panel->LoliFaceScrollView(), {200, 0}));
  ASSERT_TRUE(ui::testing::settle(panel->LoliFaceScrollView()));
  ASSERT_TRUE(ui::testing::tap(panel->BrimelFaceButton()));
  EXPECT_EQ(ChatFaceView::brimelPageCount(), 1);
  EXPECT_EQ(ChatFaceView::loliPageCount(), 2);
  EXPECT_EQ(panel->BrimelPageContrl()->numberOfPages(), 1);
  EXPECT_EQ(panel->LoliPageContrl()->numberOfPages(), 2);
  // Seven columns share the width, about 53.6 points each, and a 30-point face is centred in its
  // cell.
  const double cell = 375.0 / 7;
  EXPECT_EQ(key(0, 0)->frame(), ui::Rect((cell - 30) / 2, 12.5, 30, 30));
  // 26 is 3 × 7 + 5, so the face stands in row 3, column 5, counted from zero. With rows of 55
  // points its y is 3 × 55 + 12.5 = 177.5.
  EXPECT_EQ(key(0, 26)->frame(), ui::Rect((cell - 30) / 2 + 5 * cell, 3 * 55 + 12.5, 30, 30));
  EXPECT_FALSE(key(0, 27));
  // The second Loli page starts with face 14 in its first cell.
  EXPECT_EQ(key(1, 14)->frame(), ui::Rect((75.0 - 50) / 2, 12, 50, 50));
  // The page, not the face, carries the offset of one panel width.
  EXPECT_EQ(key(1, 14)->superview()->frame().x(), 375);
  EXPECT_TRUE(key(1, 27));
  EXPECT_TRUE(panel->BrimelFaceButton()->isSelected());
  EXPECT_FALSE(panel->LoliFaceButton()->isSelected());
}

TEST_F(ChatFaceViewTest, TappedFacesHandTheirTokensOver) {
  ASSERT_TRUE(ui::testing::tap(key(0, 0)));
  ASSERT_TRUE(ui::testing::tap(key(0, 22)));
  ASSERT_TRUE(ui::testing::tap(key(0, 26)));
  // The delete key goes to its own callback, so it raises `deletes` and adds nothing to `picked`.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(panel, "faceDeleteKey")));
  EXPECT_EQ(picked, (std::vector<std::string>{"[Zibb子-大哭]", "[Zibb子-疑问]", ""}));
  EXPECT_EQ(deletes, 1);

  ASSERT_TRUE(ui::testing::tap(panel->LoliFaceButton()));
  // The sets lie side by side, each one panel width of 375 across, so the second starts at that
  // offset.
  EXPECT_EQ(panel->faceView()->contentOffset().x, 375);
  EXPECT_TRUE(panel->LoliFaceButton()->isSelected());
  EXPECT_FALSE(panel->BrimelFaceButton()->isSelected());
  ASSERT_TRUE(ui::testing::tap(key(1, 1)));
  EXPECT_EQ(picked.back(), "[Zibb娘-好顶赞]");

  ASSERT_TRUE(ui::testing::tap(panel->BrimelFaceButton()));
  EXPECT_EQ(panel->faceView()->contentOffset().x, 0);
  EXPECT_TRUE(panel->BrimelFaceButton()->isSelected());
}

TEST_F(ChatFaceViewTest, SwipingToTheSecondSetSelectsItsButton) {
  // Swiping the outer scroll view has to move the button selection just as tapping the button
  // does.
  ASSERT_TRUE(ui::testing::fling(panel->faceView(), {200, 0}));
  ASSERT_TRUE(ui::testing::settle(panel->faceView()));
  EXPECT_EQ(panel->faceView()->contentOffset().x, 375);
  EXPECT_TRUE(panel->LoliFaceButton()->isSelected());
  EXPECT_FALSE(panel->BrimelFaceButton()->isSelected());

  ASSERT_TRUE(ui::testing::fling(panel->LoliFaceScrollView(), {200, 0}));
  ASSERT_TRUE(ui::testing::settle(panel->LoliFaceScrollView()));
  EXPECT_EQ(panel->LoliPageContrl()->currentPage(), 1);
  // The control is 60 wide and a subview of the scroll view, so it has to move along with the
  // content to stay centred: 375 + 157.5 = 532.5.
  EXPECT_EQ(panel->LoliPageContrl()->frame().x(), 375 + (375 - 60) / 2.0);
}

TEST_F(ChatFaceViewTest, TappingThePageControlTurnsThePage) {
  ASSERT_TRUE(ui::testing::tap(panel->LoliFaceButton()));
  auto control = panel->LoliPageContrl();
  // Converts to window coordinates, which tapAt needs. The tap then lands 5 points inside the
  // right edge, on the side that turns to the next page.
  const ui::Rect shown = control->convertRect(control->bounds(), nullptr);
  ASSERT_TRUE(ui::testing::tapAt(window, {shown.maxX() - 5, shown.center().y}));
  // Gives the scroll to the new page time to end before its offset is read.
  advance(1);
  EXPECT_EQ(control->currentPage(), 1);
  EXPECT_EQ(panel->LoliFaceScrollView()->contentOffset().x, 375);
}

}  // namespace
