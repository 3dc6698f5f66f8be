// NavAgents.cpp: agent slots with generation-checked ids, and the per-frame step.
#include "engine/nav/NavAgents.h"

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
}

}  // namespace engine
