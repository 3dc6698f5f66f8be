/*
 * Makes an enemy's health bar on the main canvas and shows it briefly when its value changes.
 * makeBar runs on creation, and again on start if the first try left HP empty. updateBarValue sets
 * the fill and raises the opacity, and onUpdate fades it frame by frame. Visibility lives in the
 * canvas group's alpha, so the widget itself stays in place until DestroyHealthBar.
 */
#include "enemies/EnemyLocator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WorldAnchor.h"

void EnemyLocator::onCreate() { makeBar(); }

// A level's enemies are made when their level is first shown, which a scene's hub may do
// before the HUD and the camera have started: what is not there yet is looked up once more.
void EnemyLocator::onStart() {
  if (!HP) makeBar();
}

void EnemyLocator::makeBar() {
  if (!View)
    if (engine::GameObject* camera = world().findWithTag("MainCamera"))
      View = camera->getComponent<engine::CameraComponent>();
  canvas = world().findWithTag("MainCanvas");
  engine::GameObject* parent = canvas.get();
  // HP stays empty here, which lets onStart try again and makes onUpdate do nothing.
  if (!parent || healthPanel.empty()) return;
  engine::GameObject* bar = world().instantiate(healthPanel.name, transform().position(), glm::quat(1, 0, 0, 0), parent);
  if (!bar) {
    engine::logError("EnemyLocator on \"" + gameObject().name() + "\": healthPanel \"" + healthPanel.name +
                     "\" is not a template; no health bar");
    return;
  }
  bar->setName("EnemyHealthBar");
  HP = bar;
  if (!Bar)
    if (engine::GameObject* fill = bar->findChild("Bar")) Bar = fill->getComponent<engine::ui::Image>();
  if (engine::ui::Image* fill = Bar.get()) fill->setFillAmount(1);
  engine::ui::CanvasGroup* group = bar->getComponent<engine::ui::CanvasGroup>();
  if (!group) group = &bar->addComponent<engine::ui::CanvasGroup>();
  // The bar must not catch clicks or touches meant for the controls beneath it.
  group->blocksRaycasts = false;
  CG = group;
  setOpacity(0);
  engine::ui::WorldAnchor* anchor = bar->getComponent<engine::ui::WorldAnchor>();
  if (!anchor) anchor = &bar->addComponent<engine::ui::WorldAnchor>();
  anchor->target = &gameObject();
  follow();
}

void EnemyLocator::onDestroy() { DestroyHealthBar(); }

// onUpdate calls this each frame, so a changed healthPanelOffset takes effect while the bar
// exists.
void EnemyLocator::follow() {
  if (engine::GameObject* bar = HP.get())
    if (auto* anchor = bar->getComponent<engine::ui::WorldAnchor>()) anchor->worldOffset = {0, healthPanelOffset, 0};
}

void EnemyLocator::onUpdate() {
  if (!HP || !View) return;
  follow();
  if (!isUpdate) return;
  const float dt = world().time().deltaTime();
  timer += dt;
  if (timer >= timeToStay) {
    timer = 0;
    setOpacity(0);
    isUpdate = false;
  }
  // Fades by one per second: from 1 it is at 0.5 after half a second and at 0 after one, where max
  // stops it. isUpdate stays on until timer reaches timeToStay, 2 by default.
  if (opacity() != 0) setOpacity(std::max(0.f, opacity() - dt));
}

void EnemyLocator::updateBarValue(float value) {
  engine::ui::Image* fill = Bar.get();
  if (!fill) return;
  // A value such as 0/0 leaves the fill as it was, yet still counts as an update.
  if (std::isfinite(value)) fill->setFillAmount(value);
  isUpdate = true;
  if (isStar) {
    setOpacity(0);
    isStar = false;
  } else {
    setOpacity(1);
  }
}

void EnemyLocator::DestroyHealthBar() {
  if (engine::GameObject* bar = HP.get()) world().destroy(*bar);
  // Emptied so that a later call, such as the one from onDestroy, finds nothing left to destroy.
  HP.reset();
}

void EnemyLocator::changeMainCamera(engine::Ref<engine::CameraComponent> cam) {
  View = cam;
  engine::logInfo("camera is assigned");
}

void EnemyLocator::setOpacity(float alpha) {
  if (engine::ui::CanvasGroup* group = CG.get()) group->alpha = alpha;
}

float EnemyLocator::opacity() const {
  const engine::ui::CanvasGroup* group = CG.get();
  // Without a group this reads 0, so onUpdate skips the fade.
  return group ? group->alpha : 0;
}

void EnemyLocator::reflect(engine::TypeBuilder<EnemyLocator>& t) {
  t.field("healthPanel", &EnemyLocator::healthPanel)
      .field("healthPanelOffset", &EnemyLocator::healthPanelOffset)
      .field("HP", &EnemyLocator::HP)
      .field("canvas", &EnemyLocator::canvas)
      .field("Bar", &EnemyLocator::Bar)
      .field("CG", &EnemyLocator::CG)
      .field("isUpdate", &EnemyLocator::isUpdate)
      .field("isStar", &EnemyLocator::isStar)
      .field("View", &EnemyLocator::View)
      .field("timeToStay", &EnemyLocator::timeToStay)
      .field("timer", &EnemyLocator::timer)
      .method("updateBarValue", &EnemyLocator::updateBarValue)
      .method("DestroyHealthBar", &EnemyLocator::DestroyHealthBar)
      .method("changeMainCamera", &EnemyLocator::changeMainCamera);
}
