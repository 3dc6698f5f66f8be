/*
 * Loads a language's term table from JSON and writes its texts into the labels of the world. A
 * language goes through setLanguage, which checks the file, then setTable, which swaps the table
 * and relabels. Each Localize looks its terms up in the current table and changes the Label on its
 * own object.
 */
#include "engine/ui/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonParse.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Localization::setLanguage(const std::string& language) {
  // The name becomes part of a file path, so separators and dots are refused to keep it inside the
  // text folder.
  if (language.empty() || language.find_first_of("/\\.") != std::string::npos) {
    logWarning("language \"" + language + "\" refused: a language is a plain name such as \"en\"");
    return false;
  }
  const std::filesystem::path file = world_.assets().root() / "text" / (language + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    logWarning(file.string() + ": no term table for language \"" + language + "\"");
    return false;
  }
  Json doc;
  std::string error;
  if (!readJsonFile(file, file.string(), doc, error)) {
    logWarning(error);
    return false;
  }
  if (!doc.is_object()) {
    logWarning(file.string() + ": a term table is one JSON object of \"term\": \"text\"");
    return false;
  }
  // Terms are gathered in a local map, so one bad entry leaves the current language and table
  // untouched.
  std::map<std::string, std::string> terms;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it->is_string()) {
      logWarning(file.string() + ": /" + excerpt(it.key()) + ": the text of a term is a string");
      return false;
    }
    terms[it.key()] = it->get<std::string>();
  }
  setTable(language, std::move(terms));
  return true;
}

// Both members are set before relabelling, because localize() reads them.
void Localization::setTable(const std::string& language, std::map<std::string, std::string> terms) {
  language_ = language;
  terms_ = std::move(terms);
  relabel();
}

// The pointer refers into the table, so it must not be kept across a setTable call.
const std::string* Localization::find(const std::string& term) const {
  auto it = terms_.find(term);
  return it == terms_.end() ? nullptr : &it->second;
}

void Localization::relabel() {
  for (Localize* l : world_.findObjectsOfType<Localize>())
    if (l->enabled()) l->localize();
}

void Localize::localize() {
  const Localization* table = world().system<Localization>();
  // Until a language is set, labels keep the text they have.
  if (!table || table->language().empty()) return;
  Label* label = gameObject().getComponent<Label>();
  if (!label) {
    logWarning("Localize on \"" + gameObject().name() + "\": the object has no Label");
    return;
  }
  if (!term.empty()) {
    if (const std::string* text = table->find(term)) label->text = *text;
    else logWarning("Localize on \"" + gameObject().name() + "\": no text for term \"" + term + "\" in \"" +
                    table->language() + "\"");
  }
  // The secondary term picks the weight. Unlike the main term, a missing entry is silent, and a
  // text other than "bold" or "regular" leaves the weight as it is.
  if (!secondaryTerm.empty())
    if (const std::string* face = table->find(secondaryTerm)) {
      if (*face == "bold") label->bold = true;
      else if (*face == "regular") label->bold = false;
    }
}

}  // namespace engine::ui
