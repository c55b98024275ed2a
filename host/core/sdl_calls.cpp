// The SDL2 and SDL2_ttf functions this program calls, defined here so that
// neither library is linked: each is opened (host/core/shared_library.h) at
// the first call of one of its functions. A headless run, which opens no
// window and draws no text, then loads neither SDL nor the fifty-odd
// libraries they bring along (X11, Wayland, sound servers, FreeType,
// HarfBuzz, GLib ...), whose linking would cost every start its time and
// memory. A function the program starts to call is added to this list; the
// link names any that is missing.
//
// When a library cannot be opened its calls do nothing and report failure:
// the subsystems do not start, SDL_GetError says why, and the program goes
// on without a window, sound or text as it does without a display.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <type_traits>
#include <utility>

#include "host/core/shared_library.h"

namespace {

host::SharedLibrary& Sdl() {
  static host::SharedLibrary library("libSDL2-2.0.so.0");
  return library;
}

host::SharedLibrary& Ttf() {
  static host::SharedLibrary library("libSDL2_ttf-2.0.so.0");
  return library;
}

// Calls the library's function of the same name as `Self` (the definition
// below that forwards to it), found once; the type's default when it is missing.
template <auto Self, class... Args>
auto Forward(host::SharedLibrary& library, const char* name, Args... args) {
  using Function = std::remove_pointer_t<decltype(Self)>;
  using Result = std::invoke_result_t<Function*, Args...>;
  static Function* const function = [&] {
    Function* found = nullptr;
    library.Bind(found, name);
    return found;
  }();
  if (function == nullptr) return Result();
  return function(args...);
}

// Why the last start of a subsystem failed for a missing library, for the
// next SDL_GetError.
const std::string* missing = nullptr;

// A failure status where the library is missing.
template <auto Self, class... Args>
int Start(host::SharedLibrary& library, const char* name, Args... args) {
  if (!library.ok()) {
    missing = &library.error();
    return -1;
  }
  return Forward<Self>(library, name, args...);
}

}  // namespace

extern "C" {

// SDL2

const char* SDL_GetError(void) {
  if (const std::string* why = std::exchange(missing, nullptr)) return why->c_str();
  if (!Sdl().ok()) return Sdl().error().c_str();
  return Forward<&SDL_GetError>(Sdl(), "SDL_GetError");
}
int SDL_InitSubSystem(Uint32 flags) { return Start<&SDL_InitSubSystem>(Sdl(), "SDL_InitSubSystem", flags); }
void SDL_QuitSubSystem(Uint32 flags) { Forward<&SDL_QuitSubSystem>(Sdl(), "SDL_QuitSubSystem", flags); }
SDL_bool SDL_SetHint(const char* name, const char* value) {
  return Forward<&SDL_SetHint>(Sdl(), "SDL_SetHint", name, value);
}
const char* SDL_GetCurrentVideoDriver(void) {
  return Forward<&SDL_GetCurrentVideoDriver>(Sdl(), "SDL_GetCurrentVideoDriver");
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  return Forward<&SDL_CreateWindow>(Sdl(), "SDL_CreateWindow", title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { Forward<&SDL_DestroyWindow>(Sdl(), "SDL_DestroyWindow", window); }
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  return Forward<&SDL_GetWindowSurface>(Sdl(), "SDL_GetWindowSurface", window);
}
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  return Forward<&SDL_UpdateWindowSurfaceRects>(Sdl(), "SDL_UpdateWindowSurfaceRects", window, rects, count);
}
int SDL_ConvertPixels(int width, int height, Uint32 fromFormat, const void* from, int fromPitch, Uint32 toFormat,
                      void* to, int toPitch) {
  return Forward<&SDL_ConvertPixels>(Sdl(), "SDL_ConvertPixels", width, height, fromFormat, from, fromPitch, toFormat,
                                     to, toPitch);
}
int SDL_PollEvent(SDL_Event* event) { return Forward<&SDL_PollEvent>(Sdl(), "SDL_PollEvent", event); }
int SDL_PushEvent(SDL_Event* event) { return Forward<&SDL_PushEvent>(Sdl(), "SDL_PushEvent", event); }
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* source, Uint32 format, Uint32 flags) {
  return Forward<&SDL_ConvertSurfaceFormat>(Sdl(), "SDL_ConvertSurfaceFormat", source, format, flags);
}
void SDL_FreeSurface(SDL_Surface* surface) { Forward<&SDL_FreeSurface>(Sdl(), "SDL_FreeSurface", surface); }
int SDL_LockSurface(SDL_Surface* surface) { return Forward<&SDL_LockSurface>(Sdl(), "SDL_LockSurface", surface); }
void SDL_UnlockSurface(SDL_Surface* surface) { Forward<&SDL_UnlockSurface>(Sdl(), "SDL_UnlockSurface", surface); }
SDL_RWops* SDL_RWFromConstMem(const void* memory, int size) {
  return Forward<&SDL_RWFromConstMem>(Sdl(), "SDL_RWFromConstMem", memory, size);
}
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  return Forward<&SDL_RWFromFile>(Sdl(), "SDL_RWFromFile", file, mode);
}

// SDL2_ttf (its errors are SDL's: TTF_GetError is SDL_GetError)

int TTF_Init(void) {
  if (!Sdl().ok()) return -1;
  return Start<&TTF_Init>(Ttf(), "TTF_Init");
}
TTF_Font* TTF_OpenFont(const char* file, int pointSize) {
  return Forward<&TTF_OpenFont>(Ttf(), "TTF_OpenFont", file, pointSize);
}
TTF_Font* TTF_OpenFontRW(SDL_RWops* source, int freeSource, int pointSize) {
  return Forward<&TTF_OpenFontRW>(Ttf(), "TTF_OpenFontRW", source, freeSource, pointSize);
}
void TTF_CloseFont(TTF_Font* font) { Forward<&TTF_CloseFont>(Ttf(), "TTF_CloseFont", font); }
int TTF_FontAscent(const TTF_Font* font) { return Forward<&TTF_FontAscent>(Ttf(), "TTF_FontAscent", font); }
int TTF_FontDescent(const TTF_Font* font) { return Forward<&TTF_FontDescent>(Ttf(), "TTF_FontDescent", font); }
int TTF_FontLineSkip(const TTF_Font* font) { return Forward<&TTF_FontLineSkip>(Ttf(), "TTF_FontLineSkip", font); }
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 c) {
  return Forward<&TTF_GlyphIsProvided32>(Ttf(), "TTF_GlyphIsProvided32", font, c);
}
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 c, int* minX, int* maxX, int* minY, int* maxY, int* advance) {
  return Forward<&TTF_GlyphMetrics32>(Ttf(), "TTF_GlyphMetrics32", font, c, minX, maxX, minY, maxY, advance);
}
int TTF_GetFontKerningSizeGlyphs32(TTF_Font* font, Uint32 previous, Uint32 c) {
  return Forward<&TTF_GetFontKerningSizeGlyphs32>(Ttf(), "TTF_GetFontKerningSizeGlyphs32", font, previous, c);
}
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 c, SDL_Color colour) {
  return Forward<&TTF_RenderGlyph32_Blended>(Ttf(), "TTF_RenderGlyph32_Blended", font, c, colour);
}

}  // extern "C"
