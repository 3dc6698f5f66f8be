/*
 * Checks when, and how often, the callback given to ShowRewardedVideo runs. The ad settings decide
 * whether a video is offered, whether it earns its reward and how long it lasts, and running the
 * world moves it along. A callback belongs to one request: it runs once if the reward is earned
 * and is dropped if the video is closed early.
 */
#include <gtest/gtest.h>

#include "services/AdIdsManager.h"
#include "services/AdService.h"
#include "tests/services/ServicesFixture.h"

using services_test::ServicesWorld;

namespace {

TEST(RewardedVideo, OutcomeArrivesHalfASecondOfUnscaledTimeAfterTheRequest) {
  struct Case {
    const char* name;
    bool available, completes;
    float timeScale;
    bool offered;
    int rewards;
  };
  const Case cases[] = {
      {"completed", true, true, 1, true, 1},
      {"completed while the game is paused", true, true, 0, true, 1},
      {"closed before the reward", true, false, 1, true, 0},
      {"no video available", false, true, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServicesWorld s;
    // The last value is the video's length. With 0.5 s the callback must still be waiting after
    // 0.45 s and have run after 0.05 s more, also in the row whose time scale is 0.
    s.ads().setSettings({c.available, c.completes, 0.5});
    s.run(0.1);  // the gateway starts the service
    s.world.time().setTimeScale(c.timeScale);
    ASSERT_EQ(s.gateway->HasRewardedVideo(), c.offered);
    int rewards = 0;
    s.gateway->ShowRewardedVideo([&rewards] { ++rewards; });
    s.run(0.45);
    EXPECT_EQ(rewards, 0) << "not before the video has played";
    s.run(0.05);
    EXPECT_EQ(rewards, c.rewards);
    s.run(2);
    EXPECT_EQ(rewards, c.rewards) << "once per earned reward";
    EXPECT_FALSE(s.ads().showing());
  }
}

TEST(RewardedVideo, AfterAVideoClosedEarlyOnlyTheNextRewardRunsAndOnlyOnce) {
  ServicesWorld s;
  s.run(0.1);
  int first = 0, second = 0;
  s.ads().setSettings({true, false, 0.5});
  s.gateway->ShowRewardedVideo([&first] { ++first; });
  s.run(1);
  s.ads().setSettings({true, true, 0.5});
  ASSERT_TRUE(s.gateway->HasRewardedVideo());
  s.gateway->ShowRewardedVideo([&second] { ++second; });
  s.run(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // No listener may remain from either request; one left by the closed video would have raised
  // first when the second reward came.
  EXPECT_EQ(s.ads().listenerCount(AdNotice::RewardedVideoRewarded), 0);
}

TEST(RewardedVideo, NoSecondVideoWhileOneIsOnScreenAndARewardMayAskForTheNext) {
  ServicesWorld s;
  s.run(0.1);
  int rewards = 0;
  // Held in a named std::function so that the lambda can pass itself on by reference. The check
  // for the first reward ends the chain after two videos.
  std::function<void()> reward = [&] {
    ++rewards;
    if (rewards == 1) s.gateway->ShowRewardedVideo(reward);  // a loop of offers, as the game over screen runs
  };
  s.gateway->ShowRewardedVideo(reward);
  EXPECT_FALSE(s.gateway->HasRewardedVideo()) << "the first video is still on screen";
  s.run(0.6);
  EXPECT_EQ(rewards, 1);
  s.run(0.6);
  EXPECT_EQ(rewards, 2);
}

TEST(RewardedVideo, ARewardWhoseOwnerIsGoneIsDropped) {
  ServicesWorld s;
  s.run(0.1);
  engine::GameObject& screen = s.world.createObject("GameOverScreen");
  auto& owner = screen.addComponent<AdIdsManager>();  // any component stands in for the asker
  int rewards = 0;
  // whileAlive ties the callback to the component, so destroying the screen while the video plays
  // drops the reward and the lambda never receives a dead owner.
  s.gateway->ShowRewardedVideo(whileAlive(owner, [&rewards](AdIdsManager&) { ++rewards; }));
  s.world.destroy(screen);
  s.run(1);
  EXPECT_EQ(rewards, 0);
}

TEST(RewardedVideo, WithoutAStartedServiceNothingIsOffered) {
  ServicesWorld s;  // no frame yet: the gateway has not started the service
  EXPECT_FALSE(s.gateway->HasRewardedVideo());
  int rewards = 0;
  // The request is dropped for good: the run below gives the gateway time to start the service,
  // and the callback still does not run.
  s.gateway->ShowRewardedVideo([&rewards] { ++rewards; });
  s.run(1);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
