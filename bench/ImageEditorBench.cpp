// The image editor's drawing: a 3-panel storyboard page (a picture in each
// panel, freehand strokes over them, two speech bubbles) rendered to a
// 750 x 1334 picture (375 x 667 points at 2x) through the editor's views,
// next to drawing the same pictures, strokes and texts straight with the
// graphics library (the goal: within 1.5x); and one stroke update on screen,
// a finger move on a panel and the window's next frame (the goal: under
// 16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/storyBoardModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/WindowDriver.h"

namespace {

constexpr double kScale = 2;
constexpr graphics::Size kScreen{375, 667};
constexpr int kStrokesPerPanel = 3;
constexpr int kPointsPerStroke = 20;

std::shared_ptr<const graphics::Image> panelPicture(int seed) {
  auto bitmap = graphics::BitmapContext::begin({600, 900}, true, 1);
  auto& context = bitmap->context();
  context.drawLinearGradient({{graphics::Color::rgb255(200, 60 + seed * 50, 90), graphics::Color::rgb255(30, 40, 160)}, {}},
                             {0, 0}, {600, 900});
  for (int i = 0; i < 4; ++i) {
    context.fillPath(graphics::BezierPath::rect({40.0 + i * 60, 60.0 + i * 180, 300, 140}), graphics::Color::white(1, 0.3));
  }
  return bitmap->image();
}

// An edit page on a window, every panel filled and drawn over, two bubbles.
class EditorScene {
 public:
  static EditorScene& shared() {
    static EditorScene* scene = new EditorScene;  // kept for the program
    return *scene;
  }

  const std::shared_ptr<StoryBoardViewController>& page() const { return _page; }
  const std::shared_ptr<ui::Window>& window() const { return _window; }

  // A finger drawing on the first panel, moved by each update.
  void beginLiveStroke() {
    const auto panel = _page->editViewArray().front();
    _liveCenter = panel->convertPoint({panel->bounds().width() / 2, panel->bounds().height() / 2}, _window.get());
    _live = ui::EventDispatcher::shared().touchesBegan(_window, {_liveCenter});
  }
  void moveLiveStroke(int step) {
    const double dx = (step % 40) - 20;
    const double dy = ((step / 40) % 20) - 10;
    ui::EventDispatcher::shared().touchesMoved(_live, {{_liveCenter.x + dx * 3, _liveCenter.y + dy * 3}});
  }
  void endLiveStroke() {
    ui::EventDispatcher::shared().touchesEnded(_live);
    _page->eraserTool()->undoAction();
  }

 private:
  EditorScene() {
    foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
    _page = StoryBoardViewController::create();
    const auto library = storyBoardModel::library();
    if (library.empty()) std::abort();
    _page->setPlistDic(library.front()->plistDic());
    if (_page->editViewArray().size() != 3) std::abort();
    _window = ui::testing::makeWindow(_page, kScreen);
    _window->layoutIfNeeded();
    int seed = 0;
    for (const auto& panel : _page->editViewArray()) panel->setImageViewData(panelPicture(seed++));
    _page->eraserTool()->setActive(true);
    for (const auto& panel : _page->editViewArray()) drawStrokes(*panel);
    _page->textTool()->readyToReceiveNotification();
    _page->textTool()->addTextView();
    _page->textTool()->addTextView();
    auto bubbles = bubblesOf(*_page);
    if (bubbles.size() != 2) std::abort();
    bubbles[0]->setText("今天也要加油！");
    bubbles[1]->setText("这一格画得真好");
    bubbles[1]->changeStyleWithIndex(1);
    bubbles[0]->setCenter({bubbles[0]->center().x, 120});
    _page->textTool()->setActive(false);
    _window->layoutIfNeeded();
  }

  void drawStrokes(ZivovImageEditView& panel) {
    const double w = panel.bounds().width(), h = panel.bounds().height();
    for (int stroke = 0; stroke < kStrokesPerPanel; ++stroke) {
      auto at = [&](int i) {
        const double t = static_cast<double>(i) / kPointsPerStroke;
        return panel.convertPoint({w * (0.15 + 0.7 * t), h * (0.25 + 0.2 * stroke) + 20 * (i % 3)}, _window.get());
      };
      auto touches = ui::EventDispatcher::shared().touchesBegan(_window, {at(0)});
      for (int i = 1; i <= kPointsPerStroke; ++i) ui::EventDispatcher::shared().touchesMoved(touches, {at(i)});
      ui::EventDispatcher::shared().touchesEnded(touches);
    }
  }

  static std::vector<std::shared_ptr<DialogView>> bubblesOf(const StoryBoardViewController& page) {
    std::vector<std::shared_ptr<DialogView>> found;
    for (const auto& child : page.contentWindow()->subviews()) {
      if (auto bubble = std::dynamic_pointer_cast<DialogView>(child)) found.push_back(bubble);
    }
    return found;
  }

