// Labels given text in a window have it laid out off the main thread before
// the next frame: the frame that draws them lays out no paragraph of its own,
// and draws what the screen drawn afresh (every paragraph laid out anew)
// shows, even when a text changed again after it went to the background;
// a frame before the background got to a text lays it out itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontWarmUp.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextAhead.h"
#include "platform/ui/ViewAttachment.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"

namespace {

using foundation::Rect;

class TextAheadTest : public ControllerTestFixture {
 protected:
  void SetUp() override {
    graphics::ParagraphCache::shared().clear();
    controller = ui::ViewController::create();
    window = ui::testing::makeWindow(controller, {320, 480});
    ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  }
  void TearDown() override { ui::TextAhead::setEnabled(true); }

  // Labels as a screen's content: one line cut short, lines wrapped up to a
  // limit, two fonts in one text.
  std::vector<std::shared_ptr<ui::Label>> addLabels() {
    std::vector<std::shared_ptr<ui::Label>> labels;
    for (int i = 0; i < 3; ++i) {
      auto label = ui::Label::create(Rect(10, 20 + 120 * i, 300, 100));
      label->setFont(graphics::Font::systemFont(15 + i));
      controller->view()->addSubview(label);
      labels.push_back(label);
    }
    labels[1]->setNumberOfLines(3);
    return labels;
  }

  void setTexts(const std::vector<std::shared_ptr<ui::Label>>& labels, const std::string& tail) {
    labels[0]->setText("第一话 很长很长的标题会在这里被截断而不是换行显示出来 " + tail);
    labels[1]->setText("这是一段很长的简介文字，用来看它在三百点宽的标签里换成几行，最多三行，其余的部分省略。" + tail);
    graphics::AttributedString mixed("粗体 and regular " + tail, graphics::TextAttributes().withFont(graphics::Font::systemFont(14)));
    mixed.setFont({0, 2}, graphics::Font::boldSystemFont(18));
    labels[2]->setAttributedText(mixed);
  }

  // Draws the next frame; false with a message when it laid out paragraphs
  // itself or differs from the screen drawn afresh.
  ::testing::AssertionResult nextFrameDrawsTextLaidOutAhead() {
    const std::size_t kept = graphics::ParagraphCache::shared().size();
    const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
    if (!drawn) return ::testing::AssertionFailure() << "no frame";
    const std::size_t laidOutInFrame = graphics::ParagraphCache::shared().size() - kept;
    graphics::ParagraphCache::setEnabled(false);
    const auto fresh = ui::testing::renderScreenAfresh(2);
    graphics::ParagraphCache::setEnabled(true);
    if (!fresh) return ::testing::AssertionFailure() << "no fresh screen";
    const auto difference = ui::testing::comparePictures(*drawn->image(), *fresh);
    if (!difference.identical()) return ::testing::AssertionFailure() << "the frame differs: " << difference.description();
    if (laidOutInFrame > 0) return ::testing::AssertionFailure() << "the frame laid out " << laidOutInFrame << " paragraphs";
    return ::testing::AssertionSuccess();
  }

