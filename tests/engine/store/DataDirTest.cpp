/*
 * Runs defaultDataDir() under a table of XDG_DATA_HOME and HOME values and compares the folder it
 * names; each row sets both variables through scoped overrides, which put the process environment
 * back before the next row starts.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/store/DataDir.h"

namespace engine {
namespace {

// Sets (or unsets, for null) one environment variable and puts the old value back at the end.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a std::string, because the setenv or unsetenv below may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/fieldfire"},
      {"", "/home/p", "/home/p/.local/share/fieldfire"},
      {nullptr, "/home/p", "/home/p/.local/share/fieldfire"},
      {nullptr, "", "./fieldfire-data"},
      {nullptr, nullptr, "./fieldfire-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    const EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    const EnvOverride home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected);
  }
}

}  // namespace
}  // namespace engine
