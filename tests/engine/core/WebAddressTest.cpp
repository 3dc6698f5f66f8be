// Which addresses the game hands to the platform's opener, and how a refused one is logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AppServices.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Opened {
  std::vector<std::string> urls;
  AppServices app;
  Opened() {
    app.setUrlOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
};

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesWithAHostReachTheOpener) {
  const std::string rlo = "\xE2\x80\xAE";  // U+202E RIGHT-TO-LEFT OVERRIDE
  const struct {
    std::string url;
    bool opens;
  } cases[] = {
      {"https://fieldfire.example.com/privacy", true},
      {"http://fieldfire.example.com", true},
      {"https://fieldfire.example.com:8443/store/apps/com.fieldfire.game?ref=menu#top", true},
      {"HTTPS://Fieldfire.Example.COM/games", true},
      {"hTtP://127.0.0.1/", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/a%20b", true},
      {"https://example.com/" + std::string(1900, 'a'), true},
      {"https:///privacy", false},
      {"https://", false},
      {"http:example.com", false},
      {"https://:443/", false},
      {"https://fieldfire.example.com@evil.example.net/", false},
      {"https://user:secret@fieldfire.example.com/", false},
      {"https://fieldfire.example.com\\@evil.example.net/", false},
      {"https://fieldfire.example.com/priv\xC3\xA1" "cy", false},
      {"https://f\xC3\xAD" "eldfire.example.com/", false},
      {"https://fieldfire.example.com/" + rlo + "gpj.exe", false},
      {"https://fieldfire.example.com/a b", false},
      {"https://fieldfire.example.com/\n[error] forged line", false},
      {"https://example.com/" + std::string(1 << 20, 'a'), false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"https://exa_mple.com/", false},
      {"https://example..com/", false},
      {"https://-example.com/", false},
      {"https://example.com:99999/", false},
      {"https://example.com:/", false},
      {"https://example.com/%zz", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 80));
    Opened opened;
    LogCapture log;
    EXPECT_EQ(opened.app.openURL(c.url), c.opens);
    if (c.opens) {
      EXPECT_EQ(opened.urls, std::vector<std::string>{c.url}) << "handed over as configured";
      EXPECT_TRUE(log.text().empty()) << log.text();
      continue;
    }
    EXPECT_TRUE(opened.urls.empty());
    // One line, printable ASCII, short: a refused address cannot forge or flood the log.
    EXPECT_TRUE(log.contains("not opening")) << log.text();
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_LT(log.text().size(), 400u);
    const std::string line = log.text().substr(0, log.text().find('\n'));
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](unsigned char ch) { return ch >= 0x20 && ch < 0x7f; }))
        << log.text();
  }
}

TEST(WebAddress, ARefusedAddressIsLoggedEscaped) {
  AppServices app;
  LogCapture log;
  EXPECT_FALSE(app.openURL("https://example.com/\xE2\x80\xAE\"x\\\n"));
  EXPECT_TRUE(log.contains(R"("https://example.com/\xe2\x80\xae\"x\\\n")")) << log.text();
  log.clear();
  EXPECT_FALSE(app.openURL("https://example.com/" + std::string(1 << 20, 'a')));
  EXPECT_TRUE(log.contains("(1048596 bytes)")) << log.text();
}

TEST(WebAddress, WithoutAnOpenerTheRequestIsOnlyRecorded) {
  AppServices app;
  LogCapture log;
  EXPECT_FALSE(app.hasUrlOpener());
  EXPECT_TRUE(app.openURL("https://fieldfire.example.com/games"));
  EXPECT_FALSE(app.openURL("https://fieldfire.example.com@evil.example.net/"));
  EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://fieldfire.example.com/games"});
}

}  // namespace
}  // namespace engine
