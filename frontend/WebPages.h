#pragma once
// The web pages the menus open, kept in one place: the template "menu_web_pages" gives every
// address, and the front end opens no page that is not one of them. Pages go through the
// platform's opener (http and https only, AppServices::openURL), never a shell.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class WebPages : public engine::Component {
 public:
  std::string developerPage;
  std::string privacyPolicy;
  /// This application's store page is the prefix followed by the application's identifier.
  std::string storePagePrefix;
  /// The pages an offer control may ask for.
  std::vector<std::string> offerLinks;

  /// The addresses outlive the scene that brought them (the rate-us reminder does too); a second
  /// copy from a later scene goes away.
  void onCreate() override;

  static void reflect(engine::TypeBuilder<WebPages>& t);
};

enum class WebPage { DeveloperPage, PrivacyPolicy, ThisAppStorePage };

/// Opens a configured page; false (logged) when no addresses are loaded or the page is not set.
bool openWebPage(const engine::Component& from, WebPage page);
/// Opens an offer link only when it is one of the configured offer links; anything else is
/// refused with a log line, so a control can never send the player to an address of its own.
bool openOfferLink(const engine::Component& from, const std::string& link);
