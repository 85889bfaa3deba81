/*
 * Finds an installed SDL2 at run time and fills a table of function pointers from it, so the
 * program itself needs no link to SDL2. The public load() hands out the result of one loading
 * attempt, which is either a table with each pointer set or nullptr.
 */
#include "tools/desktop/SdlLibrary.h"

#include <dlfcn.h>

#include <initializer_list>

namespace desktop {

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  // The cast trusts the member's declared signature, because dlsym gives back an untyped address.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const SdlLibrary* loadLibrary() {
  void* handle = nullptr;
  // The versioned name is tried first, and the plain one only if that fails to open.
  for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
  }
  if (!handle) return nullptr;
  static SdlLibrary sdl;
  // The chain stops at the first missing name. Pointers set before it stay in the static table,
  // but callers get nullptr instead of that table.
  const bool complete =
      resolve(handle, "SDL_InitSubSystem", sdl.InitSubSystem) && resolve(handle, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
      resolve(handle, "SDL_CreateWindow", sdl.CreateWindow) && resolve(handle, "SDL_DestroyWindow", sdl.DestroyWindow) &&
      resolve(handle, "SDL_CreateRenderer", sdl.CreateRenderer) &&
      resolve(handle, "SDL_DestroyRenderer", sdl.DestroyRenderer) &&
      resolve(handle, "SDL_RenderSetLogicalSize", sdl.RenderSetLogicalSize) &&
      resolve(handle, "SDL_CreateTexture", sdl.CreateTexture) &&
      resolve(handle, "SDL_DestroyTexture", sdl.DestroyTexture) &&
      resolve(handle, "SDL_UpdateTexture", sdl.UpdateTexture) && resolve(handle, "SDL_RenderClear", sdl.RenderClear) &&
      resolve(handle, "SDL_RenderCopy", sdl.RenderCopy) && resolve(handle, "SDL_RenderPresent", sdl.RenderPresent) &&
      resolve(handle, "SDL_PollEvent", sdl.PollEvent) && resolve(handle, "SDL_StartTextInput", sdl.StartTextInput) &&
      resolve(handle, "SDL_StopTextInput", sdl.StopTextInput);
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  return &sdl;  // loaded for the rest of the process
}

}  // namespace

const SdlLibrary* SdlLibrary::load() {
  // A failed attempt is remembered too, so later calls do not search again.
  static const SdlLibrary* library = loadLibrary();
  return library;
}

}  // namespace desktop
