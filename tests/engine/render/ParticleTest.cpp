// Particle simulation, presets, decals, tracers and the quads they become.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/EffectGeometry.h"
#include "engine/render/ParticlePresets.h"

namespace engine {
namespace {

// Both ends of each range are equal, so every particle lives exactly 1 s and starts at 2 m/s. With
// no spread or gravity the tests can work out positions by hand; fields not set here keep their
// defaults.
ParticleSettings simple() {
  ParticleSettings s;
  s.maxParticles = 100;
  s.lifetime = {1.0f, 1.0f};
  s.speed = {2.0f, 2.0f};
  s.spreadDegrees = 0.0f;
  s.gravity = glm::vec3(0.0f);
  return s;
}

TEST(ParticleEmitter, BurstsLiveTheirLifetimeAndMoveAlongTheDirection) {
  ParticleEmitter e(simple());
  // The direction has length 5 on purpose for the result: only if it is normalised does a particle
  // reach z = 3 + 2 * 0.5 = 4. Used as given, it would land at z = 8.
  e.setTransform({1, 2, 3}, {0, 0, 5});
  e.emit(10);
  EXPECT_EQ(e.aliveCount(), 10u);
  e.update(0.5f);
  ASSERT_EQ(e.aliveCount(), 10u);
  for (const Particle& p : e.particles()) {
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 4)), 0.0f, 1e-4f);  // 2 m/s for 0.5 s
  }
  // The total age becomes 1.01 s, just past the lifetime, so the result does not hang on rounding
  // at exactly 1 s.
  e.update(0.51f);
  EXPECT_EQ(e.aliveCount(), 0u);
}

TEST(ParticleEmitter, RateCapAndBudgetLimitTheCount) {
  ParticleSettings s = simple();
  s.lifetime = {10.0f, 10.0f};
  s.ratePerSecond = 50.0f;
  ParticleEmitter e(s);
  // Each frame is due 50 / 60, about 0.83 of a particle, so the fraction has to be carried over;
  // dropping it would emit nothing. The 10 s lifetime keeps deaths out of the count.
  for (int i = 0; i < 60; ++i) e.update(1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(e.aliveCount()), 50.0, 1.0);
  // Stopping ends new emission only. The living particles go on ageing, and at about 2 s they are
  // still far from their 10 s limit.
  e.setPlaying(false);
  e.update(1.0f);
  EXPECT_NEAR(static_cast<double>(e.aliveCount()), 50.0, 1.0);

  ParticleEmitter capped(simple());
  capped.emit(500);
  EXPECT_EQ(capped.aliveCount(), 100u);

  ParticleEmitter low(simple());
  // The budget scales requests and capacity alike: 20 * 0.35 = 7 and 100 * 0.35 = 35. A request
  // for one would give 0.35, which is raised to a whole particle, so the count goes from 7 to 8.
  low.setBudget(0.35f);
  low.emit(20);
  EXPECT_EQ(low.aliveCount(), 7u);
  EXPECT_EQ(low.capacity(), 35);
  low.emit(1);  // a single-particle effect never vanishes on a low budget
  EXPECT_EQ(low.aliveCount(), 8u);
}

