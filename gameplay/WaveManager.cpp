/*
 * Takes survival from wave to wave with two coroutines. startNextWave stops what is left of the
 * last warm-up and starts StartWave, which advances waveNumber, arms the paused spawners from one
 * row of waves, counts down frame by frame and lets the spawners go at zero. Shortly after, it
 * hands the warm-up line to FadeWarmup and ends. Both routines write to the same texts, so their
 * handles are kept and stopped before a new warm-up.
 */
#include "gameplay/WaveManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/NPCSpawner.h"
#include "gameplay/WarmupText.h"
#include "gameplay/WaveText.h"
#include "player/FPSPlayer.h"

namespace {
// The "WAVE COMPLETE" line stays this long before the countdown starts to fall.
constexpr double kWaveCompleteShown = 3;
// "INCOMING WAVE" stays until the countdown reaches this, then the warm-up line fades away.
constexpr float kIncomingShownUntil = -2.75f;
constexpr float kFadeDropPerSecond = 9;

// A display holds its shadow and then its text (drawn in that order, the text on top); a display
// with one text has no shadow.
template <class T>
void takeTexts(engine::GameObject* display, engine::Ref<T>& text, engine::Ref<T>& shadow) {
  if (!display) return;
  const auto found = display->getComponentsInChildren<T>(engine::FindOptions{true, true});
  if (found.empty()) return;
  text = found.back();
  if (found.size() > 1) shadow = found.front();
}
}  // namespace

void WaveManager::onStart() {
  if (!FPSPlayerComponent) FPSPlayerComponent = world().findObjectOfType<FPSPlayer>();
  // Set up on a hidden child first, so it does not start playing (clipless) when it is added.
  engine::GameObject& holder = world().createObject("WaveSounds", &gameObject());
  holder.setActive(false);
  auto& source = holder.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 0;
  asource = &source;
  holder.setActive(true);
  takeDisplays();
  showWave();
  // The resting colour and place are read before the first warm-up starts, because StartWave and
  // FadeWarmup overwrite both on the text itself and restore them from these copies.
  if (::WarmupText* w = WarmupText.get()) {
    warmupColor = w->textColor;
    warmupStartPos = w->transform().localPosition();
  }
  if (::WarmupText* w = WarmupTextShadow.get()) {
    warmupShadowColor = w->textColor;
    warmupShadowStartPos = w->transform().localPosition();
  }
  startNextWave();
}

void WaveManager::takeDisplays() {
  // The displays may be hidden (outside survival); the sequencer then runs without visible texts.
  FPSPlayer* player = FPSPlayerComponent.get();
  if (!player) {
    checks_.report(*this, "there is no FPSPlayer", "taking the wave displays (the waves run without texts)");
    return;
  }
  takeTexts(player->waveUIObj.get(), WaveText, WaveTextShadow);
  takeTexts(player->warmupUIObj.get(), WarmupText, WarmupTextShadow);
}

void WaveManager::onFixedUpdate() {
  // Inside the class, WaveText and WarmupText name the Ref fields; the leading :: picks the types.
  // Only the remaining count is refreshed at each fixed step, so a change to killedNpcs shows
  // without a call to showWave.
  for (::WaveText* t : {WaveText.get(), WaveTextShadow.get()})
    if (t) t->waveGui2 = NpcsToSpawn - killedNpcs;
}

void WaveManager::showWave() {
  for (::WaveText* t : {WaveText.get(), WaveTextShadow.get()})
    if (t) {
      t->waveGui = waveNumber;
      t->waveGui2 = NpcsToSpawn - killedNpcs;
    }
}

void WaveManager::showCountDown() {
  for (::WarmupText* t : {WarmupText.get(), WarmupTextShadow.get()})
    if (t) t->warmupGui = countDown;
}

// A null pointer leaves that flag as it is, so a caller can change one without knowing the other.
void WaveManager::setWarmupFlags(bool* begins, bool* complete) {
  for (::WarmupText* t : {WarmupText.get(), WarmupTextShadow.get()})
    if (t) {
      if (begins) t->waveBegins = *begins;
      if (complete) t->waveComplete = *complete;
    }
}

void WaveManager::setWarmupAlpha(float alpha) {
  engine::Color main = warmupColor, shadow = warmupShadowColor;
  main.a = shadow.a = alpha;
  if (::WarmupText* t = WarmupText.get()) t->setColor(main);
  if (::WarmupText* t = WarmupTextShadow.get()) t->setColor(shadow);
}

