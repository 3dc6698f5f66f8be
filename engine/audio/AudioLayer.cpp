#include "engine/audio/AudioLayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Long enough for a reader that looks once a frame, short enough to stay a handful.
constexpr double kHeardFor = 2.0;
constexpr std::size_t kHeardAtMost = 64;
}  // namespace

AudioLayer::AudioLayer(World& world, const AudioOptions& options) : world_(world), system_(options) {
  sounds_.loadFolder((world.assets().root() / "sounds").string());
  // A player hears the sounds: they are made while the first scene loads, so its music starts
  // without waiting for the synthesis. Without a device they are made when first asked for.
  if (options.backend == AudioBackendKind::Mixer) sounds_.renderInBackground();
}

ClipPtr AudioLayer::clip(const AssetRef& ref) {
  if (ref.empty()) return nullptr;
  return sounds_.get(ref.name);
}

void AudioLayer::playClipAtPoint(const AssetRef& ref, const glm::vec3& position, float volume) {
  if (ClipPtr c = clip(ref)) {
    system_.playClipAtPoint(c, position, volume);
    noteStarted(c->name(), position, volume);
  }
}

void AudioLayer::noteStarted(const std::string& clipName, const glm::vec3& position, float volume, GameObject* source) {
  const double now = world_.time().time();
  while (!heard_.empty() && (heard_.size() >= kHeardAtMost || now - heard_.front().time > kHeardFor)) heard_.pop_front();
  heard_.push_back(HeardSound{nextSerial_++, clipName, Ref<GameObject>(source), position, now, volume});
}

void AudioLayer::lateFrame() {
  if (AudioListener* l = world_.findObjectOfType<AudioListener>()) {
    ListenerPose pose;
    pose.position = l->transform().position();
    pose.forward = l->transform().forward();
    pose.up = l->transform().up();
    system_.setListener(pose);
  }
  for (AudioSource* s : world_.findObjectsOfType<AudioSource>()) s->follow();
  system_.update(world_.time().unscaledDeltaTime());
}

AudioLayer& installAudio(World& world, const AudioOptions& options) {
  Registry& r = world.registry();
  r.enumeration<AudioRolloff>("AudioRolloffMode",
                              {{"Logarithmic", AudioRolloff::Logarithmic}, {"Linear", AudioRolloff::Linear}});
  r.add<AudioSource>("AudioSource");
  r.add<AudioListener>("AudioListener");
  auto& layer = world.addSystem(std::make_unique<AudioLayer>(world, options));
  world.provide<AudioLayer>(&layer);
  return layer;
}

}  // namespace engine
