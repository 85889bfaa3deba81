/*
 * Shows the app in an SDL window and turns mouse and keyboard input into touches and typing.
 * open() sets up SDL, window, renderer and texture, and gives null if any of them fails. run()
 * then loops until the window is closed: it empties the event queue, gives the main run loop a
 * short turn, and when a frame is due copies the picture from drawFrame into the texture and
 * presents it. The scale given to open() links both directions, from points to pixels for the
 * picture and from pixels to points for the mouse.
 */
#include "tools/desktop/DesktopWindow.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "tools/desktop/SdlLibrary.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;

}  // namespace

// Owns the SDL objects. It may be made only after InitSubSystem() has succeeded, because its
// destructor always makes the matching QuitSubSystem() call. A handle stays null until it is
// created, so open() can return at any step and still clean up.
struct DesktopWindow::Native {
  const SdlLibrary& sdl;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int pixelWidth = 0;
  int pixelHeight = 0;

  explicit Native(const SdlLibrary& library) : sdl(library) {}
  // Reverse order of creation: the texture belongs to the renderer and the renderer to the window.
  ~Native() {
    if (texture) sdl.DestroyTexture(texture);
    if (renderer) sdl.DestroyRenderer(renderer);
    if (window) sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(Options options) {
  if (!options.drawFrame) return nullptr;
  const SdlLibrary* sdl = SdlLibrary::load();
  if (!sdl || sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto native = std::make_unique<Native>(*sdl);
  const foundation::Size points = ui::Screen::mainScreen().bounds().size;
  // This pixel size stays fixed even when the user resizes the window. SDL stretches the picture,
  // and run() accepts only frames of exactly this size.
  native->pixelWidth = static_cast<int>(std::lround(points.width * options.scale));
  native->pixelHeight = static_cast<int>(std::lround(points.height * options.scale));
  native->window = sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    native->pixelWidth, native->pixelHeight, SDL_WINDOW_RESIZABLE);
  if (!native->window) return nullptr;
  native->renderer = sdl->CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to drawing in software where no accelerated renderer can be had.
  if (!native->renderer) native->renderer = sdl->CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
  if (!native->renderer) return nullptr;
  // Mouse positions arrive in these logical pixels whatever the window's size.
  sdl->RenderSetLogicalSize(native->renderer, native->pixelWidth, native->pixelHeight);
  // This format takes four bytes a pixel, which the row length given to UpdateTexture() relies on.
  native->texture = sdl->CreateTexture(native->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      native->pixelWidth, native->pixelHeight);
  if (!native->texture) return nullptr;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(options), std::move(native)));
}

DesktopWindow::DesktopWindow(Options options, std::unique_ptr<Native> native)
    : _options(std::move(options)), _native(std::move(native)) {}

// Defined here, where Native is complete, as the unique_ptr needs that to delete it.
DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::run() {
  using Clock = std::chrono::steady_clock;
  std::optional<ui::testing::Finger> finger;
  // From logical pixels to points: at a scale of 2, x = 300 becomes 150.
  auto pointOf = [this](int x, int y) { return foundation::Point{x / _options.scale, y / _options.scale}; };
  // The frontmost visible window that takes a touch at the point (an input
  // view's window takes only touches on its input view). The app's windows
  // fill the screen, so screen points are their own.
  auto windowAt = [](foundation::Point point) -> std::shared_ptr<ui::View> {
    const auto windows = ui::Application::shared()->windows();
    // Goes backwards because the frontmost window is last in the list.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      const auto& window = *it;
      if (!window->isVisible()) continue;
      // A pending layout would make the hit test use old frames.
      window->layoutIfNeeded();
      if (window->hitTest(point, nullptr)) return window;
    }
    return ui::Application::shared()->keyWindow();
  };

  const SdlLibrary& sdl = _native->sdl;
  sdl.StartTextInput();
  Clock::time_point nextFrame = Clock::now();
  bool running = true;
  while (running) {
    SDL_Event event;
    while (sdl.PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          // One finger at a time: a press while another is held is ignored.
          if (event.button.button == SDL_BUTTON_LEFT && !finger) {
            const foundation::Point point = pointOf(event.button.x, event.button.y);
            if (auto root = windowAt(point)) finger = ui::testing::Finger::down(root, point);
          }
          break;
        case SDL_MOUSEMOTION:
          if (finger) finger->moveTo(pointOf(event.motion.x, event.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT && finger) {
            // Moves to the place of release first, so the touch ends there and not at the last
            // reported motion.
            finger->moveTo(pointOf(event.button.x, event.button.y));
            finger->up();
            finger.reset();
          }
          break;
        case SDL_TEXTINPUT:
          ui::testing::typeText(event.text.text);
          break;
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_BACKSPACE) ui::testing::deleteBackward();
          if (event.key.keysym.sym == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) ui::Application::shared()->shake();
          if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            ui::testing::pressReturn();
          }
          break;
        default:
          break;
      }
    }

    // Timers, replies and posted work, then a frame at most every 1/30 s.
    const double untilFrame = std::chrono::duration<double>(nextFrame - Clock::now()).count();
    // Waits at most 10 ms even if the frame is further off, because mouse and key events are
    // polled only between these turns.
    foundation::RunLoop::main().runOnce(untilFrame > 0 ? std::min(untilFrame, 0.01) : 0);
    if (Clock::now() < nextFrame) continue;
    // Counted from now and not from the missed deadline, so a stall is not followed by a burst of
    // late frames.
    nextFrame = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));

    const graphics::BitmapContext* frame = _options.drawFrame(_options.scale);
    // A missing frame leaves the last picture on screen until the next one is due. A frame of
    // another size must not go on, since UpdateTexture() reads as many rows and bytes as the
    // texture holds.
    if (!frame || frame->pixelWidth() != _native->pixelWidth || frame->pixelHeight() != _native->pixelHeight) continue;
    sdl.UpdateTexture(_native->texture, nullptr, frame->pixels(), _native->pixelWidth * 4);
    sdl.RenderClear(_native->renderer);
    sdl.RenderCopy(_native->renderer, _native->texture, nullptr, nullptr);
    sdl.RenderPresent(_native->renderer);
  }
  // A press still held at closing is cancelled, so it does not count as a tap.
  if (finger) finger->cancel();
  sdl.StopTextInput();
}

}  // namespace desktop
