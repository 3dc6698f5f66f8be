// NavAgents.cpp: agent slots with generation-checked ids, and the per-frame step with the agents
// keeping out of each other.
#include "engine/nav/NavAgents.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/NavChecks.h"

namespace engine {

NavAgents::NavAgents(std::shared_ptr<const NavMesh> mesh) : mesh_(std::move(mesh)) {}
NavAgents::~NavAgents() = default;

void NavAgents::setMesh(std::shared_ptr<const NavMesh> mesh) {
  mesh_ = std::move(mesh);
  for (Slot& slot : slots_)
    if (slot.agent) slot.agent->attach(mesh_.get());
}

NavAgentId NavAgents::add(const glm::vec3& position, const NavAgentParams& params) {
  if (!nav::checkPoint("NavAgents::add", "position", position)) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.agent.reset(new NavAgent(mesh_.get(), position, params));
  ++count_;
  return {index, slot.generation};
}

bool NavAgents::remove(NavAgentId id) {
  if (!find(id)) return false;
  Slot& slot = slots_[id.index];
  slot.agent.reset();
  // Generation 0 marks the invalid id, so it is skipped when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
  --count_;
  return true;
}

NavAgent* NavAgents::find(NavAgentId id) {
  if (!id.isValid() || id.index >= slots_.size()) return nullptr;
  Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.agent.get() : nullptr;
}

const NavAgent* NavAgents::find(NavAgentId id) const {
  return const_cast<NavAgents*>(this)->find(id);
}

void NavAgents::update(float dt) {
  if (!nav::checkRange("NavAgents::update", "dt", dt, 0.0f, 10.0f)) return;
  for (Slot& slot : slots_)
    if (slot.agent) slot.agent->update(dt);
  separate();
}

namespace {

// The push that parts an agent from another: straight away from it, and as much again to the
// side of its own way, so a walker slides round one in its path instead of pressing into it
// (head-on, both keep to their right and pass).
glm::vec3 giveWay(const NavAgent& agent, const glm::vec3& away, float overlap) {
  glm::vec3 push = away * overlap;
  glm::vec3 v = agent.velocity();
  v.y = 0.0f;
  const float speed = glm::length(v);
  if (speed < 1e-4f) return push;
  glm::vec3 side(v.z / speed, 0.0f, -v.x / speed);  // to the right of the way it walks
  if (glm::dot(side, away) < -1e-4f) side = -side;
  return push + side * overlap;
}

}  // namespace

void NavAgents::separate() {
  // Agents that overlap are pushed apart on the ground plane. Whoever walks gives way: two
  // walkers share the push, a walker meeting one who stands takes all of it, and two who
  // stand are left where they are. Pairs are taken in slot order, each push moving its agent
  // at once, exactly as a test of every pair would; the grid only skips pairs too far apart.
  float widest = 0.0f;
  std::size_t onMesh = 0;
  for (const Slot& slot : slots_)
    if (slot.agent && slot.agent->isOnNavMesh()) {
      widest = std::max(widest, slot.agent->radius());
      ++onMesh;
    }
  if (onMesh < 2) return;
  grid_.clear(std::max(2.0f * widest, 0.25f));
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (NavAgent* a = slots_[i].agent.get(); a && a->isOnNavMesh()) grid_.insert(static_cast<std::uint32_t>(i), a->position());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    NavAgent* a = slots_[i].agent.get();
    if (!a || !a->isOnNavMesh()) continue;
    // The agents after this one within reach of where it stands now, in slot order.
    auto gather = [&](std::size_t after) {
      near_.clear();
      if (everyPair_) {
        for (std::size_t j = after + 1; j < slots_.size(); ++j) near_.push_back(static_cast<std::uint32_t>(j));
        return;
      }
      grid_.near(a->position(), a->radius() + widest, [&](std::uint32_t j) {
        if (j > after) near_.push_back(j);
      });
      std::sort(near_.begin(), near_.end());
    };
    gather(i);
    for (std::size_t k = 0; k < near_.size(); ++k) {
      const std::uint32_t j = near_[k];
      NavAgent* b = slots_[j].agent.get();
      if (!b || !b->isOnNavMesh()) continue;
      const bool aWalks = a->walking(), bWalks = b->walking();
      if (!aWalks && !bWalks) continue;
      glm::vec3 d = a->position() - b->position();
      d.y = 0.0f;
      const float reach = a->radius() + b->radius();
      const float dist = glm::length(d);
      if (dist >= reach || std::abs(a->position().y - b->position().y) > reach) continue;
      // Exactly on top of each other: part them along a fixed direction.
      const glm::vec3 away = dist > 1e-4f ? d / dist : glm::vec3(1.0f, 0.0f, 0.0f);
      const float overlap = reach - dist;
      const float shareA = aWalks && bWalks ? 0.5f : aWalks ? 1.0f : 0.0f;
      const glm::vec3 aWas = a->position(), bWas = b->position();
      if (shareA > 0.0f) {
        a->nudge(giveWay(*a, away, overlap * shareA));
        grid_.move(static_cast<std::uint32_t>(i), aWas, a->position());
      }
      if (shareA < 1.0f) {
        b->nudge(giveWay(*b, -away, overlap * (1.0f - shareA)));
        grid_.move(j, bWas, b->position());
      }
      if (a->position() != aWas) {
        // It stands elsewhere now: the rest of its pairs are looked for from there.
        gather(j);
        k = static_cast<std::size_t>(-1);
      }
    }
  }
}

}  // namespace engine
