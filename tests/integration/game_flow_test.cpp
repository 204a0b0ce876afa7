// The game's flow in the real scene, driven through the pointer and the keys: the title,
// game start and resume, pause and speed, help, the system menu, stage clear, game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/routine/my_object.h"
#include "common/system/mio.h"
#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "common/ui/my_canvas.h"
#include "engine/core/node.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/game_script.h"
#include "game/game_trace.h"
#include "game/game_view.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using common::MUI;
using ember::Node;
using ember::Prefs;

// Drives the running game by taps and keys and checks the scene, dialogs, title panels and stored
// settings that follow. Open starts a run on the fixture's own folder and Restart starts another
// on the same folder, so what one run has flushed is what the next one loads. Click, Answer,
// WaitScene, StartStage and Pause step the app to a wanted state; the tests then read Game's
// static values directly. Some tests also set those statics by hand to reach a case quickly, and
// call Prefs::Reset before reading a key to see what is in the file.
class Flow : public ::testing::Test {
 protected:
  // A run of the real scene on the test's own store, up to the title.
  void Open() {
    // The old run has to end before the new one is built. Assigning make_unique straight to app
    // would construct the second TestApp while the first still lives.
    app.reset();
    ember::test::TestApp::Config cfg;
    cfg.scene = "Main";
    cfg.dataDir = dir;
    app = std::make_unique<ember::test::TestApp>(cfg);
    app->StepUntil([] { return Game::scene == Game::TITLE; }, 30, "the title");
    // Fetched again at each Open, since a restart destroys the app the earlier pointer came from.
    game = Game::Instance();
  }
  void SetUp() override {
    dir = ember::test::MakeTempDir("emberfall-flow");
    Open();
  }
  // The app goes first because its data directory is the folder removed next.
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dir);
  }
  // A second run on the same store.
  void Restart() { Open(); }

  // Taps a UI node (a name or a path) once it is in front and its menu takes input.
  void Click(const std::string& path) {
    // The lambda fills target and at anew on each check, so the press lands where the node stood
    // in the frame that passed. A node that is still covered or whose menu is not listening yet
    // just costs more frames, up to 600. A failed ASSERT leaves this helper only; the calling test
    // goes on.
    Node* target = nullptr;
    glm::vec2 at{0.0f};
    ASSERT_TRUE(app->StepUntil(
        [&] {
          target = GameScript::FindClickTarget(path);
          if (!target) return false;
          at = ember::RectTransform(target).WorldRect().center();
          Node* top = ember::EventSystem::RaycastTop(at);
          return top && top->IsChildOf(target) && MenuListens(*target);
        },
        600, "'" + path + "' ready for a click"));
    app->Press(at.x, at.y);
    // The press and the release fall in different frames here, and two more steps let the tap take
    // effect before the caller looks.
    app->Step(2);
    app->Release(at.x, at.y);
    app->Step(2);
  }
  static bool MenuListens(const Node& n) { return game_view::MenuTakesInput(n); }
  // Waits for the dialog of key and presses one of its buttons.
  void Answer(const std::string& key, const std::string& button) {
    ASSERT_TRUE(app->StepUntil([&] { return MUI::IsDialog && MUI::dialogKey == key; }, 600,
                               "the dialog " + key));
    Node* dialog = MUI::scrDialog ? MUI::scrDialog->node() : nullptr;
    ASSERT_NE(dialog, nullptr);
    Node* b = common::MyObject::GetChildFromAll(dialog, button);
    ASSERT_NE(b, nullptr) << key << " has no " << button;
    // The path starts with the dialog's own name because names such as Button_00 occur in several
    // dialogs; the bare name could match another one.
    Click(dialog->name + "/" + PathBelow(dialog, b));
  }
  // Joins the names from just below root down to n. For Button_02 of the system menu it grows from
  // "Button_02" to "PanelLine_00/Button_02" to "Panel/PanelLine_00/Button_02" and stops at the
  // dialog. If root is not above n, the walk ends at the top of the tree.
  static std::string PathBelow(const Node* root, const Node* n) {
    std::string path = n->name;
    for (const Node* p = n->Parent(); p && p != root; p = p->Parent()) path = p->name + "/" + path;
    return path;
  }
  bool DialogOpen(const std::string& key) const { return MUI::IsDialog && MUI::dialogKey == key; }
  // The outcome of the wait is not handed back, so a caller that depends on the scene checks it
  // afterwards, as StartStage does.
  void WaitScene(Game::SCENE s) {
    app->StepUntil([&] { return Game::scene == s; }, 1200, "the scene");
  }
  // A game of stage n from its title panel, the first-run help closed if it opens.
  void StartStage(int n) {
    // The name is built with a fixed zero, so n must be a single digit. The stage also has to be
    // unlocked, or the panel's button takes no tap.
    Click("Panel_0" + std::to_string(n) + "/Button");
    if (Game::scene == Game::HELP) {
      Answer("Help", "Close");
      WaitScene(Game::PLAY);
    }
    ASSERT_EQ(Game::scene, Game::PLAY);
    ASSERT_EQ(Game::nowStage, n);
  }
  void Pause() {
    Click("MenuDL");
    WaitScene(Game::PAUSE);
  }
  // Gives "?" when the panel, the child or its Text is missing, which keeps that case apart from a
  // label that is there but empty, as Text_Unit is on a locked stage.
  std::string TitleText(int n, const char* child) const {
    Node* panel =
        common::MyObject::GetChildFromAll(game->TitleCanvas.Get(), "Panel_0" + std::to_string(n));
    Node* t = panel ? common::MyObject::GetChildFromAll(panel, child) : nullptr;
    auto* text = t ? t->GetComponent<ember::Text>() : nullptr;
    return text ? text->text : "?";
  }
  // A panel or button that cannot be found reads as closed.
  bool PanelOpen(int n) const {
    Node* panel =
        common::MyObject::GetChildFromAll(game->TitleCanvas.Get(), "Panel_0" + std::to_string(n));
    Node* b = panel ? common::MyObject::GetChildFromAll(panel, "Button") : nullptr;
    auto* button = b ? b->GetComponent<ember::Button>() : nullptr;
    return button && button->interactable();
  }
  bool ResumeOffered() const {
    Node* b = common::MyObject::GetChildFromAll(game->TitleCanvas.Get(), "Button_Suspend");
    return b && b->activeSelf();
  }
  // Slot 0 of the signboards is the one read here; an empty string means that it holds no sign.
  static std::string CentreSign() {
    auto* s = Game::scrSignboard[0].Get();
    return s ? s->node()->name : "";
  }

  std::unique_ptr<ember::test::TestApp> app;
  // Made once per test and shared by its runs; this is what carries the settings over a Restart.
  std::string dir;
  Game* game = nullptr;
};