void WaveManager::setWarmupPositions(glm::vec3 main, glm::vec3 shadow) {
  warmupPos = main;
  warmupShadowPos = shadow;
  if (::WarmupText* t = WarmupText.get()) t->transform().setLocalPosition(main);
  if (::WarmupText* t = WarmupTextShadow.get()) t->transform().setLocalPosition(shadow);
}

void WaveManager::playOnce(const engine::AssetRef& clip) {
  if (engine::AudioSource* source = asource.get()) source->PlayOneShot(clip, 1);
}

void WaveManager::startNextWave() {
  // A wave cleared while its "INCOMING WAVE" line still shows ends that warm-up early; what its
  // end would have reset is reset here, or the next wave's start would never come.
  stopRoutine(wave_);
  // A fade still running would go on lowering the alpha and then switch off the texts that the new
  // warm-up has just switched on.
  stopRoutine(fade_);
  fxPlayed = false;
  wave_ = startRoutine(StartWave());
}

// Needs waveNumber already advanced and NpcsToSpawn at zero: wave 1 reads waves[0], and the counts
// are added up. Two spawners with counts 3 and 2 leave NpcsToSpawn at 5.
void WaveManager::armSpawners() {
  const int rowIndex = waveNumber - 1;
  const MultiDimensionalInt* row = nullptr;
  if (rowIndex >= 0 && rowIndex < static_cast<int>(waves.size()))
    row = &waves[static_cast<std::size_t>(rowIndex)];
  else
    checks_.report(*this, "waves has no row " + std::to_string(rowIndex) + " (it has " + std::to_string(waves.size()) +
                              ")", "arming the spawners (the wave has no NPCs)");
  for (std::size_t i = 0; i < NpcSpawners.size(); ++i) {
    NPCSpawner* spawner = NpcSpawners[i].get();
    if (!spawner) {
      checks_.report(*this, "NpcSpawners[" + std::to_string(i) + "] is empty", "arming the spawners");
      continue;
    }
    // A spawner without its entries in the row makes nobody this wave, rather than last wave's NPCs.
    spawner->NpcsToSpawn = 0;
    // All four lists must reach index i; a row with three counts but two delays gives spawner 2
    // nothing.
    if (row && (i >= row->NpcCounts.size() || i >= row->NpcLoads.size() || i >= row->NpcDelay.size() ||
                i >= row->NpcTypes.size())) {
      checks_.report(*this, "waves[" + std::to_string(rowIndex) + "] has no entry " + std::to_string(i) +
                                " in each of its lists", "arming the spawners (that spawner makes nobody this wave)");
    } else if (row) {
      spawner->NPCPrefab = row->NpcTypes[i];
      spawner->NpcsToSpawn = row->NpcCounts[i];
      spawner->maxActiveNpcs = row->NpcLoads[i];
      spawner->spawnDelay = row->NpcDelay[i];
      // Empty spawner slots were skipped above, so the total holds only NPCs that a spawner was
      // told to make; counting others would add NPCs that never appear.
      NpcsToSpawn += row->NpcCounts[i];
    }
    spawner->pauseSpawning = true;
    spawner->spawnedNpcAmt = 0;
    spawner->huntPlayer = true;
    spawner->unlimitedSpawning = false;
  }
}