  std::shared_ptr<StoryBoardViewController> _page;
  std::shared_ptr<ui::Window> _window;
  ui::TouchSet _live;
  foundation::Point _liveCenter;
};

// The page's view tree drawn by the editor's own views.
void BM_EditorRendersStoryboardPage(benchmark::State& state) {
  EditorScene& scene = EditorScene::shared();
  const auto& page = scene.page();
  for (auto _ : state) {
    for (const auto& panel : page->editViewArray()) panel->setIsInRendingState(true);
    auto image = ui::ViewRenderer::snapshot(*page->view(), kScale);
    for (const auto& panel : page->editViewArray()) panel->setIsInRendingState(false);
    if (!image || image->pixelWidth() != 750 || image->pixelHeight() != 1334) std::abort();
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_EditorRendersStoryboardPage)->Unit(benchmark::kMillisecond);

// What the page shows, taken from the editor once.
struct RawPanel {
  graphics::Rect frame;
  std::optional<graphics::BezierPath> outline;
  std::shared_ptr<const graphics::Image> picture;
  graphics::Rect pictureFrame;
  std::vector<graphics::BezierPath> strokes;
  double strokeWidth = 1;
};
struct RawBubble {
  graphics::Rect frame;
  std::shared_ptr<const graphics::TextLayout> text;
};

// The same pictures, strokes and texts drawn straight onto a bitmap.
void BM_RawGraphicsDrawsSamePage(benchmark::State& state) {
  EditorScene& scene = EditorScene::shared();
  const auto& page = scene.page();
  const auto canvas = page->contentWindow()->frame();
  std::vector<RawPanel> panels;
  for (const auto& panel : page->editViewArray()) {
    RawPanel raw;
    raw.frame = panel->frame();
    raw.outline = panel->realCellArea();
    raw.picture = panel->imageview()->image();
    raw.pictureFrame = panel->imageview()->frame();
    for (const auto& layer : panel->drawer()->layer()->sublayers()) {
      auto shape = std::dynamic_pointer_cast<ui::ShapeLayer>(layer);
      if (!shape || !shape->path()) continue;
      raw.strokes.push_back(*shape->path());
      raw.strokeWidth = shape->lineWidth();
    }
    panels.push_back(std::move(raw));
  }
  std::vector<RawBubble> bubbles;
  for (const auto& child : page->contentWindow()->subviews()) {
    auto bubble = std::dynamic_pointer_cast<DialogView>(child);
    if (!bubble) continue;
    graphics::TextAttributes attributes;
    attributes.font = bubble->font();
    attributes.foregroundColor = graphics::Color::black();
    const auto label = bubble->labelFrame();
    bubbles.push_back({bubble->frame(), graphics::TextLayout::create(graphics::AttributedString(bubble->text(), attributes),
                                                                     label.width())});
  }
  const auto background = graphics::Color::rgba(0.9, 0.9, 0.9, 1);
  for (auto _ : state) {
    auto bitmap = graphics::BitmapContext::begin(kScreen, true, kScale);
    auto& context = bitmap->context();
    context.fillRect({{0, 0}, kScreen}, graphics::Color::whiteColor());
    context.fillRect(canvas, background);
    context.save();
    context.translate(canvas.x(), canvas.y());
    for (const auto& panel : panels) {
      context.save();
      context.translate(panel.frame.x(), panel.frame.y());
      if (panel.outline) context.clip(*panel.outline);
      context.clipToRect({0, 0, panel.frame.width(), panel.frame.height()});
      context.fillRect({0, 0, panel.frame.width(), panel.frame.height()}, graphics::Color::whiteColor());
      if (panel.picture) context.drawImage(*panel.picture, panel.pictureFrame);
      for (const auto& stroke : panel.strokes) context.strokePath(stroke, graphics::Color::whiteColor());
      context.restore();
    }
    for (const auto& bubble : bubbles) {
      context.strokeRect(bubble.frame, graphics::Color::black());
      if (bubble.text) bubble.text->draw(context.native(), bubble.frame.origin);
    }
    context.restore();
    benchmark::DoNotOptimize(bitmap->image());
  }
}
BENCHMARK(BM_RawGraphicsDrawsSamePage)->Unit(benchmark::kMillisecond);

// One finger move on a panel with the eraser on, and the frame that shows it.
void BM_StrokeUpdateOnScreen(benchmark::State& state) {
  EditorScene& scene = EditorScene::shared();
  ui::WindowCompositor::shared().drawFrame(kScale);
  scene.beginLiveStroke();
  int step = 0;
  for (auto _ : state) {
    scene.moveLiveStroke(step++);
    benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  }
  scene.endLiveStroke();
}
BENCHMARK(BM_StrokeUpdateOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