TEST_F(Flow, AFirstRunOpensOnlyStageOneAndShowsTheHelpAtTheFirstGameOnly) {
  EXPECT_EQ(Game::clearedStage, 0);
  EXPECT_EQ(Game::gameSpeed, 4);
  EXPECT_TRUE(PanelOpen(1));
  EXPECT_EQ(TitleText(1, "Text_Score"), "0 pt");
  for (int n = 2; n <= 5; ++n) {
    EXPECT_FALSE(PanelOpen(n)) << n;
    EXPECT_EQ(TitleText(n, "Text_Score"), "Locked!") << n;
    EXPECT_EQ(TitleText(n, "Text_Unit"), "") << n;
  }
  EXPECT_FALSE(ResumeOffered());
  // A plain click instead of StartStage, which would close the help before it could be checked.
  Click("Panel_01/Button");
  EXPECT_EQ(Game::scene, Game::HELP);
  EXPECT_TRUE(DialogOpen("Help"));
  Answer("Help", "Close");
  WaitScene(Game::PLAY);
  Pause();
  Click("GiveUp");
  Answer("ConfirmGiveup", "Button_00");
  WaitScene(Game::TITLE);
  StartStage(1);
  EXPECT_FALSE(DialogOpen("Help")) << "the help opens at the very first game only";
}

