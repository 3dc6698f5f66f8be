/*
 * Hands the UI's draw items to the renderer and lets the UI turn world points into canvas points.
 * connectUiToRenderer adds a Bridge to the world, provides its projection for the layout to use,
 * and hangs its paint on the render layer as an overlay. For each paint the Bridge wraps the
 * renderer in a new painter, which translates the items into renderer calls and makes textures
 * when first needed.
 */
#include "engine/ui/UiRenderBridge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SpriteSources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldAnchor.h"

namespace engine::ui {
namespace {

// A name without a branch here, "white" among them, gets a plain white picture. A new row in
// kUiSprites therefore needs a branch as well, of the same size as in the table.
engine::Image spriteImage(const std::string& name) {
  if (name == "rounded") return makeRoundedRectSprite(64, 64, 16);
  if (name == "circle") return makeCircleSprite(128);
  if (name == "ring") return makeCircleSprite(128, 10);
  if (name == "softdot") return makeSoftDotSprite(64);
  if (name == "vignette") return makeVignetteSprite(256, 0.55f, 1.45f);
  if (name == "lens") return makeVignetteSprite(512, 0.985f, 0.995f);
  engine::Image white = makeCheckerImage(4, 1, glm::vec4(1), glm::vec4(1));
  return white;
}

// Lives for one paint only, so the textures stay in a map it borrows from the Bridge. The pointer
// to the made pictures may be null.
class RendererPainter : public CanvasPainter {
 public:
  RendererPainter(Renderer& r, std::map<std::string, TextureId>& sprites, SpriteSources* made)
      : r_(r), sprites_(sprites), made_(made) {}

  // For a "rounded" sprite the corner radius is half the shorter side, at most 18: a 100 by 20 bar
  // gets 10, a 200 by 80 panel gets 18.
  void drawRect(const DrawItem& item) override {
    RectStyle style;
    style.color = item.color;
    // Rounded panels and buttons are drawn with rounded corners of their own size rather than a
    // stretched sprite, so any aspect keeps round corners.
    if (item.sprite == "rounded") style.cornerRadius = std::min(18.f, std::min(item.rect.size.x, item.rect.size.y) * 0.5f);
    else style.sprite = sprite(item.sprite);
    style.uv = item.uv;
    // The value is carried over by number, so both FillMethod enumerations have to keep the same
    // order.
    style.fill.method = static_cast<engine::FillMethod>(static_cast<int>(item.fillMethod));
    style.fill.amount = item.fillAmount;
    style.fill.origin = item.fillOrigin;
    style.fill.clockwise = item.fillClockwise;
    r_.drawRect(engine::Rect{item.rect.min, item.rect.size}, style);
  }
  void drawText(const DrawItem& item) override {
    TextStyle style;
    style.size = item.fontSize;
    style.color = item.color;
    style.align = static_cast<TextAlign>(static_cast<int>(item.alignment));  // same nine anchors
    style.bold = item.bold;
    style.outlineWidth = item.outlineWidth;
    style.outlineColor = item.outlineColor;
    // The text is set at a single point, picked from the rectangle by the same alignment the style
    // carries.
    r_.drawText(item.text, anchorPoint(item.rect, item.alignment), style);
  }
  void pushClip(const Rect& rect) override { r_.pushClip(engine::Rect{rect.min, rect.size}); }
  void popClip() override { r_.popClip(); }

 private:
  // Each name is made into a texture once and reused from then on. A picture from SpriteSources
  // goes before the built-in one, and an empty name gives the default id.
  TextureId sprite(const std::string& name) {
    if (name.empty()) return {};
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    TextureOptions o;
    o.repeat = false;
    o.mipmaps = false;
    // Pictures made at more than their shown size shrink smoothly through their mipmaps.
    const engine::Image* made = made_ ? made_->find(name) : nullptr;
    o.mipmaps = made != nullptr;
    return sprites_[name] = r_.createTexture(made ? *made : spriteImage(name), o);
  }
  Renderer& r_;
  std::map<std::string, TextureId>& sprites_;
  SpriteSources* made_;
};

// Owns what the bridge needs to outlive the call that set it up.
class Bridge : public System {
 public:
  // The projection captures this, so the Bridge has to stay at one address. The layer is looked up
  // at each call; without one the depth is -1, which makes the layout leave the element out.
  explicit Bridge(World& world) : world_(world) {
    projection.worldToCanvas = [this](const glm::vec3& p) {
      RenderLayer* layer = world_.service<RenderLayer>();
      return layer ? layer->worldToCanvas(p) : glm::vec3(0, 0, -1);
    };
  }
  void paint(Renderer& r) {
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui) return;
    RendererPainter painter(r, sprites_, world_.system<SpriteSources>());
    // Qualified because the member paint would otherwise hide the free function.
    ui::paint(ui->drawList(), painter);
  }
  ScreenProjection projection;

 private:
  World& world_;
  std::map<std::string, TextureId> sprites_;
};

}  // namespace

// The service and the overlay both point into the Bridge, which the world owns. Without a render
// layer at this moment no overlay is added, and nothing is painted.
void connectUiToRenderer(World& world) {
  auto& bridge = world.addSystem(std::make_unique<Bridge>(world));
  world.provide<ScreenProjection>(&bridge.projection);
  if (RenderLayer* layer = world.service<RenderLayer>()) layer->addOverlay([&bridge](Renderer& r) { bridge.paint(r); });
}

}  // namespace engine::ui
