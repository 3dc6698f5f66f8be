/*
 * Asks the player through the shared menu dialog before a store link is opened. Without a dialog
 * it logs a warning and opens nothing.
 */
#include "frontend/OfferManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "frontend/MainMenuPopUp.h"
#include "frontend/WebPages.h"

void OfferManager::VisitLink(const std::string& link) {
  MainMenuPopUp* dialog = MainMenuPopUp::instance.get();
  if (!dialog) {
    engine::logWarning("OfferManager.VisitLink: there is no MainMenuPopUp; the offer is not shown");
    return;
  }
  dialog->SetPopUpDetails("Great!", "Great!!", "Yes", "Later", "Would you like to visit our store??",
                          [self = engine::Ref<OfferManager>(this), link] {
                            // The answer may come after this component is gone, so the callback
                            // goes through a Ref and carries its own copy of the link.
                            if (OfferManager* o = self.get()) openOfferLink(*o, link);
                          },
                          nullptr);
}
