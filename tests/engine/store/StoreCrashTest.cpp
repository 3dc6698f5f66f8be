// Kills a process that is using the store and checks what the next start finds on disk.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A child process that reports ints to the parent through a pipe. The child never returns into
// the test framework: it leaves with _exit, or stops on its own after a while in case the parent
// is gone.
class Child {
 public:
  explicit Child(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      body(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    readFd_ = fds[0];
  }
  ~Child() {
    kill();
    if (readFd_ >= 0) close(readFd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }

  /// Collects reports until the deadline, the child's end or the given count, keeping the last.
  void collectUntil(Clock::time_point deadline, int enough = INT_MAX) {
    while (reports_ < enough) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return;
      pollfd p{readFd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
      if (!readOne()) return;
    }
  }
  /// Kills the child and reads every report it sent before dying.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    while (readOne()) {
    }
  }
  int reports() const { return reports_; }
  int last() const { return last_; }

 private:
  // Reports are 4 bytes, below the size a pipe writes whole, so a kill never splits one.
  bool readOne() {
    int value = 0;
    if (read(readFd_, &value, sizeof value) != sizeof value) return false;
    last_ = value;
    ++reports_;
    return true;
  }

  pid_t pid_ = -1;
  int readFd_ = -1;
  int reports_ = 0;
  int last_ = -1;
};

void report(int fd, int value) {
  if (write(fd, &value, sizeof value) != sizeof value) _exit(1);
}

std::string integrity(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

// A handful of kills per suite run; tools/kill-trials asks for thousands through the environment.
int killRounds() {
  const char* asked = std::getenv("FIELDFIRE_KILL_TRIALS");
  return asked ? std::max(1, std::atoi(asked)) : 5;
}

// Each round the child goes on counting from what is stored, saving after every step and
// reporting each save that returned; the two keys of a save must land together.
TEST(StoreCrash, KillDuringSavesKeepsEveryReportedSave) {
  const test::TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifeMs(150, 350);
  int stored = 0;
  const int rounds = killRounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Child child([&](int fd) {
      KeyValueStore store(dir.path());
      const auto giveUp = Clock::now() + std::chrono::seconds(20);
      for (int i = store.getInt("counter") + 1; Clock::now() < giveUp; ++i) {
        store.setInt("counter", i);
        store.setString("note", "save " + std::to_string(i));
        if (store.save()) report(fd, i);
      }
      _exit(0);
    });
    ASSERT_TRUE(child.started());
    // The first save can be slow on a busy machine; the kill falls at a random time after it.
    child.collectUntil(Clock::now() + std::chrono::seconds(10), 1);
    child.collectUntil(Clock::now() + std::chrono::milliseconds(lifeMs(random)));
    child.kill();
    ASSERT_GT(child.reports(), 0);

    EXPECT_EQ(integrity(dir.file(kStoreFileName)), "ok");
    const KeyValueStore store(dir.path());
    const int counter = store.getInt("counter");
    EXPECT_GE(counter, child.last());
    EXPECT_LE(counter, child.last() + 1);  // the save in flight may have committed unreported
    EXPECT_GT(counter, stored);
    EXPECT_EQ(store.getString("note"), "save " + std::to_string(counter));
    stored = counter;
  }
}

TEST(StoreCrash, KillBeforeSavingLosesOnlyTheUnsavedChanges) {
  const test::TempDir dir;
  Child child([&](int fd) {
    KeyValueStore store(dir.path());
    store.setInt("saved", 7);
    store.save();
    store.setInt("saved", 8);
    store.setString("unsaved", "lost");
    report(fd, 1);
    std::this_thread::sleep_for(std::chrono::seconds(20));
  });
  ASSERT_TRUE(child.started());
  child.collectUntil(Clock::now() + std::chrono::seconds(5), 1);
  child.kill();
  ASSERT_EQ(child.reports(), 1);

  const KeyValueStore store(dir.path());
  EXPECT_EQ(store.getInt("saved"), 7);
  EXPECT_FALSE(store.hasKey("unsaved"));
}

}  // namespace
}  // namespace engine
