#include "host/render/display.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/core/log.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/render/debug_text.h"
#include "host/render/overlay_renderer.h"
#include "host/render/rasterizer.h"

namespace host {
namespace {

struct State {
  Display::Backend backend = Display::Backend::None;
  SDL_Window* window = nullptr;
  // SDL's video runs on a visible driver (HasDisplay or a window started it).
  bool videoStarted = false;
  Texture2D frame;
  // The window's surface the last Present wrote, and its size (0: none yet).
  SDL_Surface* shownSurface = nullptr;
  int shownW = 0, shownH = 0;
  // The picture the window shows (Rasterizer::PictureIn; 0: not known).
  std::uint64_t shownPicture = 0;
};

State& S() {
  static State s;
  return s;
}

void StopVideo() {
  State& s = S();
  if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

void DestroyWindow() {
  State& s = S();
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.shownSurface = nullptr;
  s.shownW = s.shownH = 0;
  s.shownPicture = 0;
}

// Starts SDL's video for a window that someone can see. SDL falls back to
// its offscreen driver when there is no display, which would give a window
// nobody sees. A driver the user names (SDL_VIDEODRIVER) is tried as asked,
// unless it is one of those; with none named and no display server to talk
// to, SDL is not even tried (probing prints SDL's own complaints). Once
// started the video stays up until Display::Close, so the window opens on
// the display connection that HasDisplay made: a display server may refuse
// a connection made right after one was closed.
bool StartVisibleVideo() {
  State& s = S();
  if (s.videoStarted) return true;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested != nullptr && *requested != '\0') {
    if (!Display::IsVisibleDriver(requested)) return false;
  } else {
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || !Display::IsVisibleDriver(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  s.videoStarted = true;
  return true;
}

bool OpenWindow(int width, int height, const std::string& title) {
  State& s = S();
  if (!StartVisibleVideo()) return false;
  // The frame is drawn in software already: it is written straight into the
  // window's own surface (the display's shared memory), only where it
  // changed, where a renderer would copy and convert all of it again and a
  // GL one upload it through a GL context (on a machine without a GPU, a
  // software GL running threads of its own) for the same picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
  if (!s.window || !SDL_GetWindowSurface(s.window)) {
    Log::Warning(std::string("Display: Open: no window, drawing offscreen: ") + SDL_GetError());
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    StopVideo();
    return false;
  }
  return true;
}

int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

KeyCode KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

}  // namespace

bool Display::IsVisibleDriver(std::string_view names) {
  // SDL tries a comma-separated list in order.
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (!name.empty() && name != "dummy" && name != "offscreen") return true;
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  return false;
}

bool Display::HasDisplay() {
  if (S().window) return true;
  return StartVisibleVideo();
}

Display::Backend Display::Open(int width, int height, const std::string& title, bool allowWindow) {
  DestroyWindow();
  State& s = S();
  s.backend = allowWindow && OpenWindow(width, height, title) ? Backend::Window : Backend::Offscreen;
  Screen::SetSize(width, height);
  s.frame.Reinitialize(width, height);
  return s.backend;
}

void Display::Close() {
  DestroyWindow();
  StopVideo();
  S().backend = Backend::None;
}

Display::Backend Display::backend() { return S().backend; }

Texture2D& Display::frame() { return S().frame; }

namespace {

// The first camera drawing to the screen clears nothing: what is on the
// screen stays under its drawing (a stopped render keeps its last image).
bool FirstScreenCameraKeeps(const std::vector<Camera*>& cameras) {
  for (Camera* c : cameras)
    if (!c->targetTexture()) return c->clearFlags() == CameraClearFlags::Nothing;
  return false;
}

// The first camera drawing to the screen clears all of it to its colour:
// the black under it would never be seen.
bool FirstScreenCameraClearsAll(const std::vector<Camera*>& cameras, const Texture2D& image) {
  for (Camera* c : cameras) {
    if (c->targetTexture()) continue;
    if (c->clearFlags() != CameraClearFlags::SolidColor) return false;
    const Rect view = c->PixelRectIn(image.width(), image.height());
    return view.XMin() <= 0.0f && view.YMin() <= 0.0f && view.XMax() >= static_cast<float>(image.width()) &&
           view.YMax() >= static_cast<float>(image.height());
  }
  return false;
}

void RenderScene(Texture2D& image, int scale, bool keepUncleared) {
  const std::vector<Camera*> cameras = Camera::allCameras();
  // A texture's own pixels are at its own scale.
  for (Camera* c : cameras)
    if (c->targetTexture()) c->RenderWithOverlays(*c->targetTexture(), 1);
  if (!(keepUncleared && FirstScreenCameraKeeps(cameras)) && !FirstScreenCameraClearsAll(cameras, image))
    image.Fill(Color32(0, 0, 0, 255));
  for (Camera* c : cameras)
    if (!c->targetTexture()) c->RenderWithOverlays(image, scale, true);
  for (OverlayRenderer* overlay : OverlayRenderer::ForCamera(nullptr)) overlay->RenderOverlay(image, scale);
  Rasterizer::FinishOverlays(image);
  DebugText::RunGuiPass();
  DebugText::DrawRecorded(image, scale);
}

}  // namespace

void Display::RenderInto(Texture2D& image, int scale) { RenderScene(image, scale, false); }

void Display::RenderScreenOverlays(Texture2D& image, int scale) {
  for (OverlayRenderer* overlay : OverlayRenderer::ForCamera(nullptr)) overlay->RenderOverlay(image, scale);
  DebugText::DrawRecorded(image, scale);
}

void Display::RenderFrame() {
  State& s = S();
  const bool sized = s.frame.width() == Screen::Width() && s.frame.height() == Screen::Height();
  if (!sized) s.frame.Reinitialize(Screen::Width(), Screen::Height());
  RenderScene(s.frame, 1, sized);
}

namespace {

// `n` frame pixels (bytes R, G, B, A) as a row of pixels of `format`.
void WriteRow(const Color32* from, int n, void* to, Uint32 format) {
  static_assert(sizeof(Color32) == 4);
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888:  // bytes R, G, B, A as the frame's
    case SDL_PIXELFORMAT_XBGR8888:
      std::memcpy(to, from, static_cast<std::size_t>(n) * 4);
      return;
    case SDL_PIXELFORMAT_ARGB8888:  // bytes B, G, R, A: red and blue change places
    case SDL_PIXELFORMAT_XRGB8888: {
      const auto* in = reinterpret_cast<const std::uint32_t*>(from);
      auto* out = static_cast<std::uint32_t*>(to);
      int i = 0;
#if defined(__SSE2__)
      const __m128i ga = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
      for (; i + 3 < n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i swapped = _mm_or_si128(
            _mm_and_si128(p, ga),
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low), _mm_slli_epi32(_mm_and_si128(p, low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), swapped);
      }
#endif
      for (; i < n; ++i) {
        const std::uint32_t p = in[i];
        out[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      }
      return;
    }
    default:
      SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_RGBA32, from, n * 4, format, to, n * 4);
      return;
  }
}

}  // namespace

void Display::Present() {
  State& s = S();
  if (s.backend != Backend::Window || s.frame.width() == 0 || s.frame.height() == 0) return;
  const int w = s.frame.width(), h = s.frame.height();
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr) {
    Log::Error(std::string("Display: Present: ") + SDL_GetError());
    return;
  }
  const bool same = surface == s.shownSurface && surface->w == s.shownW && surface->h == s.shownH;
  // A frame that is the picture the window shows already is not sent again,
  // and of one that differs from it in a few boxes only those are.
  const std::uint64_t picture = Rasterizer::PictureIn(s.frame);
  const bool fits = surface->w == w && surface->h == h;
  std::optional<std::vector<Rect>> changed;
  if (same && fits && s.shownPicture != 0) changed = Rasterizer::ChangedSince(s.frame, s.shownPicture);
  if (changed && changed->empty()) return;
  std::vector<SDL_Rect> boxes;
  if (changed) {
    for (const Rect& r : *changed) {
      const int x0 = std::clamp(static_cast<int>(r.XMin()), 0, w), x1 = std::clamp(static_cast<int>(r.XMax()), 0, w);
      const int y0 = std::clamp(static_cast<int>(r.YMin()), 0, h), y1 = std::clamp(static_cast<int>(r.YMax()), 0, h);
      if (x1 > x0 && y1 > y0) boxes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  } else {
    boxes.push_back({0, 0, std::min(w, surface->w), std::min(h, surface->h)});
  }
  s.shownPicture = 0;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    Log::Error(std::string("Display: Present: ") + SDL_GetError());
    return;
  }
  // The window's rows run downwards: each box goes in upside down.
  const Color32* px = s.frame.GetPixels32().data();
  auto* rows = static_cast<std::uint8_t*>(surface->pixels);
  const int bytes = surface->format->BytesPerPixel;
  const Uint32 format = surface->format->format;
  if (fits) {
    for (SDL_Rect& box : boxes) {
      for (int y = box.y; y < box.y + box.h; ++y)
        WriteRow(px + static_cast<std::ptrdiff_t>(y) * w + box.x, box.w,
                 rows + static_cast<std::ptrdiff_t>(h - 1 - y) * surface->pitch + static_cast<std::ptrdiff_t>(box.x) * bytes,
                 format);
      box.y = h - box.y - box.h;
    }
  } else {
    // A window resized since the frame was drawn: the frame stretched over it.
    std::vector<Color32> row(static_cast<std::size_t>(surface->w));
    for (int y = 0; y < surface->h; ++y) {
      const int fy = h - 1 - static_cast<int>(static_cast<std::int64_t>(y) * h / surface->h);
      for (int x = 0; x < surface->w; ++x)
        row[static_cast<std::size_t>(x)] =
            px[static_cast<std::ptrdiff_t>(fy) * w + static_cast<std::int64_t>(x) * w / surface->w];
      WriteRow(row.data(), surface->w, rows + static_cast<std::ptrdiff_t>(y) * surface->pitch, format);
    }
    boxes.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (SDL_UpdateWindowSurfaceRects(s.window, boxes.data(), static_cast<int>(boxes.size())) != 0) {
    Log::Error(std::string("Display: Present: ") + SDL_GetError());
    return;
  }
  s.shownSurface = surface;
  s.shownW = surface->w;
  s.shownH = surface->h;
  s.shownPicture = fits ? picture : 0;
}

std::vector<Color32> Display::ShownPixels() {
  State& s = S();
  std::vector<Color32> shown;
  if (s.backend != Backend::Window || s.shownSurface == nullptr) return shown;
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface != s.shownSurface || surface->w != s.shownW || surface->h != s.shownH) return shown;
  const int w = surface->w, h = surface->h;
  std::vector<Color32> rows(static_cast<std::size_t>(w) * h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return shown;
  const int failed = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                       SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (failed != 0) {
    Log::Error(std::string("Display: ShownPixels: ") + SDL_GetError());
    return shown;
  }
  shown.resize(rows.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w, w,
                shown.begin() + static_cast<std::ptrdiff_t>(y) * w);
  for (Color32& c : shown) c.a = 255;
  return shown;
}

bool Display::PumpEvents() {
  State& s = S();
  if (s.backend != Backend::Window) return true;
  bool open = true;
  SDL_Event e;
  const float h = static_cast<float>(Screen::Height());
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
        // What the window showed may be gone: the next frame is sent whole.
        if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
            e.window.event != SDL_WINDOWEVENT_LEAVE && e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
            e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
          s.shownPicture = 0;
        break;
      case SDL_MOUSEMOTION:
        InputFeed::MouseMove({static_cast<float>(e.motion.x), h - 1.0f - static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        InputFeed::MouseMove({static_cast<float>(e.button.x), h - 1.0f - static_cast<float>(e.button.y)});
        const int b = MouseButton(e.button.button);
        if (b >= 0) (e.type == SDL_MOUSEBUTTONDOWN ? InputFeed::MouseDown : InputFeed::MouseUp)(b);
        break;
      }
      case SDL_MOUSEWHEEL:
        InputFeed::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const KeyCode k = KeyOf(e.key.keysym.sym);
        if (k != KeyCode::None) (e.type == SDL_KEYDOWN ? InputFeed::KeyDown : InputFeed::KeyUp)(k);
        break;
      }
      case SDL_TEXTINPUT:
        InputFeed::Text(e.text.text);
        break;
      default:
        break;
    }
  }
  return open;
}

bool Screenshot::Capture(const std::filesystem::path& path, int superSize) {
  if (superSize < 1) superSize = 1;
  const int w = Screen::Width() * superSize, h = Screen::Height() * superSize;
  if (w <= 0 || h <= 0) {
    Log::Error("Screenshot: Capture: the screen has no size");
    return false;
  }
  Texture2D image(w, h);
  Display::RenderInto(image, superSize);
  const std::vector<std::uint8_t> png = image.EncodeToPNG();
  if (png.empty()) return false;
  return Texture2D::WriteFile(path, png);
}

}  // namespace host
