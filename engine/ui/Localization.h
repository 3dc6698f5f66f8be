#pragma once
// Text by term: a table per language in content/text/<language>.json, a flat object of
// "term": "text" pairs. Setting the language loads its table and relabels every Localize
// component at once. With no language set, labels keep the text the scene gave them.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/reflect/Registry.h"

namespace engine {
class World;
}

namespace engine::ui {

class Localization : public System {
 public:
  explicit Localization(World& world) : world_(world) {}

  /// Loads content/text/<language>.json; a missing or broken table is refused with one message
  /// naming the file and the language stays as it was.
  bool setLanguage(const std::string& language);
  /// Uses a table given in code (tests, tools) and relabels.
  void setTable(const std::string& language, std::map<std::string, std::string> terms);
  const std::string& language() const { return language_; }
  bool has(const std::string& term) const { return terms_.count(term) != 0; }
  /// The term's text, or null for an unknown term.
  const std::string* find(const std::string& term) const;
  /// Every enabled Localize on an active object sets its label again.
  void relabel();

 private:
  World& world_;
  std::string language_;
  std::map<std::string, std::string> terms_;
};

/// Sets its object's Label from a term when enabled and when the language changes. The
/// secondary term, when its text is "bold" or "regular", picks the label's face.
class Localize : public Component {
 public:
  std::string term;
  std::string secondaryTerm;

  void onEnable() override { localize(); }
  void setTerm(const std::string& primary) { term = primary; }
  void setSecondaryTerm(const std::string& secondary) { secondaryTerm = secondary; }
  /// Applies the terms now (when a language is set); an unknown term leaves the text as it was,
  /// with a log line naming it.
  void localize();

  static void reflect(TypeBuilder<Localize>& t) {
    t.field("term", &Localize::term)
        .field("secondaryTerm", &Localize::secondaryTerm)
        .method("setTerm", &Localize::setTerm)
        .method("setSecondaryTerm", &Localize::setSecondaryTerm)
        .method("localize", &Localize::localize);
  }
};

}  // namespace engine::ui