TEST_F(Flow, ClearingAStageUnlocksTheNextOnceAndTheLastShowsTheEnding) {
  struct Case {
    int stage, clearedBefore;
    bool unlock;
    const char* picture;
  };
  // Stage 3 after 2 is new progress and unlocks stage 4. Stage 2 after 4 is a replay, so nothing
  // rises. Stage 5 after 4 raises the mark to 5, but there is no sixth stage to unlock, and the
  // ending picture takes the place of the usual one.
  for (Case c : {Case{3, 2, true, "Texture/Signboard/StageClear"},
                 Case{2, 4, false, "Texture/Signboard/StageClear"},
                 Case{5, 4, false, "Texture/Signboard/Ending"}}) {
    SCOPED_TRACE(c.stage);
    // Set in every pass, because the Prefs::Reset further down forgets whatever has not reached
    // the file.
    Prefs::SetInt("AlreadyPlay", 1);
    StartStage(1);
    Game::nowStage = c.stage;  // the goal of the stage under test
    Game::clearedStage = c.clearedBefore;
    // The score must leave zero first: a jump from zero past the goal does not count as a clear.
    // ScoreDisp adds to the score, so the next call takes it from 1 to the goal plus 1.
    Game::ScoreDisp(1);
    Game::ScoreDisp(Game::clearScore[c.stage]);
    ASSERT_TRUE(DialogOpen("StageClear"));
    auto* image = common::MyObject::GetChildFromAll(MUI::scrDialog->node(), "MainImage");
    auto* raw = image ? image->GetComponent<ember::RawImage>() : nullptr;
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->texture, ember::Resources::Load<ember::Texture2D>(c.picture));
    Answer("StageClear", "Button_00");
    // The unlock dialog can follow the closed one a frame later.
    app->Step(1);
    EXPECT_EQ(DialogOpen("Unlock"), c.unlock);
    if (c.unlock) Answer("Unlock", "Button_00");
    // The mark never falls: the three cases give 3, 4 and 5.
    EXPECT_EQ(Game::clearedStage, std::max(c.stage, c.clearedBefore));
    // Drops the values in memory, so the next read shows that the cleared stage was flushed.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("ClearedStage"), Game::clearedStage);
    Pause();
    Click("GiveUp");
    Answer("ConfirmGiveup", "Button_00");
    WaitScene(Game::TITLE);
    // Stages up to one past the cleared one are open: 3 cleared opens 1 to 4, and 5 cleared opens
    // all five.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(PanelOpen(n), n <= Game::clearedStage + 1) << n;
  }
  // The last case left stage 5 cleared, which is what brings the completed title with its extra
  // decal.
  EXPECT_EQ(CentreSign(), "Signboard_Title(Eng)");
  EXPECT_EQ(Game::scrDecal[0]->node()->name, "Signboard_Complete");
}

TEST_F(Flow, AScoreRaisedFromZeroPastTheGoalClearsNothing) {
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  // 5000 is well past stage 1's goal of 1000, yet no dialog may open, since the score was zero
  // before the call.
  Game::ScoreDisp(5000);
  app->Step(2);
  EXPECT_FALSE(DialogOpen("StageClear"));
}

