#pragma once
// Knows which assets exist: files under the content folder, and assets that code generates.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"

namespace engine {

class AssetCatalog {
 public:
  explicit AssetCatalog(std::filesystem::path contentRoot = {});
  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }

  /// A kind lives in a folder of the content root, in files with one of the extensions.
  void addKind(const std::string& kind, const std::string& folder, std::vector<std::string> extensions);
  /// An asset made in code (a generated sprite, a synthesized sound without a file).
  void addGenerated(const std::string& kind, const std::string& name);
  /// Assets made in code from others: `kind` "<prefix><name>" exists when `fromKind` "<name>"
  /// does (sprite "thumb/weapon_m4", a picture of template "weapon_m4").
  void addDerived(const std::string& kind, const std::string& prefix, const std::string& fromKind);

  bool knowsKind(const std::string& kind) const { return kinds_.count(kind) != 0; }
  bool exists(const AssetRef& ref) const;
  /// The file of a file asset, or empty.
  std::filesystem::path file(const AssetRef& ref) const;

 private:
  struct Kind {
    std::string folder;
    std::vector<std::string> extensions;
  };
  std::filesystem::path root_;
  std::map<std::string, Kind> kinds_;
  std::set<std::pair<std::string, std::string>> generated_;
  struct Derived {
    std::string kind, prefix, fromKind;
  };
  std::vector<Derived> derived_;
};

}  // namespace engine