// Scene data can put any number in the fields that become particle counts; the emitter holds
// them to what it can make, and never converts a count it cannot hold.
TEST(ParticleEmitter, HugeOrNonFiniteCountsFillTheCapOrNothing) {
  // One row of hostile settings. The expected count is held after the burst and a first short
  // frame, and is used again for the refill after the very long frame.
  struct Case {
    const char* name;
    float rate;
    int maxParticles;
    int burst;
    std::size_t alive;  // after one burst and one frame
  };
  // A huge finite rate fills the cap, but an infinite one counts as invalid and emits nothing. At
  // 1e28 per second a single frame asks for about 1.7e26 particles, far beyond what an int can
  // hold.
  const Case cases[] = {
      {"rate past the int range", 1e28f, 100, 0, 100},
      {"infinite rate", INFINITY, 100, 0, 0},
      {"rate that is no number", NAN, 100, 0, 0},
      {"negative rate", -1e28f, 100, 0, 0},
      {"largest cap and burst", 0, INT_MAX, INT_MAX, ParticleEmitter::kMostParticles},
      {"largest cap and rate", 1e28f, INT_MAX, 0, ParticleEmitter::kMostParticles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = simple();
    s.ratePerSecond = c.rate;
    s.maxParticles = c.maxParticles;
    s.burstCount = c.burst;
    ParticleEmitter e(s);
    // The capacity is checked before anything is emitted, since the settings alone must already be
    // limited.
    EXPECT_LE(e.capacity(), ParticleEmitter::kMostParticles);
    e.emitBurst();
    e.update(1.0f / 60.0f);
    EXPECT_EQ(e.aliveCount(), c.alive);
    e.update(1e30f);  // a frame of absurd length ends every particle, and the rate fills the cap again
    // Only a usable rate can refill after all particles have died. The row filled by a burst ends
    // at 0 because the burst is not repeated, and a NaN rate fails the comparison with zero.
    EXPECT_EQ(e.aliveCount(), c.rate > 0 && std::isfinite(c.rate) ? c.alive : 0u);
  }
}

TEST(ParticleEmitter, GravityDragSpreadAndLookOverLife) {
  ParticleSettings s = simple();
  s.gravity = {0, -10, 0};
  s.spreadDegrees = 30.0f;
  s.startColor = {1, 0, 0, 1};
  s.midColor = {0, 1, 0, 1};
  s.endColor = {0, 0, 1, 0};
  s.startSize = {1.0f, 1.0f};
  s.endSizeFactor = 3.0f;
  ParticleEmitter e(s, 42);
  e.setTransform(glm::vec3(0.0f), {0, 1, 0});
  e.emit(50);
  for (const Particle& p : e.particles()) {
    // Checked before any update, while gravity has not yet bent the paths. The spread is the
    // largest angle from the axis, not the full width of the cone: cos 30° is about 0.866.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0)), std::cos(glm::radians(30.0f)) - 1e-4f);
  }
  e.update(0.5f);
  for (const Particle& p : e.particles()) {
    // Upward speed is at most 2 whatever the spread angle, and gravity takes 10 * 0.5 = 5 from it.
    // The bound of 4.9 leaves a little room.
    EXPECT_LT(p.velocity.y, 2.0f - 4.9f);  // lost 5 m/s upward speed
    EXPECT_NEAR(p.color.g, 1.0f, 1e-4f);    // the middle colour at half life
    // Size runs from 1 to 1 * 3, so it is 2 at half life.
    EXPECT_NEAR(p.currentSize, 2.0f, 1e-4f);
  }
  // Non-finite inputs are ignored rather than spread into the simulation.
  e.setTransform(glm::vec3(std::nanf("")), glm::vec3(std::nanf("")));
  // A bad time step would show in the older particles. The emission comes afterwards, so a stored
  // bad transform would show in the new one.
  e.update(std::nanf(""));
  e.emit(1);
  for (const Particle& p : e.particles()) EXPECT_TRUE(std::isfinite(p.position.x));
}

class Presets : public ::testing::TestWithParam<ParticlePreset> {};

TEST_P(Presets, ProduceLiveParticlesThatEndTransparent) {
  const ParticleSettings s = particlePreset(GetParam());
  // A preset with neither a burst nor a rate could never show anything.
  EXPECT_TRUE(s.burstCount > 0 || s.ratePerSecond > 0.0f);
  EXPECT_GT(s.lifetime.x, 0.0f);
  // Particles disappear at the end of their life, so a visible end colour would make them pop out.
  EXPECT_LE(s.endColor.a, 0.01f);
  ParticleEmitter e(s);
  e.emitBurst();
  // Burst presets are looked at after 0.01 s, before short-lived particles are gone. For the
  // others emitBurst has nothing to add, and 0.25 s yields a whole particle from a rate of 4 per
  // second upwards.
  e.update(s.burstCount > 0 ? 0.01f : 0.25f);  // continuous ones need a moment to start
  EXPECT_GT(e.aliveCount(), 0u);
  EXPECT_LE(static_cast<int>(e.aliveCount()), s.maxParticles);
}

// Presets are listed by hand, so a new one is not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(
    All, Presets,
    ::testing::Values(ParticlePreset::MuzzleFlash, ParticlePreset::ImpactSparks,
                      ParticlePreset::ImpactDust, ParticlePreset::ImpactChips,
                      ParticlePreset::HitSparks, ParticlePreset::BloodPuff,
                      ParticlePreset::ExplosionFlash, ParticlePreset::ExplosionFire,
                      ParticlePreset::ExplosionSmoke, ParticlePreset::ExplosionDebris,
                      ParticlePreset::Fire, ParticlePreset::Smoke, ParticlePreset::WaterSplash,
                      ParticlePreset::WaterStream, ParticlePreset::Steam,
                      ParticlePreset::Snowfall));

TEST(DecalPool, KeepsTheNewestInARingLiftedOffTheSurface) {
  DecalPool pool(3, 2.0f, 1.0f);
  // Five decals go into three places, so those at x = 0 and x = 1 are replaced. The normal has
  // length 2 and must be normalised, or the lift off the surface would be doubled.
  for (int i = 0; i < 5; ++i) pool.add({static_cast<float>(i), 0, 0}, {0, 2, 0}, 0.1f, glm::vec4(1));
  ASSERT_EQ(pool.decals().size(), 3u);
  std::vector<float> xs;
  for (const Decal& d : pool.decals()) {
    xs.push_back(d.position.x);
    EXPECT_NEAR(d.position.y, DecalPool::kSurfaceOffset, 1e-6f);
    EXPECT_NEAR(glm::length(d.normal), 1.0f, 1e-6f);
  }
  // Storage order is not age order: a ring that overwrites from the start holds 3, 4, 2 here, so
  // the positions are sorted before comparing.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{2, 3, 4}));
  pool.update(1.5f);
  // Decals last 2 s and fade over the final second, so at 1.5 s the opacity is (2 - 1.5) / 1 =
  // 0.5.
  EXPECT_NEAR(pool.opacity(pool.decals()[0]), 0.5f, 1e-5f);
  pool.update(1.0f);
  // At 2.5 s the opacity stops at 0 instead of going negative. Expired decals stay in the list,
  // which is why its size is still 3 below.
  EXPECT_EQ(pool.opacity(pool.decals()[0]), 0.0f);
  pool.add(glm::vec3(std::nanf("")), {0, 1, 0}, 0.1f, glm::vec4(1));
  EXPECT_EQ(pool.decals().size(), 3u);
}

