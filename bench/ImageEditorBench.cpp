// The image editor's drawing: a 3-panel storyboard page (a picture in each
// panel, freehand strokes over them, two speech bubbles) rendered to a
// 750 x 1334 picture (375 x 667 points at 2x) through the editor's views,
// next to drawing the same pictures, strokes and texts straight with the
// graphics library (the goal: within 1.5x); and one stroke update on screen,
// a finger move on a panel and the window's next frame (the goal: under
// 16 ms). A single-picture page with 10 and 50 items (plain texts and
// bubbles of every style, some turned) loaded as a draft loads it: drawn,
// exported, and one item dragged by a finger with the window's next frame,
// each next to the same items drawn straight (the goal: within 1.5x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/EditorViewControllerDelegate.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/SingleEditViewController.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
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
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"

namespace {

constexpr double kScale = 2;
constexpr graphics::Size kScreen{375, 667};
constexpr int kStrokesPerPanel = 3;
constexpr int kPointsPerStroke = 20;

void useManualClock() {
  static const bool once = [] {
    foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
    return true;
  }();
  (void)once;
}

// Only window's frames are drawn by the compositor.
void showOnly(const std::shared_ptr<ui::Window>& window) {
  for (const auto& other : ui::Application::shared()->windows()) other->setHidden(other != window);
}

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
    useManualClock();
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
  showOnly(scene.window());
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

// A single-picture page with items loaded through the editor's draft
// loading, on a window of its own: a third plain texts, the rest bubbles of
// the ten styles, every fourth turned, spread over the canvas in a grid
// that overlaps them as a busy page does.
class ItemsScene {
 public:
  // The scene of count items; a scene of another count is put away first.
  static ItemsScene& of(int count) {
    static std::unique_ptr<ItemsScene> scene;
    if (!scene || scene->_count != count) {
      scene.reset();
      scene.reset(new ItemsScene(count));
    }
    showOnly(scene->_window);
    return *scene;
  }

  const std::shared_ptr<SingleEditViewController>& page() const { return _page; }
  const std::shared_ptr<ui::Window>& window() const { return _window; }
  std::vector<std::shared_ptr<DialogView>> items() const {
    std::vector<std::shared_ptr<DialogView>> found;
    for (const auto& child : _page->contentWindow()->subviews()) {
      if (auto item = std::dynamic_pointer_cast<DialogView>(child)) found.push_back(item);
    }
    return found;
  }
  // The item a finger drags: one in the middle of the pile.
  std::shared_ptr<DialogView> draggedItem() const { return _dragged.lock(); }
  std::size_t draggedIndex() const { return static_cast<std::size_t>(_count / 2); }
  // Where the finger is at a step, from where it went down.
  static foundation::Point dragOffset(int step) {
    const int t = step % 40;
    const double d = 3.0 * (t < 20 ? t : 40 - t);
    return {20 + d, 20 + d / 2};
  }

  // A finger down on the dragged item's text, moved past the pan's start.
  void beginDrag() {
    // None selected, so no handle lies over the text; the item back where
    // it was loaded.
    DialogView::setActiveTextView(nullptr);
    draggedItem()->setCenter(_home);
    ui::testing::runUntilIdle();
    const auto before = draggedItem()->center();
    _dragStart = ui::testing::tapPoint(*draggedItem()->dialogLabel());
    _drag = ui::testing::Finger::down(_window, _dragStart);
    _drag->moveTo({_dragStart.x + 20, _dragStart.y + 20});
    if (draggedItem()->center() == before) std::abort();  // the finger missed the item
  }
  // The finger a few points further along a back-and-forth path.
  void moveDrag(int step) {
    const auto offset = dragOffset(step);
    _drag->moveTo({_dragStart.x + offset.x, _dragStart.y + offset.y});
  }
  void endDrag() { _drag.reset(); }

 private:
  explicit ItemsScene(int count) : _count(count) {
    useManualClock();
    static const char* const kTexts[] = {"今天也要加油！", "这一格画得真好", "哈哈", "等等我", "真的吗？",
                                         "明天见", "好久不见了呢", "嗯"};
    // Canvas-sized model values, as a draft stores them.
    const foundation::Size canvas{355, 498};
    EditViewCacheModel model;
    model.zivovViewImage = panelPicture(1);
    const int columns = 5;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<DialogViewModel>();
      item->index = i % 3 == 0 ? -1 : i % 10;
      item->text = kTexts[i % 8];
      item->fontSize = 14 + (i % 4) * 3;
      item->scale = 0.45 + 0.1 * (i % 3);
      item->arg = i % 4 == 1 ? 0.25 : 0;
      item->center = {canvas.width * (0.1 + 0.8 * (i % columns) / (columns - 1)),
                      canvas.height * (0.1 + 0.8 * (rows > 1 ? static_cast<double>(i / columns) / (rows - 1) : 0.5))};
      model.dialogArray.push_back(item);
    }
    _page = SingleEditViewController::getInstanceWithModel(model);
    _window = ui::testing::makeWindow(_page, kScreen);
    _window->layoutIfNeeded();
    const auto all = items();
    if (static_cast<int>(all.size()) != count) std::abort();
    _dragged = all[count / 2];
    _home = all[count / 2]->center();
  }

