#pragma once
// The menus' text at the size the player chose ("MenuTextSize", AccessSettings): every label on
// screen under this object grows by that factor, as far as its text still fits its box (never
// below the size it was made with). Labels that show later, or whose text changes, follow.
//
// On the menu scene's root object.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Font;
}

class MenuTextScale : public engine::Component {
 public:
  void onStart() override;
  void onLateUpdate() override;
  /// Brings every label to the stored size now.
  void apply();

  static void reflect(engine::TypeBuilder<MenuTextScale>& t);

 private:
  struct Sized {
    engine::Ref<engine::ui::Label> label;
    float designed;
    std::string text;
    float scale;
  };
  float fitted(const engine::ui::Label& label, float designed, float scale);
  std::unordered_map<const engine::ui::Label*, Sized> sized_;
  std::unique_ptr<engine::Font> regular_, bold_;
};