TEST(TracerPool, StreaksFlyToTheTargetFadingAtTheTail) {
  TracerPool tracers;
  // At 100 m/s the head is at 50 m after 0.5 s, and the streak length of 10 m puts the tail at 40
  // m.
  tracers.add({0, 0, 0}, {0, 0, 100}, {100.0f, 10.0f, 0.05f, glm::vec4(1)});
  tracers.add({0, 0, 0}, {0, 0, 0});  // zero length: refused
  EXPECT_EQ(tracers.size(), 1u);
  tracers.update(0.5f);
  std::vector<LineSegment> lines;
  tracers.segments(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].to.z, 50.0f, 1e-4f);
  EXPECT_NEAR(lines[0].from.z, 40.0f, 1e-4f);
  EXPECT_EQ(lines[0].colorFrom.a, 0.0f);
  EXPECT_EQ(lines[0].colorTo.a, 1.0f);
  // At 1.05 s the head would be at 105 m and is past the target, while the tail is at 95 m. At
  // 1.15 s the tail has passed as well and the tracer is removed.
  tracers.update(0.55f);  // head arrived, tail still on its way
  EXPECT_EQ(tracers.size(), 1u);
  tracers.update(0.1f);
  EXPECT_EQ(tracers.size(), 0u);
}

TEST(EffectGeometry, BillboardsFaceTheCameraAndBlendedQuadsSortBackToFront) {
  Camera cam;
  // The view is turned 45° about the vertical, so quads simply aligned with the world axes would
  // fail the facing check.
  cam.rotation = lookRotation({1, 0, 1});
  ParticleSettings s = simple();
  // With zero speed the particles stay at their emitters, so their depths are known exactly.
  s.speed = {0.0f, 0.0f};
  ParticleEmitter near(s), far(s), glow(s);
  near.setTransform(cam.forward() * 2.0f, {0, 1, 0});
  far.setTransform(cam.forward() * 20.0f, {0, 1, 0});
  // The blend mode changes after near and far were constructed, so only glow is additive. Its 3
  // particles at 4 vertices each give the 12 additive vertices.
  s.blend = ParticleBlend::Additive;
  glow.setSettings(s);
  near.emit(1);
  far.emit(1);
  glow.emit(3);
  EffectGeometry g;
  g.begin(cam);
  // Near goes in before far, which is the wrong order for blending, so the depth checks pass only
  // if the quads are really sorted.
  g.addParticles(near);
  g.addParticles(far);
  g.addParticles(glow);
  DecalPool decals;
  decals.add({0, 0, 5}, {0, 0, -1}, 0.2f, glm::vec4(1));
  g.addDecals(decals);
  // The last value keeps this line out of the additive list, so it becomes the third blended quad.
  // Its middle lies at depth (3 + 16.5) / √2, about 13.8, between the particles at 2 and 20.
  g.addLine({{3, 0, 3}, {3, 0, 30}, 0.1f, glm::vec4(1), glm::vec4(1), false});
  g.finish();
  EXPECT_EQ(g.additive().size(), 12u);
  EXPECT_EQ(g.decals().size(), 4u);
  ASSERT_EQ(g.blended().size(), 12u);
  const auto& q = g.blended();
  // Corners 1 and 3 are the neighbours of corner 0, so the cross product of these edges is the
  // quad's normal. The absolute value accepts either side.
  const glm::vec3 normal = glm::normalize(glm::cross(q[1].position - q[0].position, q[3].position - q[0].position));
  EXPECT_NEAR(std::abs(glm::dot(normal, cam.forward())), 1.0f, 1e-4f);
  const auto depth = [&](std::size_t quad) {
    // Corners 0 and 2 are opposite, so their sum is twice the quad's centre. The factor is the
    // same for each quad and does not affect the comparison.
    return glm::dot(q[quad * 4].position + q[quad * 4 + 2].position, cam.forward());
  };
  EXPECT_GT(depth(0), depth(1));
  EXPECT_GT(depth(1), depth(2));
  // A decal lies in its surface: its corners share the surface's plane.
  for (const EffectVertex& v : g.decals()) EXPECT_NEAR(v.position.z, 5.0f - DecalPool::kSurfaceOffset, 1e-5f);
}

}  // namespace
}  // namespace engine
