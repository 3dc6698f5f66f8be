#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 as the fallback), the GL
// function table, presentation and screenshots.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/GlFunctions.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Fieldfire";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  /// Start hidden (screenshots and tests need no visible window).
  bool hidden = false;
  /// Whether a window without a screen (SDL's offscreen or dummy driver) is acceptable, as for
  /// screenshots and tests. Otherwise such a run is reported as NoDisplay.
  bool allowOffscreen = false;
};

enum class WindowStatus { Ok, NoDisplay, CreateFailed, ContextFailed, MissingFunctions };

/// Why a window could not be opened; the message names the SDL or GL error.
struct WindowError {
  WindowStatus status = WindowStatus::Ok;
  std::string message;
};

class Window {
 public:
  /// Opens the window and its context. On failure returns nullptr and fills `error`: NoDisplay
  /// when there is no screen to show it on (the caller then suggests --screenshot, --headless
  /// or --autoplay).
  static std::unique_ptr<Window> open(const WindowSettings& settings, WindowError& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const GlFunctions& gl() const { return gl_; }
  /// Drawable size in pixels (may differ from the window size on high-density screens).
  glm::ivec2 size() const;
  /// The window in the points mouse positions arrive in: smaller than size() on a high-density
  /// screen (a phone's browser draws three pixels a point), the same elsewhere.
  glm::ivec2 pointSize() const;
  bool isOffscreen() const { return offscreen_; }
  /// "OpenGL 3.3 core" or "OpenGL ES 3.0", with the driver's version string.
  const std::string& contextDescription() const { return contextDescription_; }

  void setFullscreen(bool fullscreen);
  bool isFullscreen() const;
  /// Returns false when the driver refuses (the setting is then left as it was).
  bool setVsync(bool vsync);
  void setTitle(const std::string& title);
  void resize(int width, int height);

  /// Reads what has been drawn into the back buffer: call after Renderer::endFrame and before
  /// swap(). Rows bottom to top.
  Image readPixels() const;
  /// readPixels written as PNG; false (with a log line naming the path) on failure.
  bool saveScreenshot(const std::string& path) const;
  void swap();

  /// For the input layer (relative mouse, text input) — never owned by the caller.
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlFunctions gl_;
  bool offscreen_ = false;
  bool videoInitialised_ = false;
  std::string contextDescription_;
};

}  // namespace engine
