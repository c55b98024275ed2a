#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/texture.h"

namespace host {

// Where frames go. With a display (SDL's video starting on a driver that
// shows something: x11, wayland, kmsdrm ..., not dummy or offscreen) frames
// are shown in a window; otherwise they are drawn into an offscreen image
// only, which tests and headless runs read. Either way the
// frame is the same software-rendered image (frame()). Main thread only.
class Display {
 public:
  enum class Backend { None, Window, Offscreen };

  // Opens the backend at the given size and sets the screen size to it.
  // allowWindow false always gives the offscreen surface. Opening again
  // closes the window that was open first.
  static Backend Open(int width, int height, const std::string& title, bool allowWindow = true);
  // Closes the window and SDL's video.
  static void Close();
  // A window could be opened: SDL's video starts on a visible driver (the
  // one SDL_VIDEODRIVER names, else the one SDL finds for the display). The
  // video stays started for the window until Close.
  static bool HasDisplay();
  // A driver name, or SDL_VIDEODRIVER's comma-separated list of them, that
  // shows frames to someone: anything but SDL's dummy and offscreen drivers.
  static bool IsVisibleDriver(std::string_view names);
  static Backend backend();

  // Draws one frame into frame(): cameras with target textures first, then
  // the screen's cameras by depth over black, each followed by the overlays
  // drawn over its image (overlay_renderer.h), then the screen's overlays
  // (the interface canvases), then the GUI pass and its debug text. When
  // the first screen camera clears nothing, the last frame stays under it.
  static void RenderFrame();
  // Draws what RenderFrame draws into any image (a screenshot at a multiple
  // of the screen size: cameras follow the image's size, overlays and debug
  // text are scaled).
  static void RenderInto(Texture2D& image, int scale = 1);
  // Draws what lies over the cameras' pictures on the screen: the screen's
  // overlays and the labels of the last GUI pass (the pass is not run again).
  static void RenderScreenOverlays(Texture2D& image, int scale = 1);
  // Shows the frame in the window; nothing offscreen.
  static void Present();
  // What the window shows after the last Present, bottom row first like a
  // texture (alpha 255); empty offscreen or before the first Present.
  static std::vector<Color32> ShownPixels();
  // Window events to the input feed; false once the window was asked to close.
  static bool PumpEvents();

  // The last frame drawn (screen size; empty before the first).
  static Texture2D& frame();
};

class Screenshot {
 public:
  // Renders the scene at superSize times the screen size and writes it as a
  // PNG file. False with a log line when it cannot be written.
  static bool Capture(const std::filesystem::path& path, int superSize = 1);
};

}  // namespace host
