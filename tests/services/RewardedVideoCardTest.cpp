/*
 * Builds a rewarded video card from its template with a length of -1 or 0 seconds, plays it, and
 * checks that the problem is logged and the callback still waits for the usual length.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/reflect/SceneReader.h"
#include "engine/ui/UiInstall.h"
#include "services/RewardedVideoCard.h"
#include "tests/services/ServicesFixture.h"

using services_test::ServicesWorld;

namespace {

TEST(RewardedVideoCard, ALengthThatIsNoPositiveNumberOfSecondsIsReportedAndTheUsualOnePlays) {
  for (double seconds : {-1.0, 0.0}) {
    SCOPED_TRACE(seconds);
    ServicesWorld s;
    engine::ScenarioHooks hooks;
    engine::ui::installUi(s.world, hooks, {});
    // The component entry overrides videoSeconds on the template's own card, so the bad value
    // arrives the way scene data would bring it.
    const engine::Json scene = {
        {"objects",
         {{{"template", "rewarded_video"}, {"components", {{{"type", "RewardedVideoCard"}, {"videoSeconds", seconds}}}}}}}};
    engine::SceneBuild build;
    std::string error;
    ASSERT_TRUE(engine::SceneReader(s.world).readScene(scene, "card.json", build, error)) << error;
    engine::GameObject* object = s.world.adopt(build, s.world.activeScene());
    ASSERT_NE(object, nullptr);
    auto* card = object->getComponent<RewardedVideoCard>();
    ASSERT_NE(card, nullptr);

    engine::LogCapture log;
    int calls = 0;
    bool completed = false;
    card->play([&](bool c) {
      ++calls;
      completed = c;
    });
    EXPECT_TRUE(log.contains("RewardedVideoCard on \"RewardedVideo\": videoSeconds")) << log.text();
    // The two runs bracket the usual length: no callback by 4.9 s, exactly one by 5.1 s, which
    // puts it at about five seconds.
    s.run(4.9);
    EXPECT_EQ(calls, 0) << "a video of no length would pay at once";
    s.run(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
  }
}

}  // namespace
