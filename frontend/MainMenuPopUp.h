#pragma once
// The menu's reusable yes/no dialog: a heading, an instruction and two buttons whose texts and
// actions are filled in per use, with ready-made dialogs for the privacy policy, more games,
// rating, quitting and the rewarded-video offers.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class MainMenuPopUp : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::ui::Label> headingText, instructionText;
  /// Each has a child label with its text.
  engine::Ref<engine::ui::Button> positiveButton, negativeButton;
  engine::Ref<engine::GameObject> Dialog;
  static inline engine::Ref<MainMenuPopUp> instance;

  void onStart() override;

  void SetPopUpDetails(const std::string& popUpName, const std::string& heading, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, const std::string& instruction, Action positiveCall,
                       Action negativeCall);

  void PrivcyPolicy(Action positiveCall);
  void PrivcyPolicy();
  void MoreGames(Action positiveCall);
  /// The more-games dialog whose "No" also has an action of its own.
  void MoreGames(Action positiveCall, Action negativeCall);
  void MoreGames();
  void Rateus(Action positiveCall);
  void Rateus();
  void Exit(Action positiveCall);
  void WatchVideo(Action positiveCall);
  void DoubleReward(Action positiveCall);
  void FreeGrenades(Action positiveCall);

  static void reflect(engine::TypeBuilder<MainMenuPopUp>& t);

 private:
  void hideDialog();
  /// A yes/no dialog whose heading is also its object's name, without a negative action unless
  /// one is given.
  void yesNo(const std::string& heading, const std::string& instruction, Action positiveCall,
             Action negativeCall = nullptr);
  void setButtonText(const engine::Ref<engine::ui::Button>& button, const std::string& text, const char* field);

  SceneChecks checks_;
};