engine::Routine WaveManager::StartWave() {
  // The warm-up line faded out and was switched off at the end of the last warm-up.
  for (::WarmupText* t : {WarmupText.get(), WarmupTextShadow.get()})
    if (t) t->setEnabled(true);
  countDown = warmupTime;
  showCountDown();
  killedNpcs = 0;
  NpcsToSpawn = 0;

  const int rows = static_cast<int>(waves.size());
  // With three rows, waveNumber goes 0, 1, 2, 3 and then back to 1. lastWave marks that return,
  // since wave 1 after a full round must announce a completed wave and the very first must not. A
  // number above the row count also restarts at 1, but without the mark.
  if (waveNumber > rows) {
    waveNumber = 1;
  } else if (waveNumber < rows) {
    ++waveNumber;
  } else {
    waveNumber = 1;
    lastWave = true;
  }
  showWave();
  setWarmupAlpha(1);
  bool no = false, yes = true;
  setWarmupFlags(&no, nullptr);

  if (waveNumber > 1 || lastWave) {
    // The first wave skips this and keeps the startTime it has; at the default -512 the 3 s hold
    // is long past and the countdown falls at once. Later, with warmupTime 30, zero comes about 33
    // s after this moment.
    startTime = world().time().time();
    setWarmupFlags(nullptr, &yes);
    // fxPlayed2 stays set until the spawners are released, so a warm-up restarted before that does
    // not repeat the sound and the bullet time.
    if (!waveEndFx.empty() && !fxPlayed2) {
      playOnce(waveEndFx);
      if (FPSPlayer* player = FPSPlayerComponent.get()) player->StartBulletTime(1);
      fxPlayed2 = true;
    }
  }
  lastWave = false;

  armSpawners();
  // Shown again because NpcsToSpawn was still zero at the first call.
  showWave();

  for (;;) {
    setWarmupPositions(warmupStartPos, warmupShadowStartPos);
    if (world().time().time() > startTime + kWaveCompleteShown) {
      setWarmupFlags(nullptr, &no);
      countDown -= world().time().deltaTime();
      showCountDown();
    }
    // countDown stays below zero for another 2.75 s, so fxPlayed keeps the release to one pass.
    if (countDown <= 0 && !fxPlayed) {
      if (!waveStartFx.empty()) {
        for (const auto& ref : NpcSpawners)
          if (NPCSpawner* s = ref.get()) s->pauseSpawning = false;
        setWarmupFlags(&yes, nullptr);
        fxPlayed = true;
        fxPlayed2 = false;
        playOnce(waveStartFx);
      } else if (!reportedNoStartFx_) {
        // The wave begins with its sound; without one the spawners are never let go.
        reportedNoStartFx_ = true;
        checks_.report(*this, "waveStartFx is empty", "starting the wave (its spawners stay paused)");
      }
    }
    // Tested after the release, so one long frame that takes countDown from above zero past -2.75
    // still lets the spawners go before the routine ends.
    if (countDown <= kIncomingShownUntil) {
      fade_ = startRoutine(FadeWarmup());
      fxPlayed = false;
      co_return;
    }
    co_await engine::nextFrame();
  }
}

// Alpha falls by 1 per second: a frame of 0.02 s takes it from 1 to 0.98 and lowers the line by
// 0.18. The first step waits a frame, and the clamp to 0 ends the loop without a negative alpha.
engine::Routine WaveManager::FadeWarmup() {
  float alpha = 1;
  glm::vec3 main = warmupStartPos, shadow = warmupShadowStartPos;
  while (alpha > 0) {
    co_await engine::nextFrame();
    const float dt = world().time().deltaTime();
    alpha = std::max(0.f, alpha - dt);
    main.y -= kFadeDropPerSecond * dt;
    shadow.y -= kFadeDropPerSecond * dt;
    setWarmupAlpha(alpha);
    setWarmupPositions(main, shadow);
  }
  for (::WarmupText* t : {WarmupText.get(), WarmupTextShadow.get()})
    if (t) t->setEnabled(false);
}

void WaveManager::reflect(engine::TypeBuilder<WaveManager>& t) {
  t.field("FPSPlayerComponent", &WaveManager::FPSPlayerComponent)
      .field("NpcSpawners", &WaveManager::NpcSpawners)
      .field("waves", &WaveManager::waves)
      .field("warmupTime", &WaveManager::warmupTime)
      .field("startTime", &WaveManager::startTime)
      .field("countDown", &WaveManager::countDown)
      .field("NpcsToSpawn", &WaveManager::NpcsToSpawn)
      .field("killedNpcs", &WaveManager::killedNpcs)
      .field("waveNumber", &WaveManager::waveNumber)
      .field("waveStartFx", &WaveManager::waveStartFx)
      .field("waveEndFx", &WaveManager::waveEndFx)
      .field("asource", &WaveManager::asource)
      .field("fxPlayed", &WaveManager::fxPlayed)
      .field("fxPlayed2", &WaveManager::fxPlayed2)
      .field("lastWave", &WaveManager::lastWave)
      .field("WaveText", &WaveManager::WaveText)
      .field("WaveTextShadow", &WaveManager::WaveTextShadow)
      .field("WarmupText", &WaveManager::WarmupText)
      .field("WarmupTextShadow", &WaveManager::WarmupTextShadow)
      .field("warmupColor", &WaveManager::warmupColor)
      .field("warmupShadowColor", &WaveManager::warmupShadowColor)
      .field("warmupStartPos", &WaveManager::warmupStartPos)
      .field("warmupShadowStartPos", &WaveManager::warmupShadowStartPos)
      .field("warmupPos", &WaveManager::warmupPos)
      .field("warmupShadowPos", &WaveManager::warmupShadowPos)
      .method("startNextWave", &WaveManager::startNextWave);
}