  // Draws frames until the main thread has loaded every font in use (at
  // most 100); how many it took.
  int framesUntilFontsInUseAreLoaded() {
    int frames = 0;
    while (graphics::hasFontInUseToWarm() && frames < 100) {
      if (!ui::WindowCompositor::shared().drawFrame(2)) {
        ADD_FAILURE() << "no frame";
        break;
      }
      loop().drain();
      ++frames;
    }
    return frames;
  }

  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::Window> window;
};

TEST_F(TextAheadTest, TheFrameAfterNewTextFindsItLaidOut) {
  const auto labels = addLabels();
  setTexts(labels, "一");
  loop().drain();
  executor().runAll();
  EXPECT_TRUE(nextFrameDrawsTextLaidOutAhead());

  // A text changed again before the background got to the first one, and a
  // label made narrower: what is drawn is the latest.
  setTexts(labels, "二");
  loop().drain();
  setTexts(labels, "三");
  labels[1]->setFrame(Rect(10, 140, 280, 100));
  loop().drain();
  executor().runAll();
  EXPECT_TRUE(nextFrameDrawsTextLaidOutAhead());

  // A frame that comes before the background reached a text lays it out
  // itself: nothing shows unlaid text.
  setTexts(labels, "四");
  loop().drain();
  const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
  ASSERT_TRUE(drawn);
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(ui::testing::comparePictures(*drawn->image(), *fresh).identical());
  executor().runAll();
}

// A label shown for the first time while its text is still being laid out
// ahead is left out of the frame, which lays out nothing; the frame after the
// text is ready shows it.
TEST_F(TextAheadTest, ALabelNewOnScreenWaitsForItsTextInsteadOfLayingItOut) {
  const auto labels = addLabels();
  setTexts(labels, "五");
  loop().drain();
  const std::size_t kept = graphics::ParagraphCache::shared().size();
  const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(graphics::ParagraphCache::shared().size(), kept) << "the frame laid text out";
  ui::TextAhead::setEnabled(false);
  for (const auto& label : labels) label->setHidden(true);
  const auto empty = ui::testing::renderScreenAfresh(2);
  for (const auto& label : labels) label->setHidden(false);
  ui::TextAhead::setEnabled(true);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(ui::testing::comparePictures(*drawn->image(), *empty).identical()) << "the labels showed";

  executor().runAll();
  graphics::GlyphWarmer::shared().waitUntilIdle();
  EXPECT_TRUE(nextFrameDrawsTextLaidOutAhead());
}

// Text laid out on another thread (labels laid out ahead, rows measured by
// the workers) may be in a font the main thread has not loaded: the frames
// after load such fonts on the main thread, one a frame, so its first
// measuring in one does not work out the font's metrics.
TEST_F(TextAheadTest, FontsLaidOutOnOtherThreadsAreLoadedOnTheMainThreadOneAFrame) {
  for (const double size : {41.0, 43.0}) {  // sizes nothing else lays out
    std::thread([size] {
      const graphics::AttributedString text("只在别的线程排过的字",
                                            graphics::TextAttributes().withFont(graphics::Font::systemFont(size)));
      (void)graphics::TextLayout::create(text, 0);
    }).join();
  }
  ASSERT_TRUE(graphics::hasFontInUseToWarm());

  const int frames = framesUntilFontsInUseAreLoaded();
  EXPECT_FALSE(graphics::hasFontInUseToWarm());
  EXPECT_GE(frames, 2) << "one font a frame";
}

// The launch's warm-up thread loads the fonts screens use most, before any
// screen lays text out in them: the main thread loads them too, between
// frames.
TEST_F(TextAheadTest, FontsWarmedUpOnAnotherThreadAreLoadedOnTheMainThreadBetweenFrames) {
  const std::vector<graphics::Font> fonts{graphics::Font::systemFont(47), graphics::Font::boldSystemFont(47)};
  std::thread([&fonts] { graphics::warmUpFontsInUse(fonts); }).join();
  ASSERT_TRUE(graphics::hasFontInUseToWarm());

  const int frames = framesUntilFontsInUseAreLoaded();
  EXPECT_FALSE(graphics::hasFontInUseToWarm());
  EXPECT_EQ(frames, 2) << "one font a frame";
}

// Pango works a font's metrics out per language, by laying a sample text of
// the language out in it: a font is in use in the languages text was laid
// out in, and the main thread loads it in those alone (a Chinese text's font
// costs no Latin sample text) when they are common, and not at all in what it
// laid out itself.
TEST_F(TextAheadTest, FontsAreInUseInTheLanguagesTheirTextWasLaidOutIn) {
  framesUntilFontsInUseAreLoaded();  // what earlier tests left
  const auto layOut = [](const std::string& text, double size) {
    (void)graphics::TextLayout::create(
        graphics::AttributedString(text, graphics::TextAttributes().withFont(graphics::Font::systemFont(size))), 0);
  };
  const auto layOutOnAnotherThread = [&layOut](const std::string& text, double size) {
    std::thread([&] { layOut(text, size); }).join();
  };
  const struct {
    std::string text;
    int frames;
  } cases[] = {
      {"只有中文", 1},            // in the layouts' language
      {"中文和 Latin", 1},        // in Latin's too
      {"又是中文 and Latin", 0},  // nothing new
      {"中文和カタカナ", 0},      // a rare language: left to the thread meeting it
  };
  for (const auto& [text, frames] : cases) {
    layOutOnAnotherThread(text, 39);
    EXPECT_EQ(framesUntilFontsInUseAreLoaded(), frames) << text;
  }

  layOut("主线程先排", 35);
  layOutOnAnotherThread("别的线程后排", 35);
  EXPECT_FALSE(graphics::hasFontInUseToWarm()) << "laid out on the main thread first";
}

// A warm-up puts fonts in use in the language it warms them up in.
TEST_F(TextAheadTest, WarmedUpFontsAreInUseInTheLanguageTheyWereWarmedUpIn) {
  framesUntilFontsInUseAreLoaded();  // what earlier tests left
  const std::vector<graphics::Font> fonts{graphics::Font::systemFont(37), graphics::Font::boldSystemFont(37)};
  std::thread([&fonts] { graphics::warmUpFontsInUse(fonts); }).join();
  EXPECT_EQ(framesUntilFontsInUseAreLoaded(), 2) << "in the layouts' language";
  std::thread([&fonts] { graphics::warmUpLatinFontsInUse({fonts[0]}); }).join();
  EXPECT_EQ(framesUntilFontsInUseAreLoaded(), 1) << "in Latin's";
  std::thread([&fonts] {
    const graphics::AttributedString text("中文 and Latin", graphics::TextAttributes().withFont(fonts[0]));
    (void)graphics::TextLayout::create(text, 0);
  }).join();
  EXPECT_EQ(framesUntilFontsInUseAreLoaded(), 0) << "laid out as warmed up";
}

// A label's text with animated faces, laid out ahead, lands in the paragraph
// cache. Once the label is gone the cache may hold the last reference to a
// face's view, and a worker laying out other text evicts it: the face (its
// view, its animation's timer) goes on the main thread, never on the worker.
TEST_F(TextAheadTest, AnimatedFacesEvictedFromTheCacheByAWorkerGoOnTheMainThread) {
  foundation::dispatch::setGlobalExecutorForTesting(std::make_shared<foundation::dispatch::ThreadPool>(2));
  const auto workersDone = [] {
    return foundation::dispatch::globalExecutor()->blocksInFlight() == 0 && ui::TextAhead::isIdle();
  };
  std::vector<std::weak_ptr<ui::View>> faces;
  const auto frame = [](graphics::Color color) { return graphics::Image::solidColor(color, {10, 10}); };
  const auto animated = graphics::Image::animated(
      {{frame(graphics::Color::hex(0xff0000)), 0.1}, {frame(graphics::Color::hex(0x00ff00)), 0.1}});
  graphics::AttributedString text("笑一个 ");
  for (int i = 0; i < 3; ++i) {
    text.append(ui::ViewAttachment::attachmentStringWithContent(
        [&faces, animated] {
          auto face = ui::AnimatedImageView::create(graphics::AnimatedImage::withImage(animated));
          faces.push_back(face);
          return face;
        },
        ui::ContentMode::center, {16, 16}, graphics::Font::systemFont(15), graphics::AttachmentAlignment::bottom,
        "[笑]"));
  }
  auto shown = ui::RichTextLabel::create(Rect(10, 20, 300, 40));
  controller->view()->addSubview(shown);
  shown->setTextLayout(graphics::TextLayout::create(text, 300), text);
  auto measured = ui::Label::create(Rect(10, 80, 300, 40));
  measured->setAttributedText(text);
  controller->view()->addSubview(measured);
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  ASSERT_TRUE(runUntil(workersDone));
  drain();
  ASSERT_EQ(faces.size(), 3u);

  shown->removeFromSuperview();
  measured->removeFromSuperview();
  shown.reset();
  measured.reset();
  text = graphics::AttributedString();
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));  // the screen without them
  drain();
  for (const auto& face : faces) ASSERT_FALSE(face.expired()) << "the cache no longer holds the faces";

  foundation::dispatch::global().async([] {
    for (std::size_t i = 0; i < graphics::ParagraphCache::kCapacity + 8; ++i) {
      (void)graphics::TextLayout::create(graphics::AttributedString("别的段落 " + std::to_string(i)), 200);
    }
  });
  ASSERT_TRUE(runUntil(workersDone));
  drain();
  for (const auto& face : faces) EXPECT_TRUE(face.expired());
}

}  // namespace
