/*
 * Resolves each request to open a page against the loaded WebPages component. A caller names a
 * page or hands in an offer link; loadedPages finds the component on each call, and open passes
 * the address on to the application. When no address is found, the request is logged and returns
 * false.
 */
#include "frontend/WebPages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/core/World.h"

namespace {

const WebPages* loadedPages(const engine::Component& from) {
  // An object that is switched off still supplies its addresses.
  engine::FindOptions everywhere;
  everywhere.includeInactive = true;
  return from.world().findObjectOfType<WebPages>(everywhere);
}

bool open(const engine::Component& from, const std::string& url, const char* what) {
  if (url.empty()) {
    engine::logWarning(std::string("the web page \"") + what + "\" is not configured; nothing opened");
    return false;
  }
  return from.world().app().openURL(url);
}

}  // namespace

void WebPages::onCreate() {
  engine::FindOptions everywhere;
  everywhere.includeInactive = true;
  // The copy already there stays, and this one goes with its whole object. A copy that is itself
  // being destroyed does not count, or the last usable one could be dropped too.
  for (WebPages* other : world().findObjectsOfType<WebPages>(everywhere))
    if (other != this && !other->isDestroying()) {
      world().destroy(gameObject());
      return;
    }
  if (gameObject().parent()) {
    engine::logWarning("WebPages on \"" + gameObject().name() + "\" is not on a root object; it ends with its scene");
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

bool openWebPage(const engine::Component& from, WebPage page) {
  const WebPages* pages = loadedPages(from);
  if (!pages) {
    engine::logWarning("no web page addresses are loaded (template menu_web_pages); nothing opened");
    return false;
  }
  switch (page) {
    case WebPage::DeveloperPage: return open(from, pages->developerPage, "developerPage");
    case WebPage::PrivacyPolicy: return open(from, pages->privacyPolicy, "privacyPolicy");
    case WebPage::ThisAppStorePage:
      // Tested before the identifier is added, since the joined text would no longer be empty and
      // open would accept it.
      if (pages->storePagePrefix.empty()) return open(from, {}, "storePagePrefix");
      return open(from, pages->storePagePrefix + from.world().app().applicationId(), "storePagePrefix");
  }
  // Reached only by a value outside the enumerators.
  return false;
}

bool openOfferLink(const engine::Component& from, const std::string& link) {
  const WebPages* pages = loadedPages(from);
  // The match is on exact text, so even a trailing slash makes a different link.
  if (!pages || std::find(pages->offerLinks.begin(), pages->offerLinks.end(), link) == pages->offerLinks.end()) {
    engine::logWarning("the offer link " + engine::quotedForLog(link) + " is not one of the configured offer links; nothing opened");
    return false;
  }
  return open(from, link, "offerLinks");
}

void WebPages::reflect(engine::TypeBuilder<WebPages>& t) {
  t.field("developerPage", &WebPages::developerPage)
      .field("privacyPolicy", &WebPages::privacyPolicy)
      .field("storePagePrefix", &WebPages::storePagePrefix)
      .field("offerLinks", &WebPages::offerLinks);
}