TEST_F(Flow, OnlyABetterScoreIsARecordAndASecondDeathChangesNothing) {
  struct Case {
    int score;
    bool record;
  };
  // The tie runs before the better score. Both passes share one store, and the second writes
  // HighScore_1, which the first expects to be absent.
  for (Case c : {Case{500, false}, Case{501, true}}) {
    SCOPED_TRACE(c.score);
    // Set in memory only, so a HighScore_1 key found in the file later can come from the new
    // record alone.
    Game::highScore[1] = 500;
    Game::rescueNumber[1] = 4;
    Prefs::SetInt("AlreadyPlay", 1);
    StartStage(1);
    Game::ScoreDisp(c.score);
    Game::EscapeDisp(9);
    Game::ToGameOver();
    EXPECT_EQ(Game::scene, Game::GAMEOVER);
    EXPECT_EQ(CentreSign(), c.record ? "Signboard_NewRecord" : "Signboard_GameOver");
    EXPECT_EQ(Game::highScore[1], c.record ? 501 : 500);
    // The rescue count belongs to the record and is not judged by itself: 9 beats 4, but with a
    // tied score the 4 stays.
    EXPECT_EQ(Game::rescueNumber[1], c.record ? 9 : 4);
    Prefs::Reset();
    EXPECT_EQ(Prefs::HasKey("HighScore_1"), c.record);
    EXPECT_EQ(Prefs::GetInt("RescueNumber_1", 4), c.record ? 9 : 4);
    EXPECT_FLOAT_EQ(ember::Time::timeScale, 1.0f);

    // Another survivor dies while the sign plays.
    Game::score = 9999;
    // The 9999 would be a record if this call stored anything. The stored scores must hold because
    // the game is already over.
    Game::ToGameOver();
    EXPECT_EQ(Game::highScore[1], c.record ? 501 : 500);
    Click("Back");  // the result screen comes with the sign's period
    WaitScene(Game::TITLE);
    EXPECT_EQ(TitleText(1, "Text_Score"), c.record ? "501 pt" : "500 pt");
    // Clears the values left by the finished pass, 9999 among them, before the next one adds its
    // own score.
    Game::score = 0;
    Game::escaper = 0;
  }
}

TEST_F(Flow, TheResetKeepsTheSettingsAndQuitsAfterOneSecond) {
  const std::vector<std::string> kept = {"GameSpeed", "MuteSound",      "MuteMusic",
                                         "CanRotate", "CountForReview", "AlreadyPlay"};
  for (const auto& k : kept) Prefs::SetInt(k, 1);
  Prefs::SetInt("ClearedStage", 3);
  Prefs::SetInt("HighScore_2", 700);
  // Puts the keys into the file before the reset, so their absence afterwards shows a deletion
  // that was flushed too.
  Prefs::Save();
  app->Key("Escape");
  Answer("SystemMenu", "Button_01");
  app->Step(1);
  Answer("ResetRecord", "Button_00");
  EXPECT_EQ(Game::scene, Game::QUIT);
  Prefs::Reset();
  for (const auto& k : kept) EXPECT_TRUE(Prefs::HasKey(k)) << k;
  EXPECT_FALSE(Prefs::HasKey("ClearedStage"));
  EXPECT_FALSE(Prefs::HasKey("HighScore_2"));
  // One second of game time, at time scale 1 sixty frames.
  int frames = 0;
  // The bound of 120 frames ends the loop even if the quit never comes. Click has already stepped
  // a little after the release, hence the tolerance of two frames below.
  while (!ember::Application::QuitRequested() && frames < 120) {
    app->Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 2);
  Restart();
  for (int n = 2; n <= 5; ++n) EXPECT_FALSE(PanelOpen(n));
}

TEST_F(Flow, TheBackKeyOpensOneSystemMenuWhateverTheScene) {
  app->Key("Escape");
  EXPECT_TRUE(DialogOpen("SystemMenu"));
  Node* first = MUI::scrDialog->node();
  app->Key("Escape");
  app->Key("Home");
  EXPECT_TRUE(DialogOpen("SystemMenu"));
  // The same node shows that the open menu was not replaced; the count that follows shows that no
  // second one lies behind it.
  EXPECT_EQ(MUI::scrDialog->node(), first);
  int menus = 0;
  ember::Scene::Current()->ForEachNode([&](Node& n) { menus += n.name == "Dialog_SystemMenu"; });
  EXPECT_EQ(menus, 1);
  Answer("SystemMenu", "Button_02");
  EXPECT_EQ(Game::scene, Game::TITLE);
  // Over a game too; the scene stays.
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  app->Key("Menu");
  EXPECT_TRUE(DialogOpen("SystemMenu"));
  EXPECT_EQ(Game::scene, Game::PLAY);
}

