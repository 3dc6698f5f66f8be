// The menu's yes/no dialog: its ready-made texts, its buttons' actions and the links it may open.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "frontend/MainMenuPopUp.h"
#include "frontend/OfferManager.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

struct Dialog : ::testing::Test {
  DataDir data;
  // Built after the data folder and destroyed before it, so the program is gone by the time its
  // folder is removed.
  FrontendApp game{data.path};
  MainMenuPopUp* popup = nullptr;
  void SetUp() override {
    // The flags are stored before the scene loads, so the menu starts without the welcome gift or
    // the rate-us reminder in front of the dialog.
    game.store().setInt("StartCashAwarded", 1);
    game.store().setInt("isPlayedOnce", 1);
    game.store().setInt("isRated", 1);
    game.load("MainMenu");
    game.frames(1);
    popup = MainMenuPopUp::instance.get();
    // A fatal failure here keeps the test body from running, so the tests use the pop-up without
    // checking it again.
    ASSERT_NE(popup, nullptr);
  }
  std::string heading() { return popup->headingText->text; }
  std::string instruction() { return popup->instructionText->text; }
  // The dialog object carries the name of whatever was opened last, so the path is built anew at
  // each press. After Exit is opened, for example, Yes is at MainMenu/PopUp/Exit/Yes.
  void press(bool yes) { game.tap("MainMenu/PopUp/" + popup->Dialog->name() + (yes ? "/Yes" : "/No")); }
};

TEST_F(Dialog, TheReadyMadeDialogsKeepTheirTexts) {
  using Open = void (*)(MainMenuPopUp&, MainMenuPopUp::Action);
  // Captureless lambdas convert to the plain function pointer, which lets one table hold calls to
  // different methods.
  struct Case {
    Open open;
    const char* heading;
    const char* instruction;
  };
  const Case cases[] = {
      {[](MainMenuPopUp& p, MainMenuPopUp::Action a) { p.Rateus(std::move(a)); }, "Rate Us",
       " Share your valuable feedback with us ?"},
      {[](MainMenuPopUp& p, MainMenuPopUp::Action a) { p.Exit(std::move(a)); }, "Exit", " Sure! you want to quit ?"},
      {[](MainMenuPopUp& p, MainMenuPopUp::Action a) { p.WatchVideo(std::move(a)); }, "Watch Ad",
       "Watch ad to get extra cash to Unlock all levels and weapons ?"},
      {[](MainMenuPopUp& p, MainMenuPopUp::Action a) { p.DoubleReward(std::move(a)); }, "Double Reward",
       "You want to watch ad to double your reward ?"},
      {[](MainMenuPopUp& p, MainMenuPopUp::Action a) { p.FreeGrenades(std::move(a)); }, "Watch Ad",
       "You want to watch ad to get free Grenades ?"}};
  for (const Case& c : cases) {
    int yes = 0;
    // The counter is new for each case, so a count of 1 shows that this dialog's own action ran,
    // and ran once.
    c.open(*popup, [&yes] { ++yes; });
    EXPECT_EQ(heading(), c.heading);
    EXPECT_EQ(instruction(), c.instruction);
    // The object's name has to match the heading, since the press below finds its button through
    // that name.
    EXPECT_EQ(popup->Dialog->name(), c.heading);
    press(true);
    EXPECT_EQ(yes, 1) << c.heading;
    EXPECT_FALSE(popup->Dialog->activeSelf());
  }
}

TEST_F(Dialog, ARefusedDialogRunsOnlyItsOwnNegativeAction) {
  int firstNo = 0;
  // The Yes action is null here; only the negative one counts.
  popup->SetPopUpDetails("First", "First", "Yes", "No", "one", nullptr, [&firstNo] { ++firstNo; });
  press(false);
  EXPECT_EQ(firstNo, 1);
  // This dialog is opened with a positive action alone. Were the first dialog's negative action
  // still held, the No below would raise the count to 2.
  popup->PrivcyPolicy([] {});
  press(false);
  EXPECT_EQ(firstNo, 1) << "an earlier dialog's action does not come back";
  EXPECT_FALSE(popup->Dialog->activeSelf());
}

TEST_F(Dialog, OnlyConfiguredPagesOpen) {
  // Held by reference, so the later checks see pages opened after this line without asking for the
  // list again.
  const auto& opened = game.world().app().openedUrls();
  popup->Rateus();
  press(true);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), "https://fieldfire.example.com/store/apps/" + game.world().app().applicationId());

  auto& offers = game.at<OfferManager>("MainMenu/Offers");
  {
    // The capture covers just the refused link, so the message can't have come from the dialog
    // before it.
    engine::LogCapture log;
    offers.VisitLink("https://elsewhere.example.net/");
    // Yes is pressed even for the unknown link: the refusal must show in the log and in the
    // unchanged count of opened pages.
    press(true);
    EXPECT_TRUE(log.contains("not one of the configured offer links")) << log.text();
  }
  EXPECT_EQ(opened.size(), 1u) << "a link that is not configured never opens";
  offers.VisitLink("https://fieldfire.example.com/store/offers");
  EXPECT_EQ(heading(), "Great!!");
  press(true);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back(), "https://fieldfire.example.com/store/offers");
}

}  // namespace
}  // namespace frontend_test
