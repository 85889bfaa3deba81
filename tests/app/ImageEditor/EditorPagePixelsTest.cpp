// The pixels of a composed edit page: a stroke drawn with the eraser shows in
// the page picture and in the single-picture page's stored snapshot; a
// bubble shows in the page picture (publishing, the draft cover) but not in
// the snapshot, which keeps its bubbles apart to put them back as views.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/General/Views/VerticalButton.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/SingleEditViewController.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/OperationBarView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Touches.h"
#include "testing/NavigationWindowFixture.h"

namespace {

const graphics::Color kPictureGray = graphics::Color::rgba(0.5, 0.5, 0.5, 1);

bool isWhite(const graphics::Color& c) { return c.red > 0.9 && c.green > 0.9 && c.blue > 0.9; }
bool isDark(const graphics::Color& c) { return c.red < 0.25 && c.green < 0.25 && c.blue < 0.25; }

// Dark pixels (the bubble's text) inside rect, in points of a picture.
std::size_t darkPixelsIn(const graphics::Image& picture, const foundation::Rect& rect) {
  const double scale = picture.scale();
  std::size_t dark = 0;
  for (int y = static_cast<int>(rect.y() * scale); y < static_cast<int>((rect.y() + rect.height()) * scale); ++y) {
    for (int x = static_cast<int>(rect.x() * scale); x < static_cast<int>((rect.x() + rect.width()) * scale); ++x) {
      if (isDark(picture.colorAt(x, y))) ++dark;
    }
  }
  return dark;
}

graphics::Color colorAtPoint(const graphics::Image& picture, foundation::Point point) {
  return picture.colorAt(static_cast<int>(point.x * picture.scale()), static_cast<int>(point.y * picture.scale()));
}

class EditorPagePixelsTest : public NavigationWindowFixture {
 protected:
  EditorPagePixelsTest() : NavigationWindowFixture([] { foundation::UserDefaults::resetStandardUserDefaults(); }) {}
  void SetUp() override {
    NSUserDefaultsCoverViewKey::setValueForKey(BaseEditorViewController::kGuideKey);
    showNavigationWindow("圈子");
  }
};

TEST_F(EditorPagePixelsTest, StrokesShowEverywhereAndBubblesOnlyInThePagePicture) {
  auto pager = EditorPageViewController::create();
  pager->setDataSource({graphics::Image::solidColor(kPictureGray, {300, 420}, 2)});
  push(pager);
  auto page = std::dynamic_pointer_cast<SingleEditViewController>(pager->editViewControllersArrary().at(0));
  ASSERT_TRUE(page);
  const auto panel = page->selectedEditView();
  const auto canvas = page->contentWindow();

  // A stroke across the lower part of the picture, drawn with the eraser on.
  ASSERT_TRUE(ui::testing::tap(page->operationBar()->eraserButton()));
  const auto picture = panel->imageview()->frame();
  const double strokeY = picture.y() + picture.height() * 0.85;
  const foundation::Point strokeStart{picture.x() + picture.width() * 0.2, strokeY};
  const foundation::Point strokeEnd{picture.x() + picture.width() * 0.8, strokeY};
  ui::testing::drag(_window, panel->convertPoint(strokeStart, _window.get()), panel->convertPoint(strokeEnd, _window.get()));
  ASSERT_EQ(page->eraserTool()->getUndoArrayCount(), 1u);
  ASSERT_TRUE(ui::testing::tap(page->operationBar()->eraserButton()));

  // A bubble in the middle of the canvas, left with its placeholder text.
  ASSERT_TRUE(ui::testing::tap(page->operationBar()->textButton()));
  drain();
  const auto bubbles = ui::testing::findAll<DialogView>(canvas);
  ASSERT_EQ(bubbles.size(), 1u);
  page->textTool()->setActive(false);
  const foundation::Rect bubbleArea = bubbles[0]->frame();
  ASSERT_LT(bubbleArea.y() + bubbleArea.height(), panel->convertPoint(strokeStart, canvas.get()).y);

  const auto composed = page->renderContentWindow();
  const auto stored = page->cacheModel()->zivovViewImage;
  ASSERT_TRUE(composed);
  ASSERT_TRUE(stored);
  ASSERT_EQ(composed->pixelWidth(), stored->pixelWidth());

  const foundation::Point strokeMiddle = panel->convertPoint({(strokeStart.x + strokeEnd.x) / 2, strokeY}, canvas.get());
  const foundation::Point besideStroke{strokeMiddle.x, strokeMiddle.y - 30};
  for (const auto& shot : {composed, stored}) {
    EXPECT_TRUE(isWhite(colorAtPoint(*shot, strokeMiddle)));
    EXPECT_NEAR(colorAtPoint(*shot, besideStroke).red, kPictureGray.red, 0.02);
  }
  EXPECT_GT(darkPixelsIn(*composed, bubbleArea), 20u);
  EXPECT_EQ(darkPixelsIn(*stored, bubbleArea), 0u);
  // Taking the snapshot puts the bubble back on screen.
  EXPECT_FALSE(bubbles[0]->isHidden());
}

// A finger dragging one of two bubbles draws the screen again only where the
// bubble was and is, and the frame shows what drawing it whole shows.
TEST_F(EditorPagePixelsTest, DraggingABubbleRedrawsOnlyWhereItWasAndIs) {
  auto pager = EditorPageViewController::create();
  pager->setDataSource({graphics::Image::solidColor(kPictureGray, {300, 420}, 2)});
  push(pager);
  auto page = std::dynamic_pointer_cast<SingleEditViewController>(pager->editViewControllersArrary().at(0));
  ASSERT_TRUE(page);
  const auto canvas = page->contentWindow();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(ui::testing::tap(page->operationBar()->textButton()));
    drain();
  }
  ASSERT_EQ(ui::testing::findAll<DialogView>(canvas).size(), 2u);
  const auto moved = DialogView::activeTextView();
  ASSERT_TRUE(moved);