TEST_F(Flow, ASuspendedGameIsResumedExactlyOnce) {
  Prefs::SetInt("AlreadyPlay", 1);
  Prefs::SetInt("ClearedStage", 1);
  // The cleared stage is read when a run starts, so it is saved and the app restarted to have
  // stage 2 open on the title.
  Prefs::Save();
  Restart();
  StartStage(2);
  // The board is compared cell by cell after the resume, so it must be at rest before it is
  // copied.
  app->StepUntil([] { return Game::mode == Game::MODE_INPUT && !Game::IsBoardMoving(); }, 1200,
                 "a settled board");
  app->Step(2);
  Game::ScoreDisp(1234);
  Game::EscapeDisp(7);
  Game::SetFirePower(2);
  const StageGrid board = Game::stage;
  Pause();
  Click("Suspend");
  Answer("ConfirmSuspend", "Button_00");
  WaitScene(Game::TITLE);
  EXPECT_TRUE(ResumeOffered());
  // These statics outlive the game on screen. Zeroing them means that 1234 and 7 can only come
  // back from the stored game.
  Game::score = Game::escaper = 0;
  Click("Button_Suspend");
  EXPECT_EQ(Game::scene, Game::PLAY);
  EXPECT_EQ(Game::nowStage, 2);
  EXPECT_EQ(Game::score, 1234);
  EXPECT_EQ(Game::escaper, 7);
  EXPECT_EQ(Game::firePower, 2);
  EXPECT_EQ(Game::stage, board);
  EXPECT_FALSE(DialogOpen("StageClear"));
  Pause();
  Click("GiveUp");
  Answer("ConfirmGiveup", "Button_00");
  WaitScene(Game::TITLE);
  // Resuming used up the stored game, so giving up leaves nothing to resume.
  EXPECT_FALSE(ResumeOffered());
  EXPECT_EQ(Game::highScore[2], 0) << "giving up records nothing";
}

TEST_F(Flow, ChoosingAStageOverASuspendedGameAsksFirst) {
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  Pause();
  Click("Suspend");
  Answer("ConfirmSuspend", "Button_00");
  WaitScene(Game::TITLE);
  Click("Panel_01/Button");
  ASSERT_TRUE(DialogOpen("ConfirmSuspendClear"));
  // Button_01 declines and leaves the suspended game in place; Button_00 further down accepts,
  // drops it and starts from zero.
  Answer("ConfirmSuspendClear", "Button_01");
  app->Step(2);
  EXPECT_EQ(Game::scene, Game::TITLE);
  EXPECT_TRUE(Game::HasSuspendedGame());
  Click("Panel_01/Button");
  Answer("ConfirmSuspendClear", "Button_00");
  EXPECT_EQ(Game::scene, Game::PLAY);
  EXPECT_EQ(Game::score, 0);
  EXPECT_FALSE(Game::HasSuspendedGame());
}

TEST_F(Flow, TheSpeedStepsRoundAndIsAppliedAfterTheStartSign) {
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  // The opening sign plays 2.5 s at 1.0; the stored speed 3.0 follows.
  EXPECT_FLOAT_EQ(ember::Time::timeScale, 1.0f);
  // 100 frames are about 1.7 s, still inside the 2.5 s of the sign, which ends near frame 150.
  app->Step(100);
  EXPECT_FLOAT_EQ(ember::Time::timeScale, 1.0f);
  app->StepUntil([] { return ember::Time::timeScale == 3.0f; }, 120, "speed 3.0");
  Pause();
  // The speed index runs from 0 to 4 in steps of 0.5 from 1.0. It starts at 4, so the first click
  // wraps to 1.0 and the fifth is back at 3.0.
  for (float want : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) {
    Click("Speed");
    EXPECT_FLOAT_EQ(ember::Time::timeScale, want);
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("GameSpeed"), Game::gameSpeed);
  }
  EXPECT_EQ(Game::gameSpeed, 4);
  // One more click wraps the index to 0. That differs from the default of 4, so the new run must
  // have read it from the store.
  Click("Speed");
  Restart();
  EXPECT_EQ(Game::gameSpeed, 0);
}

TEST_F(Flow, TheHelpRunsTheWorldAtOneAndGivesTheSpeedBack) {
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  app->StepUntil([] { return ember::Time::timeScale == 3.0f; }, 300, "speed 3.0");
  Click("HelpDR");
  EXPECT_EQ(Game::scene, Game::HELP);
  EXPECT_FLOAT_EQ(ember::Time::timeScale, 1.0f);
  Answer("Help", "Close");
  EXPECT_EQ(Game::scene, Game::PLAY);
  EXPECT_FLOAT_EQ(ember::Time::timeScale, 3.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Returns the events of one kind in file order. A line that is not valid JSON is skipped without
// an exception, and a file that cannot be opened gives an empty list. A line that does parse must
// be an object, since value() throws on other types.
std::vector<nlohmann::json> TraceEvents(const std::string& file, const std::string& event) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == event) out.push_back(j);
  }
  return out;
}

