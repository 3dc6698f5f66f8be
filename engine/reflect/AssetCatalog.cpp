/*
 * Decides whether an asset reference names something real, trying generated names first, then
 * derived names that reduce to another asset, then files under the content root. Kinds tie these
 * together: a file lookup starts from the kind's folder and extensions, and registering a
 * generated or derived asset adds its kind when it is still unknown. Disk results are not kept, so
 * a lookup sees the files as they are at that moment.
 */
#include "engine/reflect/AssetCatalog.h"

namespace engine {

AssetCatalog::AssetCatalog(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
  addKind("template", "templates", {".json"});
  addKind("scene", "scenes", {".json"});
  addKind("sound", "sounds", {".json", ".wav"});
  addKind("sprite", "sprites", {".png", ".json"});
  addKind("material", "materials", {".json"});
  addKind("animator", "animators", {".json"});
  addKind("motion", "motions", {".json"});
}

void AssetCatalog::addKind(const std::string& kind, const std::string& folder,
                           std::vector<std::string> extensions) {
  // Adding a known kind again replaces its folder and extensions.
  kinds_[kind] = Kind{folder, std::move(extensions)};
}

void AssetCatalog::addGenerated(const std::string& kind, const std::string& name) {
  // A kind made here has no extensions, so file() finds nothing for it.
  if (!knowsKind(kind)) addKind(kind, kind + "s", {});
  generated_.emplace(kind, name);
}

void AssetCatalog::addDerived(const std::string& kind, const std::string& prefix, const std::string& fromKind) {
  if (!knowsKind(kind)) addKind(kind, kind + "s", {});
  derived_.push_back({kind, prefix, fromKind});
}

std::filesystem::path AssetCatalog::file(const AssetRef& ref) const {
  auto it = kinds_.find(ref.kind);
  // Names are plain names: anything that could climb out of the folder is not an asset.
  if (it == kinds_.end() || ref.name.empty() || ref.name.find("..") != std::string::npos ||
      ref.name.front() == '/')
    return {};
  // The first extension that matches wins: a sound with both files yields the .json.
  for (const std::string& ext : it->second.extensions) {
    std::filesystem::path p = root_ / it->second.folder / (ref.name + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool AssetCatalog::exists(const AssetRef& ref) const {
  if (generated_.count({ref.kind, ref.name})) return true;
  // A derived name needs at least one character after its prefix. The remainder is checked through
  // exists() again, so it may itself be generated or derived.
  for (const Derived& d : derived_)
    if (d.kind == ref.kind && ref.name.size() > d.prefix.size() && ref.name.compare(0, d.prefix.size(), d.prefix) == 0 &&
        exists({d.fromKind, ref.name.substr(d.prefix.size())}))
      return true;
  return !file(ref).empty();
}

}  // namespace engine