  int _count;
  std::shared_ptr<SingleEditViewController> _page;
  std::shared_ptr<ui::Window> _window;
  std::weak_ptr<DialogView> _dragged;
  foundation::Point _home;
  std::optional<ui::testing::Finger> _drag;
  foundation::Point _dragStart;
};

// The pager of an exported page: keeps the picture.
class ExportCatcher : public EditorViewControllerDelegate {
 public:
  void addViewController(const std::shared_ptr<BaseEditorViewController>&, BaseEditorViewController&) override {}
  void deleteViewController(BaseEditorViewController&) override {}
  void pageTurning(ui::Button&, BaseEditorViewController&) override {}
  void callbackSynthesisNewImage(std::shared_ptr<const graphics::Image> image) override { picture = std::move(image); }
  std::shared_ptr<const graphics::Image> picture;
};

// What the items page shows, taken from the editor once, drawn straight.
class RawItemsPage {
 public:
  explicit RawItemsPage(const ItemsScene& scene) {
    const auto& page = scene.page();
    const auto& canvas = page->contentWindow();
    _canvasSize = canvas->bounds().size;
    _background = canvas->backgroundColor();
    const auto& panel = page->selectedEditView();
    _picture = panel->imageview()->image();
    _pictureFrame = panel->imageview()->convertRect(panel->imageview()->bounds(), canvas.get());
    for (const auto& item : scene.items()) _items.push_back(rawItem(*item));
  }

  foundation::Size canvasSize() const { return _canvasSize; }

  // The canvas at the context's origin; only what meets area when given.
  void draw(graphics::DrawingContext& context, std::optional<foundation::Rect> area = std::nullopt) const {
    graphics::DrawingContext::SavedState saved(context);
    if (area) context.clipToRect(*area);
    context.fillRect({{0, 0}, _canvasSize}, _background);
    if (_picture) context.drawImage(*_picture, _pictureFrame);
    for (const auto& item : _items) {
      if (area && !area->intersects(item.reach)) continue;
      graphics::DrawingContext::SavedState placed(context);
      context.translate(item.center.x, item.center.y);
      context.concat(item.turn);
      context.translate(-item.size.width / 2, -item.size.height / 2);
      if (item.picture) context.drawImage(*item.picture, {{0, 0}, item.size});
      if (item.text) item.text->draw(context.native(), item.textOrigin);
    }
  }

  // Puts the item at index offset from where it was taken; where it
  // reached before and reaches now.
  std::pair<foundation::Rect, foundation::Rect> moveItem(std::size_t index, foundation::Point offset) {
    Item& item = _items[index];
    const auto before = item.reach;
    item.center = {item.takenCenter.x + offset.x, item.takenCenter.y + offset.y};
    item.reach = item.takenReach.offsetBy(offset.x, offset.y);
    return {before, item.reach};
  }

 private:
  struct Item {
    foundation::Point center;
    foundation::Point takenCenter;
    foundation::Rect takenReach;
    foundation::Size size;
    foundation::AffineTransform turn;
    std::shared_ptr<const graphics::Image> picture;
    std::shared_ptr<const graphics::TextLayout> text;
    foundation::Point textOrigin;
    foundation::Rect reach;
  };

  static Item rawItem(const DialogView& item) {
    Item raw;
    raw.center = item.center();
    raw.size = item.bounds().size;
    raw.turn = item.transform();
    if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(item.subviews().front())) raw.picture = picture->image();
    const auto& label = item.dialogLabel();
    graphics::TextAttributes attributes;
    attributes.font = label->font();
    attributes.foregroundColor = graphics::Color::black().withAlpha(label->alpha());
    graphics::ParagraphStyle style;
    style.alignment = graphics::TextAlignment::center;
    attributes.paragraphStyle = style;
    const auto frame = label->frame();
    raw.text = graphics::TextLayout::create(graphics::AttributedString(label->text(), attributes), frame.width());
    raw.textOrigin = {frame.x(), frame.y() + (frame.height() - raw.text->size().height) / 2};
    raw.reach = item.frame().insetBy(-10, -10);  // with the handles of a selected item
    raw.takenCenter = raw.center;
    raw.takenReach = raw.reach;
    return raw;
  }

  foundation::Size _canvasSize;
  graphics::Color _background;
  std::shared_ptr<const graphics::Image> _picture;
  foundation::Rect _pictureFrame;
  std::vector<Item> _items;
};