  auto& compositor = ui::WindowCompositor::shared();
  compositor.reset();
  ASSERT_TRUE(compositor.drawFrame(2));
  // The page's picture, prepared off the main thread, swapped in.
  drain();
  ASSERT_TRUE(compositor.drawFrame(2));
  const foundation::Rect before = canvas->convertRect(moved->frame(), _window.get());
  ASSERT_TRUE(ui::testing::dragBy(std::static_pointer_cast<ui::View>(moved->dialogLabel()), {60, 80}));
  drain();
  const foundation::Rect after = canvas->convertRect(moved->frame(), _window.get());
  ASSERT_GT(after.y(), before.y() + 60);
  const auto partial = compositor.renderFrame(2);
  ASSERT_TRUE(partial);

  // The handles stick out of a selected bubble by half their size.
  const foundation::Rect allowed = before.unionWith(after).insetBy(-12, -12);
  const foundation::Rect drawn = compositor.lastDrawnArea();
  EXPECT_GE(drawn.minX(), allowed.minX());
  EXPECT_GE(drawn.minY(), allowed.minY());
  EXPECT_LE(drawn.maxX(), allowed.maxX());
  EXPECT_LE(drawn.maxY(), allowed.maxY());
  const foundation::Rect screen = _window->bounds();
  EXPECT_LT(drawn.width() * drawn.height(), screen.width() * screen.height() / 3);

  compositor.reset();
  const auto whole = compositor.renderFrame(2);
  ASSERT_TRUE(whole);
  EXPECT_EQ(compositor.lastDrawnArea(), screen);
  ASSERT_EQ(partial->pixels().size(), whole->pixels().size());
  EXPECT_TRUE(std::equal(partial->pixels().begin(), partial->pixels().end(), whole->pixels().begin()));
}

}  // namespace
