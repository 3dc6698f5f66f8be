// SDL window and OpenGL context.
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens an SDL window with an OpenGL context and wraps its size, mode, vsync, screenshots and
// buffer swap. Opening goes in stages: video subsystem, driver check, window with context, GL
// functions, vsync. A failed stage fills in the error and returns null, and the destructor then
// undoes the stages already reached. The other methods work on the window and context that a
// successful open leaves behind.
bool isScreenlessDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

struct ContextRequest {
  int profile;
  int major;
  int minor;
  const char* name;
};

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, WindowError& error) {
  error = {};
  // Held by the pointer from the start, so each early return below releases whatever was acquired
  // so far.
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = {WindowStatus::NoDisplay, std::string("no display available: ") + SDL_GetError()};
    return nullptr;
  }
  // Set only after success, so the destructor never quits a subsystem that did not start.
  w->videoInitialised_ = true;
  w->offscreen_ = isScreenlessDriver(SDL_GetCurrentVideoDriver());
  if (w->offscreen_ && !settings.allowOffscreen) {
    // SDL quietly falls back to its offscreen driver when there is no screen; an interactive
    // run would then show nothing, so say so instead.
    error = {WindowStatus::NoDisplay,
             std::string("no display available (SDL video driver '") + SDL_GetCurrentVideoDriver() + "')"};
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Tried in order, and the first that yields both a window and a context wins.
  const ContextRequest requests[] = {
#if !defined(__EMSCRIPTEN__)
      {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
#endif
      // A browser's WebGL 2 is OpenGL ES 3.0 (the shaders are written for it everywhere).
      {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
  };
  std::string failures;
  for (const ContextRequest& r : requests) {
    // Attributes are global to SDL and outlast a failed attempt, so each one starts from the
    // defaults. They must be set before the window is created, since its pixel format depends on
    // them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, r.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, std::max(settings.width, 1),
                                          std::max(settings.height, 1), flags);
    if (window == nullptr) {
      failures += std::string(r.name) + ": window: " + SDL_GetError() + "; ";
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      // The message is read before the window is destroyed, as later SDL calls may overwrite it.
      failures += std::string(r.name) + ": " + SDL_GetError() + "; ";
      SDL_DestroyWindow(window);
      continue;
    }
    // Stored only once both exist, so a non-null window_ after the loop means there is a context
    // too.
    w->window_ = window;
    w->context_ = context;
    w->contextDescription_ = r.name;
    break;
  }
  if (w->window_ == nullptr) {
    error = {WindowStatus::ContextFailed, "could not create an OpenGL context: " + failures};
    return nullptr;
  }
  // Needs a current context, which SDL_GL_CreateContext has just made.
  const std::string missing = w->gl_.load();
  if (!missing.empty()) {
    error = {WindowStatus::MissingFunctions, "the OpenGL driver lacks " + missing};
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(w->gl_.GetString(GL_VERSION));
  w->contextDescription_ += std::string(" (") + (version != nullptr ? version : "?") + ")";
  w->setVsync(settings.vsync);
  logInfo("window: " + std::to_string(w->size().x) + "x" + std::to_string(w->size().y) + ", " +
          w->contextDescription_ + (w->offscreen_ ? ", offscreen" : ""));
  return w;
}

// Released in reverse order of creation: the context belongs to the window, and the window to the
// video subsystem.
Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, while pointSize uses screen units: on a display scaled by 2, an 800x600
// window can be 1600x1200 here. Neither side is ever below 1, so an aspect ratio can be divided
// out.
glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

glm::ivec2 Window::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

void Window::setFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logWarning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
  }
}

bool Window::isFullscreen() const {
  // The desktop flag includes the bit of ordinary fullscreen, so either mode counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::setVsync(bool vsync) {
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
    // Common and harmless on virtual displays, so not a warning.
    logInfo(std::string("window: the driver keeps its own vsync setting: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::resize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

// Call this before swap(), after which the back buffer's content is undefined. OpenGL delivers the
// bottom row first.
Image Window::readPixels() const {
  const glm::ivec2 s = size();
  Image image(s.x, s.y, 4);
  // Framebuffer 0 stays bound afterwards, so code drawing into another one must bind it again.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding, to match the buffer of 4 bytes per pixel.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // The default framebuffer has no alpha worth keeping in a screenshot.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool Window::saveScreenshot(const std::string& path) const { return savePng(readPixels(), path); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
