// Frame cost of the renderer at 1280 × 720 (software rendering here). Compare with the raw
// figures of TECH-NOTES: llvmpipe draws 2,000 instanced boxes at 205–220 fps offscreen and
// 89–102 fps under Xvfb. Run offscreen with SDL_VIDEODRIVER=offscreen, or under
// `xvfb-run -a -s "-screen 0 1280x720x24"`. Counters: fps, draw calls and triangles a frame.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/WorldCheck.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoldierRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The renderer is declared after the window it is created from, so it is destroyed first, while
// that window still exists.
struct Context {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Callers test only the renderer: it is created only when the window opened, so a null renderer
// covers both failures. The run is then already marked as failed, and the caller just returns
// before its timed loop.
Context open(benchmark::State& state) {
  setConsoleLevel(LogLevel::Warning);
  WindowSettings s;
  s.width = kWidth;
  s.height = kHeight;
  // With vsync on, swap would wait for the display and cap the measured rate at its refresh rate.
  s.vsync = false;
  s.allowOffscreen = true;  // shown, so that under Xvfb every frame is presented
  WindowError error;
  Context c;
  c.window = Window::open(s, error);
  if (c.window) c.renderer = Renderer::create(*c.window);
  if (!c.renderer) state.SkipWithError(("no window: " + error.message).c_str());
  return c;
}

// The rightmost factor acts first: scale, then turn about the vertical axis, then move. With size
// 1, yaw 90 and position (2, 0.5, 0), the local point (1, 0, 0) turns to (0, 0, -1) and ends at
// (2, 0.5, -1).
glm::mat4 place(const glm::vec3& at, const glm::vec3& size, float yawDeg) {
  return glm::translate(glm::mat4(1.0f), at) *
         glm::rotate(glm::mat4(1.0f), glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
         glm::scale(glm::mat4(1.0f), size);
}

// The benchmarks here share this fixed view. It looks along +z and about 15 degrees down, dropping
// 14 units over a distance of 52.
Camera overview() {
  Camera cam;
  cam.position = {0.0f, 14.0f, -12.0f};
  cam.rotation = lookRotation(glm::vec3(0.0f, 0.0f, 40.0f) - cam.position);
  cam.fieldOfView = 60.0f;
  return cam;
}

/// After the timed frames: they drew something (a frame of nothing is no measure of drawing).
void drewSomething(Context& c, benchmark::State& state) {
  bench::built(state, "draw calls", static_cast<std::size_t>(c.renderer->stats().drawCalls));
}

// Call it after endFrame and inside the timed loop, as it completes the frame. The counters are
// assigned, not summed, so the last frame's values are reported.
void finishFrame(Context& c, benchmark::State& state) {
  // Finish blocks until OpenGL has carried out the queued commands; without it an iteration could
  // end with drawing still pending.
  c.window->gl().Finish();
  c.window->swap();
  const FrameStats& s = c.renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  // This kind of counter is multiplied by the iterations and divided by the elapsed time, so 1.0
  // stands for one frame: 100 iterations in 0.5 s give 200 fps.
  state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// The raw figure's scene straight through OpenGL, as the baseline of this run: 2,000 boxes
// in one instanced draw with a minimal lit shader, no ground, sky, fog or sorting.
void BM_RawInstancedBoxes(benchmark::State& state) {
  Context c = open(state);
  if (!c.renderer) return;
  const GlFunctions& gl = c.window->gl();
  // The four columns of an instance's matrix arrive at locations 4 to 7, which must agree with the
  // attributes uploadMesh sets up. Light starts from a floor of 0.4: an upward normal (0, 1, 0)
  // gets 0.4 + 0.6 * 0.75 = 0.85. The #version directive must be on the first line, so the raw
  // string opens with it.
  const GlObject program = buildProgram(gl, "raw", R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_viewProjection;
out float v_light;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  v_light = 0.4 + 0.6 * max(dot(mat3(model) * a_normal, vec3(0.45, 0.75, -0.5)), 0.0);
  gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
})", R"(#version 300 es
precision mediump float;
in float v_light;
out vec4 o_color;
void main() { o_color = vec4(vec3(0.85, 0.77, 0.6) * v_light, 1.0); }
)");
  // The buffer comes before the mesh because uploadMesh takes its id; its contents follow in the
  // loop. Declared after c, the GL objects here are destroyed before the window.
  GlObject instances(gl, GlObject::Kind::Buffer);
  const GpuMesh box = uploadMesh(gl, makeBox(), instances.id());
  if (!bench::built(state, "box triangles", box.indexCount / 3)) return;
  std::vector<InstanceData> data(2000);
  for (int i = 0; i < 2000; ++i) {
    // A grid of 50 columns and 40 rows, 2 units apart, from x = -49 to 49 and z = 0 to 78. Box
    // 1234 is in column 34 and row 24, at x = 19, z = 48.
    const glm::vec3 at(static_cast<float>(i % 50) * 2.0f - 49.0f, 0.5f, static_cast<float>(i / 50) * 2.0f);
    const glm::mat4 m = place(at, glm::vec3(1.0f), static_cast<float>(i * 7));
    std::copy(&m[0][0], &m[0][0] + 16, data[static_cast<std::size_t>(i)].model);
  }
  // The cast makes this a float division, about 1.78; in integers 1280 / 720 would be 1 and the
  // picture would be stretched.
  const glm::mat4 vp = overview().viewProjection(static_cast<float>(kWidth) / kHeight);
  for (auto _ : state) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.Enable(GL_DEPTH_TEST);
    gl.ClearColor(0.6f, 0.75f, 0.9f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.UseProgram(program.id());
    gl.UniformMatrix4fv(gl.GetUniformLocation(program.id(), "u_viewProjection"), 1, GL_FALSE, &vp[0][0]);
    gl.BindBuffer(GL_ARRAY_BUFFER, instances.id());
    // Specifying the whole store again lets the driver hand out new memory instead of waiting for
    // a draw that still reads the old contents, and it counts the upload in the frame's cost.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)), data.data(), GL_STREAM_DRAW);
    gl.BindVertexArray(box.vertexArray.id());
    gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(box.indexCount), GL_UNSIGNED_INT, nullptr, 2000);
    gl.BindVertexArray(0);
    gl.Finish();
    c.window->swap();
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  }
}
// Wall time is used because a software rasteriser can draw on worker threads, whose work the main
// thread's processor time would miss.
BENCHMARK(BM_RawInstancedBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 2,000 boxes submitted one by one through the renderer (four materials, lit,
// fogged, on a ground under the sky): the overhead of the engine's path over the baseline.
void BM_Boxes2000(benchmark::State& state) {
  Context c = open(state);
  if (!c.renderer) return;
  Renderer& r = *c.renderer;
  QualitySettings q = QualitySettings::forLevel(2);
  // The baseline has no shadow pass and draws at full size, so both are matched here.
  q.shadows = false;
  q.resolutionScale = 1.0f;
  r.setQuality(q);
  const MeshId box = r.createMesh(makeBox());
  const MeshId ground = r.createMesh(makePlane({400.0f, 400.0f}, 1));
  std::vector<MaterialId> materials;
  for (std::uint32_t hex : {0xd8c49au, 0xb9894eu, 0x9a9a94u, 0x2f7f86u}) {
    Material m;
    m.color = hexColor(hex);
    materials.push_back(r.createMaterial(m));
  }
  const Camera cam = overview();
  const Environment env = Environment::classic();
  for (auto _ : state) {
    r.beginFrame(cam, env);
    r.drawMesh(ground, materials[0], glm::mat4(1.0f));
    for (int i = 0; i < 2000; ++i) {
      const glm::vec3 at(static_cast<float>(i % 50) * 2.0f - 49.0f, 0.5f, static_cast<float>(i / 50) * 2.0f);
      // Position, yaw and size repeat the baseline's grid. The material index runs 0, 1, 2, 3, 0
      // and so on, so no two successive boxes share a material.
      r.drawMesh(box, materials[static_cast<std::size_t>(i % 4)], place(at, glm::vec3(1.0f), static_cast<float>(i * 7)));
    }
    r.endFrame();
    finishFrame(c, state);
  }
  drewSomething(c, state);
}
BENCHMARK(BM_Boxes2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's kind of frame at a quality level: textured ground, 1,900 props of five shapes,
// 12 soldiers (31 parts each), fire, smoke and sparks, and a HUD.
void BM_GameScene(benchmark::State& state) {
  Context c = open(state);
  if (!c.renderer) return;
  Renderer& r = *c.renderer;
  r.setQuality(QualitySettings::forLevel(static_cast<int>(state.range(0))));
  SoldierRenderer soldiers(r);
  Material sandLook;
  sandLook.texture = r.createTexture(makeSandImage(256, 1));
  sandLook.uvScale = glm::vec2(100.0f);
  sandLook.castsShadows = false;  // the ground only receives
  const MaterialId sand = r.createMaterial(sandLook);
  Material crateLook;
  crateLook.texture = r.createTexture(makePlanksImage(128, hexColor(0x8a6a44), 4, 2));
  Material wallLook;
  wallLook.texture = r.createTexture(makeBrickImage(256, hexColor(0xc49a62), hexColor(0xe0cfa8), 8, 3));
  Material metal;
  metal.color = hexColor(0x2f7f86);
  const MaterialId props[] = {r.createMaterial(crateLook), r.createMaterial(wallLook), r.createMaterial(metal)};
  const MeshId ground = r.createMesh(makePlane({400.0f, 400.0f}, 16));
  // Level props as the game builds them: mostly boxes, low-poly round things.
  const MeshId box = r.createMesh(makeBox());
  // The box fills two of the five slots, so i % 5 makes 760 of the 1,900 props boxes and 380 of
  // each other shape.
  const MeshId shapes[] = {box, r.createMesh(makeCylinder(0.5f, 1.0f, 10)), box,
                           r.createMesh(makeWedge()), r.createMesh(makeCapsule(0.5f, 1.5f, 8, 4))};
  ParticleEmitter fire(particlePreset(ParticlePreset::Fire), 1), smoke(particlePreset(ParticlePreset::Smoke), 2),
      sparks(particlePreset(ParticlePreset::ImpactSparks), 3);
  const float budget = r.quality().particleBudget;
  for (ParticleEmitter* e : {&fire, &smoke, &sparks}) e->setBudget(budget);
  fire.setTransform({4, 0, 20}, {0, 1, 0});
  smoke.setTransform({4, 1, 20}, {0, 1, 0});
  sparks.setTransform({-3, 1, 15}, {0, 1, -1});
  const Camera cam = overview();
  const Environment env = Environment::classic();
  const TextureId button = r.createTexture(makeCircleSprite(128), {false, true, true});
  for (auto _ : state) {
    // The step is fixed at 1/60 s however long the frame took, so the effects advance by frame
    // count and not by the machine's speed.
    fire.update(1.0f / 60.0f);
    smoke.update(1.0f / 60.0f);
    // A new burst waits until no spark is alive, so bursts do not pile up on one another.
    if (sparks.aliveCount() == 0) sparks.emitBurst();
    sparks.update(1.0f / 60.0f);
    r.beginFrame(cam, env);
    r.drawMesh(ground, sand, glm::mat4(1.0f));
    for (int i = 0; i < 1900; ++i) {
      const glm::vec3 at(static_cast<float>(i % 50) * 2.0f - 49.0f, 0.5f, static_cast<float>(i / 50) * 2.2f);
      // Shapes repeat every 5 props and materials every 3, so the pairs repeat every 15. Size
      // follows the material index: 1.0, 1.2 or 1.4.
      r.drawMesh(shapes[i % 5], props[i % 3], place(at, glm::vec3(1.0f + static_cast<float>(i % 3) * 0.2f), static_cast<float>(i * 7)));
    }
    for (int i = 0; i < 12; ++i) {
      SoldierPose pose;
      // Soldiers 0, 3, 6 and 9 run and the other eight aim; each has its own phase, such as 3 / 12
      // = 0.25.
      pose.state = i % 3 == 0 ? SoldierState::Run : SoldierState::Aim;
      pose.phase = static_cast<float>(i) / 12.0f;
      const glm::mat4 root = place({static_cast<float>(i - 6) * 2.5f, 0.0f, 6.0f + static_cast<float>(i % 4)}, glm::vec3(1.0f), 180.0f);
      soldiers.draw(transformBones(root, computeSoldierBones(pose)),
                    i % 2 == 0 ? SoldierAppearance::enemy() : SoldierAppearance::friendly());
    }
    r.drawParticles(smoke);
    r.drawParticles(fire);
    r.drawParticles(sparks);
    r.drawRect({{40, 600}, {300, 80}}, {{0.08f, 0.1f, 0.13f, 0.8f}, {}, {0, 0, 1, 1}, 14.0f});
    r.drawText("ENEMIES 12", {60, 640}, {32.0f, glm::vec4(1), TextAlign::Left, true, 2.0f});
    r.drawRect({{1090, 40}, {150, 150}}, {{0.9f, 0.3f, 0.2f, 0.85f}, button});
    r.drawText("30/30", {1240, 215}, {36.0f, glm::vec4(1), TextAlign::Right, true, 3.0f});
    r.endFrame();
    finishFrame(c, state);
  }
  drewSomething(c, state);
}
BENCHMARK(BM_GameScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The canvas pass alone: the game's HUD (joystick, buttons, bars, counters, crosshair, about
// 30 widgets and 10 labels) over an empty view, against the same frame without it (range 0).
void BM_CanvasPass(benchmark::State& state) {
  Context c = open(state);
  if (!c.renderer) return;
  Renderer& r = *c.renderer;
  r.setQuality(QualitySettings::forLevel(2));
  const TextureId disc = r.createTexture(makeCircleSprite(128), {false, true, true});
  const TextureId ring = r.createTexture(makeCircleSprite(128, 10.0f), {false, true, true});
  const Camera cam = overview();
  Environment env = Environment::classic();
  // Range 0 goes through the same beginFrame, endFrame and finishFrame, so the difference between
  // the two results is the cost of the HUD.
  const bool hud = state.range(0) != 0;
  const RectStyle panel{{0.06f, 0.08f, 0.1f, 0.6f}, {}, {0, 0, 1, 1}, 12.0f};
  const TextStyle label{26.0f, glm::vec4(1), TextAlign::Center, true, 2.0f};
  for (auto _ : state) {
    r.beginFrame(cam, env);
    if (hud) {
      r.drawRect({{60, 60}, {220, 220}}, {{1, 1, 1, 0.25f}, ring});      // joystick
      r.drawRect({{125, 125}, {90, 90}}, {{1, 1, 1, 0.6f}, disc});
      r.drawRect({{1090, 40}, {150, 150}}, {{0.9f, 0.3f, 0.2f, 0.85f}, disc});  // fire
      const glm::vec2 arc[] = {{960, 60}, {950, 180}, {1040, 250}, {1160, 260}, {1060, 380}, {1170, 380}};
      // Each of these buttons is a disc, a ring filled to 0.6 and a label at its centre, which is
      // half of 96, or 48, from the corner.
      for (const glm::vec2 a : arc) {
        r.drawRect({a, {96, 96}}, {{0.1f, 0.12f, 0.15f, 0.55f}, disc});
        RectStyle cool{{1, 1, 1, 0.8f}, ring};
        cool.fill = {FillMethod::Radial360, 0.6f, 2};
        r.drawRect({a, {96, 96}}, cool);
        r.drawText("2", a + glm::vec2(48, 48), label);
      }
      r.drawRect({{40, 300}, {260, 40}}, panel);  // health
      RectStyle health{{0.44f, 0.82f, 0.42f, 1}, {}, {0, 0, 1, 1}, 8.0f, {FillMethod::Horizontal, 0.7f}};
      r.drawRect({{46, 306}, {248, 28}}, health);
      r.drawText("70", {170, 320}, label);
      r.drawRect({{1000, 480}, {240, 50}}, panel);  // ammo
      r.drawText("30/120", {1120, 505}, label);
      r.drawRect({{440, 640}, {400, 60}}, panel);  // enemies and timer
      r.drawText("ENEMIES 12", {640, 670}, label);
      r.drawText("02:45", {640, 610}, label);
      r.drawRect({{20, 630}, {70, 70}}, panel);  // pause and gun switch
      r.drawRect({{1120, 620}, {140, 80}}, panel);
      // The four arms of the crosshair. For d = (1, 0) the arm is 14 by 3 and centred 14 units
      // from (640, 360): it spans x = 647 to 661, leaving a gap of 7 beside the centre.
      for (const glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        const glm::vec2 size = d.x != 0.0f ? glm::vec2(14, 3) : glm::vec2(3, 14);
        r.drawRect({glm::vec2(640, 360) + d * 14.0f - size * 0.5f, size}, {glm::vec4(1)});
      }
    }
    r.endFrame();
    finishFrame(c, state);
  }
  // The check applies to range 0 as well, so the view without a HUD must itself issue at least one
  // draw call.
  drewSomething(c, state);
  state.counters["canvas_quads"] = r.stats().canvasQuads;
}
BENCHMARK(BM_CanvasPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
