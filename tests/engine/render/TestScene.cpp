// The window tests' scene.
#include "TestScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextureGen.h"

namespace engine::test {
namespace {

// Builds a fixed scene once in the constructor and replays it in draw(), so frames can be
// compared. The constructor creates the meshes, materials and textures through the renderer and
// keeps their handles, then advances the fire, smoke, sparks and tracer to a chosen moment. draw()
// submits the world, the soldiers, the effects and the canvas between beginFrame and endFrame and
// steps no simulation. Two frames therefore differ by the parts asked for and by what the caller
// changed: camera, environment, public fields or renderer quality.
glm::mat4 place(const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f), float yawDeg = 0.0f) {
  // The rightmost matrix acts first: scale, then yaw about Y, then move. In another order the yaw
  // would swing the object around the origin, or the scale would skew it.
  return glm::translate(glm::mat4(1.0f), at) *
         glm::rotate(glm::mat4(1.0f), glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
         glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace

TestScene::TestScene(Renderer& renderer)
    : renderer_(renderer), soldiers_(renderer),
      fire_(particlePreset(ParticlePreset::Fire), 3), smoke_(particlePreset(ParticlePreset::Smoke), 4),
      sparks_(particlePreset(ParticlePreset::ImpactSparks), 5), decals_(32) {
  camera.position = {0.0f, 1.7f, -4.0f};
  // Needs camera.position set first: the direction is target minus position, (0, -0.6, 14), a tilt
  // of about 2.5 degrees downwards.
  camera.rotation = lookRotation(glm::vec3(0.0f, 1.1f, 10.0f) - camera.position);
  camera.fieldOfView = 60.0f;

  Material sand;
  sand.texture = renderer.createTexture(makeSandImage(256, 7));
  sand.uvScale = glm::vec2(200.0f);
  sand_ = renderer.createMaterial(sand);
  ground_ = renderer.createMesh(makePlane({800.0f, 800.0f}, 32));

  Material crate;
  crate.texture = renderer.createTexture(makePlanksImage(128, hexColor(0x8a6a44), 4, 11));
  crate_ = renderer.createMaterial(crate);
  box_ = renderer.createMesh(makeBox());

  // Level geometry, merged per material.
  enum : std::uint32_t { Concrete, Ochre, Stone, Teal, Burlap };
  Material concrete;
  concrete.texture = renderer.createTexture(makeConcreteImage(256, 3));
  Material ochre;
  ochre.texture = renderer.createTexture(
      makeBrickImage(256, hexColor(0xc49a62), hexColor(0xe0cfa8), 8, 9));
  Material stone;
  stone.color = hexColor(0x5d5a55);
  Material teal;
  teal.color = hexColor(0x2f7f86);
  Material burlap;
  burlap.texture = renderer.createTexture(makeNoiseImage(64, hexColor(0xb5a27a), 0.12f, 8, 5));
  // Same order as the enum, because draw() pairs levelMeshes_[i] with levelMaterials_[i]. A new
  // material goes at the same place in both.
  levelMaterials_ = {renderer.createMaterial(concrete), renderer.createMaterial(ochre),
                     renderer.createMaterial(stone), renderer.createMaterial(teal),
                     renderer.createMaterial(burlap)};
  MeshBuilder level;
  const MeshData box = makeBox();
  // Given to the concrete and ochre parts. Stone and Teal have a plain colour and no texture, so
  // their parts leave the mapping at its default.
  const MeshPartOptions world{{255, 255, 255, 255}, UvMapping::World, 0.4f};
  // Boxes are centred on their position: height 3.2 at y 1.6 stands on the ground, and depth 0.5
  // at z 16 puts the near face at z 15.75, where the bullet marks go.
  level.add(Concrete, box, place({0.0f, 1.6f, 16.0f}, {16.0f, 3.2f, 0.5f}), world);
  // The slab spans y 3.175 to 3.425, so it overlaps the wall's top at 3.2 instead of sharing a
  // face with it.
  level.add(Stone, box, place({0.0f, 3.3f, 16.0f}, {16.4f, 0.25f, 0.7f}));
  level.add(Ochre, box, place({-9.0f, 2.2f, 11.0f}, {5.0f, 4.4f, 7.0f}), world);
  level.add(Stone, box, place({-9.0f, 4.5f, 11.0f}, {5.6f, 0.3f, 7.6f}));
  level.add(Teal, box, place({-6.45f, 1.2f, 9.5f}, {0.1f, 2.2f, 1.2f}));  // a door
  level.add(Ochre, box, place({10.0f, 3.0f, 22.0f}, {6.0f, 6.0f, 6.0f}), world);
  level.add(Teal, box, place({10.0f, 6.2f, 22.0f}, {6.4f, 0.4f, 6.4f}));
  for (int i = 0; i < 5; ++i) {
    // The capsule is turned 90 degrees about Z to lie along X, which place() cannot do as it only
    // yaws. At y 0.26 with radius 0.28 each one sinks 0.02 into the ground. The red tint cycles
    // through 235, 240 and 245.
    level.add(Burlap, makeCapsule(0.28f, 1.1f, 10, 6),
              glm::translate(glm::mat4(1.0f), {-4.2f + 0.95f * static_cast<float>(i), 0.26f, 4.5f}) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)),
              {{static_cast<std::uint8_t>(235 + 5 * (i % 3)), 240, 235, 255}});
  }
  level.add(Teal, makeCylinder(0.35f, 0.95f, 14), place({4.6f, 0.475f, 3.8f}));
  level.add(Teal, makeCylinder(0.35f, 0.95f, 14), place({5.3f, 0.475f, 4.3f}), {{200, 210, 210, 255}});
  level.add(Concrete, makeWedge({2.5f, 1.2f, 3.0f}), place({6.5f, 0.6f, 11.0f}, glm::vec3(1.0f), 180.0f), world);
  for (int i = 0; i < 6; ++i) {  // far towers, to show the fog
    const float a = static_cast<float>(i);
    // The centre stays at y 6 while the height grows by 2, so each tower rises 1 higher and sinks
    // 1 deeper: the first spans 0 to 12, the last -5 to 17.
    level.add(i % 2 == 0 ? Ochre : Concrete, box,
              place({-60.0f + a * 24.0f, 6.0f, 70.0f + a * 18.0f}, {8.0f, 12.0f + a * 2.0f, 8.0f}), world);
  }
  // The key is dropped, so the pairing with levelMaterials_ rests on the meshes coming in key
  // order and on each of the five materials having at least one part above.
  for (auto& [key, mesh] : level.take()) {
    levelMeshes_.push_back(renderer.createMesh(mesh));
    (void)key;
  }

  button_ = renderer.createTexture(makeCircleSprite(128), {false, true, true});

  // Effects, run for a second so they look settled.
  fire_.setTransform(firePosition, {0, 1, 0});
  // firePosition is read here and not in draw(), so changing it later moves neither fire nor
  // smoke.
  smoke_.setTransform(firePosition + glm::vec3(0, 1.0f, 0), {0, 1, 0});
  sparks_.setTransform({0.6f, 1.4f, 15.7f}, {0, 0.3f, -1});
  // 40 steps of 1/30 s make about 1.33 s. The fixed step keeps real time out of the picture.
  for (int i = 0; i < 40; ++i) {
    fire_.update(1.0f / 30.0f);
    smoke_.update(1.0f / 30.0f);
  }
  // The sparks stay out of the loop above: one burst and a single 0.05 s step catch them just
  // after they start.
  sparks_.emitBurst();
  sparks_.update(0.05f);
  for (int i = 0; i < 5; ++i) {
    // z 15.75 is the near face of the concrete wall and the normal points back towards the camera.
    // The height alternates between 1.2 and 1.4.
    decals_.add({-2.0f + 0.7f * static_cast<float>(i), 1.2f + 0.2f * static_cast<float>(i % 2), 15.75f},
                {0, 0, -1}, 0.16f, {0.1f, 0.09f, 0.08f, 0.9f}, static_cast<float>(i));
  }
  // The path runs from beside the enemy to 3 units to the side of the camera, about 11.3 units in
  // all.
  tracers_.add({-1.0f, 1.45f, 6.6f}, {3.0f, 1.2f, -4.0f}, {250.0f, 6.0f, 0.04f, {1.0f, 0.85f, 0.5f, 1.0f}});
  tracers_.update(0.03f);
}

// The camera, environment, enemyPosition, panel and title are read anew on each call, so a test
// can change them between frames.
void TestScene::draw(const SceneParts& parts) {
  Renderer& r = renderer_;
  r.beginFrame(camera, environment);
  r.drawMesh(ground_, sand_, glm::mat4(1.0f));
  for (std::size_t i = 0; i < levelMeshes_.size(); ++i) {
    // Identity, because the builder was given each part's placement and the merged vertices are
    // already in world space.
    r.drawMesh(levelMeshes_[i], levelMaterials_[i], glm::mat4(1.0f));
  }
  // Crates are 1.2 high: two stand on the ground at y 0.6 and the third rests on them at 0.6 + 1.2
  // = 1.8.
  const glm::vec3 crates[] = {{2.4f, 0.6f, 6.2f}, {3.6f, 0.6f, 6.6f}, {3.0f, 1.8f, 6.4f}};
  for (int i = 0; i < 3; ++i) r.drawMesh(box_, crate_, place(crates[i], glm::vec3(1.2f), 12.0f * static_cast<float>(i)));

  if (parts.soldiers) {
    SoldierPose aim;
    aim.state = SoldierState::Aim;
    aim.aimPitch = 2.0f;
    soldiers_.draw(transformBones(place(enemyPosition, glm::vec3(1.0f), 190.0f), computeSoldierBones(aim)),
                   SoldierAppearance::enemy());
    SoldierPose run;
    run.state = SoldierState::Run;
    // A fixed phase freezes the stride, so the runner looks the same in each frame.
    run.phase = 0.3f;
    run.moveSpeed = 5.0f;
    soldiers_.draw(transformBones(place({-3.5f, 0.0f, 11.5f}, glm::vec3(1.0f), 120.0f), computeSoldierBones(run)),
                   SoldierAppearance::friendly());
    SoldierPose kneel;
    kneel.state = SoldierState::Crouch;
    kneel.aimYaw = -10.0f;
    soldiers_.draw(transformBones(place({1.2f, 0.0f, 12.0f}, glm::vec3(1.0f), 200.0f), computeSoldierBones(kneel)),
                   SoldierAppearance::enemy(), 0.0f);
  }
  if (parts.effects) {
    r.drawParticles(smoke_);
    r.drawParticles(fire_);
    r.drawParticles(sparks_);
    r.drawDecals(decals_);
    r.drawTracers(tracers_);
  }
  if (parts.canvas) {
    // WindowRenderTest measures the title with this same size, alignment and bold flag to know
    // where to look for it; change both together.
    const TextStyle titleStyle{40.0f, {1, 1, 1, 1}, TextAlign::Left, true};
    r.drawRect(panel, {panelColor, {}, {0, 0, 1, 1}, 18.0f});
    r.drawText(title, {titleBox.position.x, titleBox.center().y}, titleStyle);
    r.drawText("Clear the compound before\nthe timer runs out.", {60.0f, 585.0f},
               {24.0f, {0.85f, 0.88f, 0.9f, 1.0f}, TextAlign::TopLeft});
    // Health bar with its fill, bottom-left.
    r.drawRect({{40.0f, 250.0f}, {260.0f, 28.0f}}, {{0.05f, 0.06f, 0.08f, 0.7f}, {}, {0, 0, 1, 1}, 8.0f});
    // The bar is inset by 4 in its 260 x 28 track. At 0.72 of 252 the green ends near x 225,
    // between the two points the window test samples.
    RectStyle health{hexColor(0x6fd06a), {}, {0, 0, 1, 1}, 6.0f, {FillMethod::Horizontal, 0.72f}};
    r.drawRect({{44.0f, 254.0f}, {252.0f, 20.0f}}, health);
    r.drawText("72", {310.0f, 264.0f}, {30.0f, {1, 1, 1, 1}, TextAlign::Left, true, 2.5f});
    // Fire button and a cooldown ring, bottom-right.
    r.drawRect({{1090.0f, 40.0f}, {150.0f, 150.0f}}, {{0.9f, 0.3f, 0.22f, 0.85f}, button_});
    RectStyle ring{{1.0f, 1.0f, 1.0f, 0.9f}, button_};
    ring.fill = {FillMethod::Radial360, 0.65f, 2, true};
    r.drawRect({{960.0f, 60.0f}, {96.0f, 96.0f}}, ring);
    r.drawText("30/30", {1240.0f, 215.0f}, {36.0f, {1, 1, 1, 1}, TextAlign::Right, true, 3.0f});
    // Crosshair.
    const glm::vec2 c = r.canvasSize() * 0.5f;
    const glm::vec4 white(1.0f, 1.0f, 1.0f, 0.9f);
    for (const glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      const glm::vec2 size = d.x != 0.0f ? glm::vec2(14, 3) : glm::vec2(3, 14);
      // Each arm is centred 14 from the middle and 14 long, so it covers 7 to 21 and leaves a gap.
      // The dark bar goes first; the white one, inset by 1 on each side, lies on top and leaves a
      // dark rim.
      r.drawRect({c + d * 14.0f - size * 0.5f, size}, {{0.05f, 0.05f, 0.05f, 0.6f}});
      r.drawRect({c + d * 14.0f - size * 0.5f + 1.0f, size - 2.0f}, {white});
    }
  }
  r.endFrame();
}

}  // namespace engine::test
