// What free frames count as placeholders: a picture that has arrived but
// whose place a frame leaves empty while the workers prepare it counts as
// one not shown yet; a picture on screen that changes size keeps a stand-in
// and counts as none.
#include "app/Shell/Runner/FramePlaceholders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Rect;

// A cover of side pixels a side, drawn into fewer points so its frames need
// it filtered.
std::shared_ptr<const graphics::Image> cover(int side) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (std::size_t index = 0; index < pixels.size(); ++index) pixels[index] = index % 3 == 0 ? 0xff203040u : 0xffe0d0c0u;
  return graphics::Image::fromPixels(side, side, std::move(pixels));
}

class FramePlaceholdersTest : public MainLoopFixture {
 protected:
  FramePlaceholdersTest() {
    graphics::RenderCaches::clear();
    net::ImageViewLoader::setSharedImageDownloader(downloader);
    root = ui::ViewController::create();
    window = ui::testing::makeWindow(root);
  }
  ~FramePlaceholdersTest() override {
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
    graphics::RenderCaches::clear();
  }

  // A frame of the screen, counted as free frames count it.
  FramePlaceholders::Counts frame() {
    EXPECT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
    placeholders.countFrame();
    return placeholders.take();
  }

  ui::testing::UIStateReset reset;
  std::shared_ptr<net::ImageDownloader> downloader = net::ImageDownloader::create();
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::Window> window;
  FramePlaceholders placeholders;
};

TEST_F(FramePlaceholdersTest, APictureLeftOutForTheWorkersCountsUntilItShows) {
  const std::string url = "http://127.0.0.1:1/covers/1.jpg";
  downloader->imageCache()->addImage(cover(600), url);
  frame();
  auto view = ui::ImageView::create(Rect(40, 120, 100, 100));
  root->view()->addSubview(view);
  net::ImageViewLoader::setImageWithURL(view, url, nullptr);
  ASSERT_EQ(view->lastLoad().state, net::ImageTarget::LoadRecord::State::arrived);

  FramePlaceholders::Counts counts = frame();
  EXPECT_EQ(counts.first, 1u) << "the place left for the workers was not counted";
  EXPECT_EQ(counts.again, 0u);
  drain();
  counts = frame();
  EXPECT_EQ(counts.first + counts.again, 0u);

  // On screen, it stands in for itself while it grows.
  view->setFrame(Rect(40, 120, 150, 150));
  counts = frame();
  EXPECT_EQ(counts.first + counts.again, 0u);
  drain();
  counts = frame();
  EXPECT_EQ(counts.first + counts.again, 0u);
  EXPECT_EQ(counts.frames, 1u);
}

}  // namespace
