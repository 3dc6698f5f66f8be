#include "engine/nav/NavMeshAgent.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TriangleSource.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNumber.h"

namespace engine {
namespace {

NavMeshSettings settingsFrom(const Json& s) {
  NavMeshSettings n;
  auto read = [&](const char* key, float& target) {
    if (!s.contains(key) || !s[key].is_number()) return;
    std::string error;
    if (!jsonReal(s[key], target, error)) logWarning("navigation setting \"" + std::string(key) + "\": " + error);
  };
  read("agentRadius", n.agentRadius);
  read("agentHeight", n.agentHeight);
  read("agentClimb", n.agentClimb);
  read("agentMaxSlope", n.agentMaxSlope);
  read("cellSize", n.cellSize);
  read("cellHeight", n.cellHeight);
  return n;
}

}  // namespace

void NavLayer::sceneLoaded() { rebuild(); }

void NavLayer::sceneUnloading() {
  mesh_.reset();
  agents_.setMesh(nullptr);
}

void NavLayer::rebuild() {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (NavMeshSource* src : world_.findObjectsOfType<NavMeshSource>())
    for (TriangleSource* t : src->gameObject().getComponentsInChildren<TriangleSource>())
      t->appendTriangles(vertices, indices);
  if (indices.empty()) {
    mesh_.reset();
    agents_.setMesh(nullptr);
    return;
  }
  const Json& all = world_.scenes().settings();
  const NavMeshSettings settings = settingsFrom(all.contains("navigation") ? all["navigation"] : Json::object());
  std::string cache;
  if (!cacheDir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(cacheDir_, ec);
    cache = cacheDir_ + "/" + world_.scenes().activeName() + ".navmesh";
  }
  NavMeshResult result = cache.empty() ? NavMesh::build(vertices, indices, settings)
                                       : NavMesh::loadOrBuild(cache, vertices, indices, settings);
  if (!result) {
    logError("navigation mesh of scene \"" + world_.scenes().activeName() + "\": " + result.error);
    mesh_.reset();
  } else {
    mesh_ = std::move(result.mesh);
  }
  agents_.setMesh(mesh_);
}

void NavLayer::frameStart() {
  const float dt = world_.time().deltaTime();
  if (dt <= 0) return;
  for (NavMeshAgent* a : world_.findObjectsOfType<NavMeshAgent>({.includeInactive = false, .includeDisabled = false}))
    a->sync();
  agents_.update(dt);
  for (NavMeshAgent* a : world_.findObjectsOfType<NavMeshAgent>({.includeInactive = false, .includeDisabled = false}))
    a->sync();
}

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("updatePosition", &NavMeshAgent::updatePosition)
      .property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setIsStopped)
      .method("SetDestination", &NavMeshAgent::SetDestination)
      .method("ResetPath", &NavMeshAgent::ResetPath)
      .method("Warp", &NavMeshAgent::Warp)
      .method("remainingDistance", &NavMeshAgent::remainingDistance)
      .method("hasPath", &NavMeshAgent::hasPath)
      .method("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .method("destination", &NavMeshAgent::destination);
}

NavAgent* NavMeshAgent::agent() {
  NavLayer* layer = world().service<NavLayer>();
  return layer ? layer->agents().find(id_) : nullptr;
}

const NavAgent* NavMeshAgent::agent() const {
  NavLayer* layer = world().service<NavLayer>();
  return layer ? layer->agents().find(id_) : nullptr;
}

void NavMeshAgent::attach() {
  NavLayer* layer = world().service<NavLayer>();
  if (!layer || agent()) return;
  NavAgentParams p;
  p.speed = speed;
  p.acceleration = acceleration;
  p.angularSpeed = angularSpeed;
  p.stoppingDistance = stoppingDistance;
  p.radius = radius;
  p.height = height;
  p.yaw = transform().eulerAngles().y;
  id_ = layer->agents().add(transform().position(), p);
  seenVersion_ = transform().version();
  syncedPosition_ = transform().position();
}

void NavMeshAgent::apply() {
  if (NavAgent* a = agent()) {
    a->setSpeed(speed);
    a->setAcceleration(acceleration);
    a->setAngularSpeed(angularSpeed);
    a->setStoppingDistance(stoppingDistance);
    a->setRadius(radius);
    a->setHeight(height);
  }
}

void NavMeshAgent::onEnable() {
  attach();
  if (NavAgent* a = agent()) {
    a->setEnabled(true);
    a->warp(transform().position());
  }
}

void NavMeshAgent::onDisable() {
  if (NavAgent* a = agent()) a->setEnabled(false);
}

void NavMeshAgent::onDestroy() {
  if (NavLayer* layer = world().service<NavLayer>()) layer->agents().remove(id_);
}

void NavMeshAgent::sync() {
  NavAgent* a = agent();
  if (!a) {
    attach();
    a = agent();
    if (!a) return;
  }
  // Someone moved the object: the agent jumps there too. A turn alone is no move.
  if (transform().version() != seenVersion_ && transform().position() != syncedPosition_) a->warp(transform().position());
  if (updatePosition) transform().setPosition(a->position());
  if (updateRotation && glm::length(a->velocity()) > 0.01f) transform().setEulerAngles({0, a->yaw(), 0});
  seenVersion_ = transform().version();
  syncedPosition_ = transform().position();
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  NavAgent* a = agent();
  if (!a || !enabled()) return false;
  apply();
  return a->setDestination(target);
}

glm::vec3 NavMeshAgent::destination() const {
  const NavAgent* a = agent();
  return a ? a->destination() : transform().position();
}

void NavMeshAgent::ResetPath() {
  if (NavAgent* a = agent()) a->resetPath();
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  NavAgent* a = agent();
  if (!a || !a->warp(position)) return false;
  transform().setPosition(a->position());
  seenVersion_ = transform().version();
  syncedPosition_ = transform().position();
  return true;
}

bool NavMeshAgent::isStopped() const {
  const NavAgent* a = agent();
  return a && a->isStopped();
}

void NavMeshAgent::setIsStopped(bool stopped) {
  if (NavAgent* a = agent()) a->setStopped(stopped);
}

float NavMeshAgent::remainingDistance() const {
  const NavAgent* a = agent();
  return a ? a->remainingDistance() : 0.f;
}

bool NavMeshAgent::hasPath() const {
  const NavAgent* a = agent();
  return a && a->hasPath();
}

bool NavMeshAgent::pathPending() const {
  const NavAgent* a = agent();
  return a && a->pathPending();
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavAgent* a = agent();
  return a && a->isOnNavMesh();
}

glm::vec3 NavMeshAgent::velocity() const {
  const NavAgent* a = agent();
  return a ? a->velocity() : glm::vec3(0);
}

NavLayer& installNav(World& world, const std::string& dataDir) {
  world.registry().add<NavMeshSource>("NavMeshSource");
  world.registry().add<NavMeshAgent>("NavMeshAgent");
  auto& layer = world.addSystem(std::make_unique<NavLayer>(world, dataDir.empty() ? "" : dataDir + "/navcache"));
  world.provide<NavLayer>(&layer);
  return layer;
}

}  // namespace engine
