#pragma once
// A menu dialog that offers to open one of the configured store links.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class OfferManager : public engine::Component {
 public:
  /// The link is one of the configured offer links (WebPages.offerLinks); others never open.
  void VisitLink(const std::string& link);

  static void reflect(engine::TypeBuilder<OfferManager>& t) { t.method("VisitLink", &OfferManager::VisitLink); }
};