// The steps callgrind counts (bench/editor-items dumps before each).
[[gnu::noinline]] std::shared_ptr<const graphics::Image> editorDrawsItems(SingleEditViewController& page) {
  return page.renderContentWindow();
}
[[gnu::noinline]] std::shared_ptr<const graphics::Image> rawDrawsItems(const RawItemsPage& raw) {
  auto bitmap = graphics::BitmapContext::begin(raw.canvasSize(), false, kScale);
  raw.draw(bitmap->context());
  return bitmap->finishImage();
}
[[gnu::noinline]] std::shared_ptr<const graphics::Image> editorExportsItems(SingleEditViewController& page,
                                                                             ExportCatcher& catcher) {
  page.synthesisNewImage();
  return std::move(catcher.picture);
}
// The export's box and placement, as the editor composes it.
[[gnu::noinline]] std::shared_ptr<const graphics::Image> rawExportsItems(const RawItemsPage& raw,
                                                                          foundation::Rect box) {
  auto bitmap = graphics::BitmapContext::begin(box.size, false, kScale);
  auto& context = bitmap->context();
  const auto canvas = raw.canvasSize();
  context.translate(std::floor(-2 - box.x()), std::floor(-2 - box.y()));
  context.scale(std::floor(canvas.width + 1) / canvas.width, std::floor(canvas.height + 1) / canvas.height);
  raw.draw(context);
  return bitmap->finishImage();
}
[[gnu::noinline]] const graphics::BitmapContext* editorMovesItem(ItemsScene& scene, int step) {
  scene.moveDrag(step);
  return ui::WindowCompositor::shared().drawFrame(kScale);
}
[[gnu::noinline]] void rawMovesItem(const RawItemsPage& raw, graphics::BitmapContext& frame, foundation::Point canvasOrigin,
                                    foundation::Rect before, foundation::Rect after) {
  auto& context = frame.context();
  graphics::DrawingContext::SavedState saved(context);
  context.translate(canvasOrigin.x, canvasOrigin.y);
  raw.draw(context, before.unionWith(after));
}
[[gnu::noinline]] void endSteps() { benchmark::ClobberMemory(); }

void BM_EditorDrawsItems(benchmark::State& state) {
  ItemsScene& scene = ItemsScene::of(static_cast<int>(state.range(0)));
  editorDrawsItems(*scene.page());  // fills the caches
  for (auto _ : state) {
    auto image = editorDrawsItems(*scene.page());
    if (!image) std::abort();
    benchmark::DoNotOptimize(image);
  }
  endSteps();
}
BENCHMARK(BM_EditorDrawsItems)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RawDrawsItems(benchmark::State& state) {
  const RawItemsPage raw(ItemsScene::of(static_cast<int>(state.range(0))));
  rawDrawsItems(raw);
  for (auto _ : state) benchmark::DoNotOptimize(rawDrawsItems(raw));
  endSteps();
}
BENCHMARK(BM_RawDrawsItems)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_EditorExportsItems(benchmark::State& state) {
  ItemsScene& scene = ItemsScene::of(static_cast<int>(state.range(0)));
  auto catcher = std::make_shared<ExportCatcher>();
  scene.page()->setDelegate(catcher);
  editorExportsItems(*scene.page(), *catcher);
  for (auto _ : state) {
    auto image = editorExportsItems(*scene.page(), *catcher);
    if (!image) std::abort();
    benchmark::DoNotOptimize(image);
  }
  scene.page()->setDelegate({});
  endSteps();
}
BENCHMARK(BM_EditorExportsItems)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RawExportsItems(benchmark::State& state) {
  ItemsScene& scene = ItemsScene::of(static_cast<int>(state.range(0)));
  const RawItemsPage raw(scene);
  const auto box = scene.page()->clipRect();
  rawExportsItems(raw, box);
  for (auto _ : state) benchmark::DoNotOptimize(rawExportsItems(raw, box));
  endSteps();
}
BENCHMARK(BM_RawExportsItems)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One finger move of a dragged item and the window's frame that shows it.
void BM_EditorMovesItem(benchmark::State& state) {
  ItemsScene& scene = ItemsScene::of(static_cast<int>(state.range(0)));
  ui::WindowCompositor::shared().drawFrame(kScale);
  scene.beginDrag();
  ui::WindowCompositor::shared().drawFrame(kScale);
  int step = 0;
  editorMovesItem(scene, step++);
  for (auto _ : state) benchmark::DoNotOptimize(editorMovesItem(scene, step++));
  scene.endDrag();
  endSteps();
}
BENCHMARK(BM_EditorMovesItem)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The same move drawn straight: the canvas redrawn where the item was and is.
void BM_RawMovesItem(benchmark::State& state) {
  ItemsScene& scene = ItemsScene::of(static_cast<int>(state.range(0)));
  RawItemsPage raw(scene);
  const auto& canvas = scene.page()->contentWindow();
  const auto origin = canvas->convertPoint({0, 0}, scene.window().get());
  auto frame = graphics::BitmapContext::begin(kScreen, true, kScale);
  frame->context().fillRect({{0, 0}, kScreen}, graphics::Color::whiteColor());
  raw.moveItem(scene.draggedIndex(), ItemsScene::dragOffset(0));
  raw.draw(frame->context());
  int step = 0;
  {
    const auto [before, after] = raw.moveItem(scene.draggedIndex(), ItemsScene::dragOffset(step++));
    rawMovesItem(raw, *frame, origin, before, after);
  }
  for (auto _ : state) {
    const auto [before, after] = raw.moveItem(scene.draggedIndex(), ItemsScene::dragOffset(step++));
    rawMovesItem(raw, *frame, origin, before, after);
  }
  endSteps();
}
BENCHMARK(BM_RawMovesItem)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