TEST_F(Flow, AScriptPlaysTheScreensByNamesPathsAndKeysAndTheTraceFollows) {
  const std::string trace = dir + "/trace.jsonl";
  GameTrace::Open(trace);
  // The app takes ownership below; this plain pointer stays usable for Finished as long as the app
  // keeps the module.
  auto* script = new GameScript(
      GameScript::Parse("wait-rest\n"              // outside a game: at once
                        "click Panel_01/Button\n"  // a path whose first name lies deep in the title
                        "wait-scene HELP\n"        // the first game opens the help
                        "click Close\n"
                        "wait-scene PLAY\n"
                        "key Escape\n"  // the system menu over the game ...
                        "wait-frames 30\n"
                        "key Escape\n"  // ... and no second one
                        "click Dialog_SystemMenu/Panel/PanelLine_00/Button_02\n"
                        "wait-frames 40\n"
                        "click MenuDL\n"
                        "wait-scene PAUSE\n"
                        "click GiveUp\n"
                        "click Button_00\n"
                        "wait-scene TITLE\n",
                        "test"));
  app->app().AddModule(std::unique_ptr<GameScript>(script));
  ASSERT_TRUE(app->StepUntil([&] { return script->Finished(); }, 3000, "the script"));
  EXPECT_EQ(Game::scene, Game::TITLE);
  std::vector<std::string> scenes;
  for (const auto& j : TraceEvents(trace, "scene")) scenes.push_back(j["scene"]);
  // The trace was opened after the title came up, so the list starts with the game. PLAY stands
  // before HELP because the stage starts first and the help then opens over it.
  EXPECT_EQ(scenes, (std::vector<std::string>{"PLAY", "HELP", "PLAY", "PAUSE", "TITLE"}));
  EXPECT_EQ(TraceEvents(trace, "scene").back()["stage"], 1);

  // A record and a stage clear are traced too.
  Prefs::SetInt("AlreadyPlay", 1);
  StartStage(1);
  // 10 takes the score off zero and the goal of 1000 is added to it, hence the record of 1010. No
  // one was rescued, so that count is 0.
  Game::ScoreDisp(10);
  Game::ScoreDisp(Game::clearScore[1]);
  Game::ToGameOver();
  auto clears = TraceEvents(trace, "stageclear");
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0]["stage"], 1);
  auto records = TraceEvents(trace, "record");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["score"], 1010);
  EXPECT_EQ(records[0]["rescued"], 0);
  // Closed before TearDown removes the folder that holds the trace.
  GameTrace::Close();
}

TEST_F(Flow, TheShareTextNamesStageScoreAndLink) {
  std::string text = Game::GetTweetGameOver(3, 12345);
  EXPECT_NE(text.find('3'), std::string::npos);
  EXPECT_NE(text.find("12345"), std::string::npos);
  EXPECT_NE(text.find(common::MIO::GetShortUrl()), std::string::npos);
  EXPECT_EQ(text.find("<%%"), std::string::npos) << text;
}

TEST(FlowScript, BadLinesAreSkippedAndKnownOnesRead) {
  auto cmds = GameScript::Parse(
      "key Escape\nkey NoSuchKey\nwait-scene PAUSE\nwait-scene LOBBY\nclick A/B\nkey\n", "t");
  // Of six lines three stay, in their order: the unknown key, the unknown scene and the key line
  // without a name are dropped.
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, GameScript::Command::Kind::Key);
  EXPECT_EQ(cmds[1].kind, GameScript::Command::Kind::WaitScene);
  EXPECT_EQ(cmds[1].x, Game::PAUSE);
  EXPECT_EQ(cmds[2].text, "A/B");
}

}  // namespace
}  // namespace game
