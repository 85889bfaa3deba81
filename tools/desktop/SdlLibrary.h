// SDL2, loaded when a desktop window opens rather than when the program
// starts: headless runs and tests never map it or the display, sound and
// input libraries it pulls in.
#pragma once

#include <SDL.h>

namespace desktop {

class SdlLibrary {
 public:
  // The loaded library, or nullptr when it is not installed or lacks a
  // function used here. Loaded on the first call, kept for the process.
  static const SdlLibrary* load();

  int (*InitSubSystem)(Uint32 flags) = nullptr;
  void (*QuitSubSystem)(Uint32 flags) = nullptr;
  SDL_Window* (*CreateWindow)(const char* title, int x, int y, int w, int h, Uint32 flags) = nullptr;
  void (*DestroyWindow)(SDL_Window* window) = nullptr;
  SDL_Renderer* (*CreateRenderer)(SDL_Window* window, int index, Uint32 flags) = nullptr;
  void (*DestroyRenderer)(SDL_Renderer* renderer) = nullptr;
  int (*RenderSetLogicalSize)(SDL_Renderer* renderer, int w, int h) = nullptr;
  SDL_Texture* (*CreateTexture)(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) = nullptr;
  void (*DestroyTexture)(SDL_Texture* texture) = nullptr;
  int (*UpdateTexture)(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) = nullptr;
  int (*RenderClear)(SDL_Renderer* renderer) = nullptr;
  int (*RenderCopy)(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target) =
      nullptr;
  void (*RenderPresent)(SDL_Renderer* renderer) = nullptr;
  int (*PollEvent)(SDL_Event* event) = nullptr;
  void (*StartTextInput)() = nullptr;
  void (*StopTextInput)() = nullptr;
};

}  // namespace desktop
