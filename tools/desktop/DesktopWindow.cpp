#include "tools/desktop/DesktopWindow.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;

}  // namespace

struct DesktopWindow::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int pixelWidth = 0;
  int pixelHeight = 0;

  ~Native() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(Options options) {
  if (!options.render || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto native = std::make_unique<Native>();
  const foundation::Size points = ui::Screen::mainScreen().bounds().size;
  native->pixelWidth = static_cast<int>(std::lround(points.width * options.scale));
  native->pixelHeight = static_cast<int>(std::lround(points.height * options.scale));
  native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    native->pixelWidth, native->pixelHeight, SDL_WINDOW_RESIZABLE);
  if (!native->window) return nullptr;
  native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED);
  if (!native->renderer) native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
  if (!native->renderer) return nullptr;
  // Mouse positions arrive in these logical pixels whatever the window's size.
  SDL_RenderSetLogicalSize(native->renderer, native->pixelWidth, native->pixelHeight);
  native->texture = SDL_CreateTexture(native->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      native->pixelWidth, native->pixelHeight);
  if (!native->texture) return nullptr;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(options), std::move(native)));
}

DesktopWindow::DesktopWindow(Options options, std::unique_ptr<Native> native)
    : _options(std::move(options)), _native(std::move(native)) {}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::run() {
  using Clock = std::chrono::steady_clock;
  std::optional<ui::testing::Finger> finger;
  auto pointOf = [this](int x, int y) { return foundation::Point{x / _options.scale, y / _options.scale}; };
  auto topWindow = [] { return std::static_pointer_cast<ui::View>(ui::Application::shared()->keyWindow()); };

  SDL_StartTextInput();
  Clock::time_point nextFrame = Clock::now();
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT && !finger) {
            if (auto root = topWindow()) finger = ui::testing::Finger::down(root, pointOf(event.button.x, event.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (finger) finger->moveTo(pointOf(event.motion.x, event.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT && finger) {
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
    foundation::RunLoop::main().runOnce(untilFrame > 0 ? std::min(untilFrame, 0.01) : 0);
    if (Clock::now() < nextFrame) continue;
    nextFrame = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));

    std::shared_ptr<const graphics::Image> picture = _options.render(_options.scale);
    if (!picture || picture->pixelWidth() != _native->pixelWidth || picture->pixelHeight() != _native->pixelHeight) {
      continue;
    }
    SDL_UpdateTexture(_native->texture, nullptr, picture->pixels().data(), _native->pixelWidth * 4);
    SDL_RenderClear(_native->renderer);
    SDL_RenderCopy(_native->renderer, _native->texture, nullptr, nullptr);
    SDL_RenderPresent(_native->renderer);
  }
  if (finger) finger->cancel();
  SDL_StopTextInput();
}

}  // namespace desktop
