// Audio: how long rendering every shipped sound takes (start-up cost), and the per-frame cost
// of the headless audio state with many voices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/WorldCheck.h"
#include "engine/audio/SoundChannel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"

namespace {

// The build passes absolute source paths, so the content folder is found from this file.
const std::string kSounds =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "sounds").string();

// Parsing and rendering of the whole sound folder, as at start-up.
void BM_LoadAndRenderAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::SoundLibrary library;
    if (!bench::built(state, "sounds", library.loadFolder(kSounds))) break;
    library.prepareAll();
    benchmark::DoNotOptimize(library.get("rifle_shot"));
  }
  state.SetLabel("all recipes of content/sounds");
}
BENCHMARK(BM_LoadAndRenderAllSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenderOneSound(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    engine::SoundLibrary library;
    library.loadFolder(kSounds);
    const engine::ClipPtr clip = library.get(name);
    if (!bench::built(state, name, clip ? 1 : 0)) break;
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK_CAPTURE(BM_RenderOneSound, rifle_shot, "rifle_shot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOneSound, level_music, "level_music")->Unit(benchmark::kMillisecond);

// What the main thread still waits for the menu music when the sounds were set rendering ahead
// a given time before (the first scene's load and its designed waits).
void BM_MusicWaitAfterRenderingAhead(benchmark::State& state) {
  const auto ahead = std::chrono::milliseconds(state.range(0));
  for (auto _ : state) {
    engine::SoundLibrary library;
    if (!bench::built(state, "sounds", library.loadFolder(kSounds))) break;
    library.renderInBackground();
    std::this_thread::sleep_for(ahead);
    const auto start = std::chrono::steady_clock::now();
    const engine::ClipPtr music = library.get("menu_music");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!bench::built(state, "menu_music", music ? 1 : 0)) break;
  }
}
BENCHMARK(BM_MusicWaitAfterRenderingAhead)->Arg(0)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One update of the silent backend with N 3D sources each playing a looped clip and a one-shot.
void BM_HeadlessUpdate(benchmark::State& state) {
  engine::AudioSystem audio;
  const auto clip = engine::AudioClip::fromSamples("clip", 1, std::vector<float>(44100));
  std::vector<std::unique_ptr<engine::SoundChannel>> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = sources.emplace_back(std::make_unique<engine::SoundChannel>(audio));
    s->setClip(clip);
    s->setLoop(true);
    s->setSpatialBlend(1.0f);
    s->setPosition({static_cast<float>(i), 0.0f, 5.0f});
    s->play();
    s->playOneShot(clip);
  }
  if (!bench::built(state, "voices", audio.voiceCount(), 2 * sources.size())) return;
  for (auto _ : state) audio.update(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessUpdate)->Arg(16)->Arg(64);

}  // namespace
