/*
 * Gives the loaded scene its navigation mesh and moves game objects along it. After a scene loads,
 * the layer gathers the triangles under its sources, hashes them with the settings and takes the
 * first mesh that fits: shipped, cached or newly built. That mesh goes to the layer's agent set. A
 * component keeps only an id into the set and finds its agent through the world's service on each
 * call, so installNav must have run first. Each frame hands outside moves to the agents, steps
 * them and copies the results back to the objects.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TriangleSource.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNumber.h"

namespace engine {
namespace {

// A missing key or a value that is not a number keeps the default without a word; a number that
// does not convert is logged. Ranges are not checked here but in NavMesh::build. Region area and
// edge length are not read, so they keep their defaults.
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

// The layer lets go of its mesh and tells the agents. Code that took sharedMesh() keeps the old
// mesh alive until it drops its own pointer.
void NavLayer::sceneUnloading() {
  mesh_.reset();
  origin_ = NavMeshOrigin::None;
  agents_.setMesh(nullptr);
}

void NavLayer::rebuild() {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (NavMeshSource* src : world_.findObjectsOfType<NavMeshSource>())
    for (TriangleSource* t : src->gameObject().getComponentsInChildren<TriangleSource>())
      t->appendTriangles(vertices, indices);
  mesh_.reset();
  origin_ = NavMeshOrigin::None;
  // A scene without source triangles is no error: it has no mesh, and origin_ stays None.
  if (indices.empty()) {
    agents_.setMesh(nullptr);
    return;
  }
  const Json& all = world_.scenes().settings();
  const NavMeshSettings settings = settingsFrom(all.contains("navigation") ? all["navigation"] : Json::object());
  const std::string& scene = world_.scenes().activeName();
  // The same hash checks the shipped and cached files and stamps a newly saved one, so a change of
  // geometry or settings makes older files miss.
  const std::uint64_t hash = NavMesh::inputHash(vertices, indices, settings);
  std::string cache;
  // An empty path turns off both the cache read and the write below. There is one file per scene
  // name, so a scene whose geometry varies overwrites it on each new build.
  if (!cacheDir_.empty()) cache = cacheDir_ + "/" + scene + ".navmesh";
  if (std::unique_ptr<NavMesh> shipped = loadShipped(scene, hash)) {
    mesh_ = std::move(shipped);
    origin_ = NavMeshOrigin::Shipped;
  } else if (NavCacheLoad cached = cache.empty() ? NavCacheLoad{} : NavMesh::load(cache, hash); cached.mesh) {
    mesh_ = std::move(cached.mesh);
    origin_ = NavMeshOrigin::Cache;
  } else {
    NavMeshResult result = NavMesh::build(vertices, indices, settings);
    ++meshesBuilt_;
    if (!result) {
      logError("navigation mesh of scene \"" + scene + "\": " + result.error);
    } else {
      // Must come before the move, which leaves result.mesh null. A failed write is ignored: the
      // mesh is still good, and the next load builds again.
      if (!cache.empty()) result.mesh->save(cache, hash);
      mesh_ = std::move(result.mesh);
      origin_ = NavMeshOrigin::Built;
    }
  }
  meshHash_ = hash;
  // Runs after a failed build too, passing null, so the agents do not stay on the previous mesh.
  agents_.setMesh(mesh_);
}

// The hash decides, not the name: files are tried in order until one matches. For scene "Cave",
// "Cave.navmesh" and "Cave.flooded.navmesh" are tried, but "Cave2.navmesh" is not, because the
// prefix includes the dot.
std::unique_ptr<NavMesh> NavLayer::loadShipped(const std::string& scene, std::uint64_t hash) const {
  namespace fs = std::filesystem;
  if (shippedDir_.empty() || scene.empty()) return nullptr;
  // Scene.navmesh, and Scene.variant.navmesh for a scene whose sources depend on what it shows
  // (a survival chapter's village): the one built from exactly these inputs.
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a missing folder ends the loop at once instead of throwing. An error
  // midway ends it too, and the files found so far are still tried.
  for (fs::directory_iterator it(shippedDir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(scene + ".") && name.ends_with(".navmesh")) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the order of tries the same on every run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    if (NavCacheLoad shipped = NavMesh::load(file.string(), hash); shipped.mesh) return std::move(shipped.mesh);
  // A scene changed since the build made its meshes still loads, only slower: say so, since
  // every fresh install pays for it.
  if (!files.empty())
    logInfo("navigation mesh of scene \"" + scene + "\": no mesh shipped in " + shippedDir_ +
            " was built from its inputs; building it");
  return nullptr;
}

bool NavLayer::saveMesh(const std::string& path) const {
  if (!mesh_) {
    logError("navigation mesh of scene \"" + world_.scenes().activeName() + "\": there is none to write to " + path);
    return false;
  }
  return mesh_->save(path, meshHash_);
}

// The first sync passes on moves made by other code and attaches agents that found no layer when
// enabled; the second writes the stepped positions to the objects. While time stands still nothing
// is synced, and a move made then is picked up by the next running frame.
void NavLayer::frameStart() {
  const float dt = world_.time().deltaTime();
  if (dt <= 0) return;
  for (NavMeshAgent* a : world_.findObjectsOfType<NavMeshAgent>({.includeInactive = false, .includeDisabled = false}))
    a->sync();
  agents_.update(dt);
  for (NavMeshAgent* a : world_.findObjectsOfType<NavMeshAgent>({.includeInactive = false, .includeDisabled = false}))
    a->sync();
}

// The plain fields change only the component; the agent sees them at the next apply(), which
// SetDestination calls. isStopped goes through its setter and acts at once.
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

// Does nothing when the agent already exists, so enabling again adds no second one. Without a
// layer it leaves id_ alone, and sync() tries again later.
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

// The warp is for an object that moved while disabled, when frameStart does not sync it.
void NavMeshAgent::onEnable() {
  attach();
  if (NavAgent* a = agent()) {
    a->setEnabled(true);
    a->warp(transform().position());
  }
}

// The agent stays in the set under the same id, ready for onEnable; onDestroy removes it.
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
  // With updatePosition off, the agent walks on alone and the object stays where other code puts
  // it.
  if (updatePosition) transform().setPosition(a->position());
  // Below this speed the yaw is left alone, so a standing object can be turned by other code.
  // While moving, pitch and roll are set to zero.
  if (updateRotation && glm::length(a->velocity()) > 0.01f) transform().setEulerAngles({0, a->yaw(), 0});
  // Recorded after the writes above; otherwise the next sync would take the agent's own step for
  // an outside move and warp it.
  seenVersion_ = transform().version();
  syncedPosition_ = transform().position();
}

// A disabled agent is still in the set, hence the enabled() test. The settings are applied first
// so that the new path starts with the current field values.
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

// On failure the object stays put. On success it takes the agent's resulting position, not the
// argument, even with updatePosition off, and records it so that the next sync does not warp
// again.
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

// Zero also when there is no agent, so zero alone does not prove arrival; isOnNavMesh() tells the
// two apart.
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

std::string shippedNavDir() { return (defaultBuiltContentRoot() / "navmesh").string(); }

// Providing the layer as a service is what lets components find it. An empty dataDir turns off the
// cache only; shipped meshes are still looked up.
NavLayer& installNav(World& world, const std::string& dataDir) {
  world.registry().add<NavMeshSource>("NavMeshSource");
  world.registry().add<NavMeshAgent>("NavMeshAgent");
  auto& layer =
      world.addSystem(std::make_unique<NavLayer>(world, dataDir.empty() ? "" : dataDir + "/navcache", shippedNavDir()));
  world.provide<NavLayer>(&layer);
  return layer;
}

}  // namespace engine
