/*
 * Plays whole games unattended and reports how they went. RunAutoplayGames builds a fresh headless
 * App per game and adds an Autoplayer to it; Run returns once that player has asked the
 * application to quit, and its result is copied out before the App is destroyed. Inside a game,
 * PollInput steps a state machine once a frame: wait for a resting board or a dialog, press
 * through posted pointer events, then watch whether the game reacted. Taps are chosen by
 * predicting the fire on the static Game::stage without changing it. RunAutoplay wraps this for
 * the command line and prints the report.
 */
#include "game/autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "common/common_module.h"
#include "common/system/mui_dialog.h"
#include "common/ui/my_canvas.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/block_kind.h"
#include "game/game.h"
#include "game/game_module.h"
#include "game/game_view.h"

using namespace ember;

namespace game {

namespace {
// Frames the pointer stays down, as a quick click: one to pick the block, one held.
constexpr int HOLD_FRAMES = 2;
// A tap the game did not take (a touch lock, a block that moved) is given up after this.
constexpr int SETTLE_LIMIT = 240;


// True when the press at p is done (move and down at frame 0, up at HOLD_FRAMES).
bool Press(glm::vec2 p, int frame) {
  // The caller passes 0, 1, 2 on successive frames: 0 posts move and down, 1 posts nothing, 2
  // posts up and returns true. Skipping 0 would release a pointer that was never pressed.
  if (frame == 0) {
    Input::PostPointer(InputEvent::Type::MouseMove, p);
    Input::PostPointer(InputEvent::Type::MouseDown, p);
  }
  if (frame == HOLD_FRAMES) Input::PostPointer(InputEvent::Type::MouseUp, p);
  return frame >= HOLD_FRAMES;
}

// The first button ("Button_00", ...) of the open dialog that would take a click at its
// centre; never the playing screen's corner buttons beside it.
bool FindDialogButton(glm::vec2& at) {
  Scene* scene = Scene::Current();
  common::MyCanvas* dialog = common::MuiDialog::scrDialog.Get();
  if (!scene || !dialog) return false;
  Node* root = dialog->node();
  std::string best;
  scene->ForEachNode([&](Node& n) {
    if (!n.activeInHierarchy() || n.name.rfind("Button_", 0) != 0 || !n.IsChildOf(root)) return;
    // Keeps the smallest name by text comparison and spares the raycast for names that cannot win.
    if (!best.empty() && n.name >= best) return;
    glm::vec2 p = RectTransform(&n).WorldRect().center();
    // A button covered by something else at its centre is passed over, since the click would land
    // on the cover.
    Node* top = EventSystem::RaycastTop(p);
    if (top && top->IsChildOf(&n) && game_view::MenuTakesInput(n)) {
      at = p;
      best = n.name;
    }
  });
  return !best.empty();
}
}  // namespace

// The limit counts every PollInput call, including those before play begins.
Autoplayer::Autoplayer(long maxFrames) : maxFrames_(maxFrames) {}

// Marks in burn the cells a tap at (x, y) would clear, then counts the survivors left with nothing
// beneath them. burnt may be null; it receives the number of marked cells, but is not written when
// the cell lies outside the grid.
int Autoplayer::SurvivorsFreed(int x, int y, int p, int* burnt) {
  const StageGrid& g = Game::stage;
  if (!g.Contains(x, y)) return 0;
  std::vector<char> burn(static_cast<size_t>(g.Count()), 0);
  auto at = [&](int cx, int cy) -> char& { return burn[static_cast<size_t>(cy) * g.SizeX() + cx]; };
  // A bomb clears its row up to the walls on either side.
  auto blast = [&](int bx, int by) {
    // Both loops start at the bomb and mark whatever they pass, empty cells included. These cells
    // do not join the frontier, so fire does not spread on from them.
    for (int i = bx; i >= 0 && g(i, by) != TYPE_WALL; --i) at(i, by) = 1;
    for (int i = bx; i < g.SizeX() && g(i, by) != TYPE_WALL; ++i) at(i, by) = 1;
  };
  int k = g(x, y);
  at(x, y) = 1;
  // A tapped bomb clears its row and nothing more, the two item kinds mark just their own cell,
  // and anything else spreads step by step.
  if (k == TYPE_BOMB) {
    blast(x, y);
  } else if (k != TYPE_ITEM_D1 && k != TYPE_ITEM_D2) {
    // The fire's reach as the safety test walks it: generations up to max(p, 2).
    std::vector<Vector2I> frontier{{x, y}}, next;
    static constexpr Vector2I kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The tapped cell is generation 1, so the loop starts at 2. With p = 3 it marks neighbours in
    // generation 2 and their neighbours in generation 3, then stops; p of 2 or less still gives
    // one step.
    for (int generation = 2; !frontier.empty(); ++generation) {
      for (const Vector2I& c : frontier)
        for (const Vector2I& d : kSteps) {
          int nx = c.x + d.x, ny = c.y + d.y;
          if (!g.Contains(nx, ny) || at(nx, ny)) continue;
          int n = g(nx, ny);
          // These stop the fire and stay unmarked. A bomb reached by fire clears its row and also
          // passes the fire on from its own cell.
          if (n == TYPE_WALL || n == TYPE_SURVIVOR || n == TYPE_NONE) continue;
          at(nx, ny) = 1;
          if (n == TYPE_BOMB) blast(nx, ny);
          next.push_back({nx, ny});
        }
      if (generation >= std::max(p, 2)) break;
      std::swap(frontier, next);
      next.clear();
    }
  }
  int freed = 0, count = 0;
  for (int cy = 0; cy < g.SizeY(); ++cy)
    for (int cx = 0; cx < g.SizeX(); ++cx) {
      count += at(cx, cy);
      if (g(cx, cy) != TYPE_SURVIVOR) continue;
      bool blocked = false, lowered = false;
      // Looks down the column to row 0: burnt cells lower the survivor, empty ones change nothing,
      // and any other cell holds it up. A survivor at row 3 over burnt, empty, burnt is freed;
      // with an unburnt block at row 0 it is not.
      for (int below = cy - 1; below >= 0 && !blocked; --below) {
        if (at(cx, below)) lowered = true;
        else if (g(cx, below) != TYPE_NONE) blocked = true;
      }
      if (lowered && !blocked) ++freed;
    }
  if (burnt) *burnt = count;
  return freed;
}

// Best safe cell for the current fire power, or {-1, -1} when no cell is safe.
Vector2I Autoplayer::ChooseCell() {
  const StageGrid& g = Game::stage;
  Vector2I best{-1, -1};
  long bestValue = -1;
  for (int y = 0; y < g.SizeY(); ++y)
    for (int x = 0; x < g.SizeX(); ++x) {
      if (g(x, y) == TYPE_NONE || !Game::IsSafety(x, y, Game::firePower)) continue;
      int burnt = 0;
      // One freed survivor outweighs the burnt count as long as fewer than 1000 cells burn: one
      // survivor with 4 burnt cells scores 1004, none with 30 scores 30.
      long value = 1000L * SurvivorsFreed(x, y, Game::firePower, &burnt) + burnt;
      // Strictly greater, so ties keep the first cell in row order and the same board gives the
      // same choice. Starting from -1 lets a value of 0 win too.
      if (value > bestValue) {
        bestValue = value;
        best = {x, y};
      }
    }
  return best;
}

// Takes the first burnable cell from row 0 up, with no regard to safety; {-1, -1} when there is
// none.
Vector2I Autoplayer::LastResortCell() {
  const StageGrid& g = Game::stage;
  for (int y = 0; y < g.SizeY(); ++y)
    for (int x = 0; x < g.SizeX(); ++x) {
      int k = g(x, y);
      if (k != TYPE_NONE && k != TYPE_WALL && k != TYPE_SURVIVOR) return {x, y};
    }
  return {-1, -1};
}

// The flag must be set as well as the board still: Settle recognises an accepted tap by this same
// flag being cleared.
bool Autoplayer::AtRest() const {
  Game* g = Game::Instance();
  return g && g->flagAlreadyCheckMatch && Game::mode == Game::MODE_INPUT &&
         !Game::IsBoardMoving();
}

// Records the result once; later calls do nothing. The exit code is 0 even when the frame limit
// ended the game, so callers must read result_.finished.
void Autoplayer::Finish(bool finished) {
  if (done_) return;
  done_ = true;
  result_.finished = finished;
  result_.stage = Game::nowStage;
  result_.score = Game::score;
  result_.rescues = Game::escaper;
  // startFrame_ stays negative if play was never reached, and then both durations are zero.
  result_.frames = startFrame_ < 0 ? 0 : frame_ - startFrame_;
  result_.gameSeconds = startFrame_ < 0 ? 0.0 : Time::time - startTime_;
  if (!finished) {
    Game* g = Game::Instance();
    Debug::LogWarning(
        "Autoplay: no game over after {} frames (scene {}, dialog '{}', at rest {}, evaluated {}, "
        "touch lock {:.2f}, {} safe cells, {} taps)",
        frame_, Game::scene, game_view::IsDialogOpen() ? game_view::DialogKey() : "",
        !Game::IsBoardMoving(), g && g->flagAlreadyCheckMatch, Game::touchLock,
        Game::CountSafeCells(Game::firePower), result_.taps);
  }
  Application::Quit(0);
}

void Autoplayer::PollInput() {
  if (done_) return;
  ++frame_;
  if (frame_ > maxFrames_) return Finish(false);
  if (Game::scene == Game::GAMEOVER) return Finish(true);
  // Outside play only dialogs are handled. phaseFrame_ does not advance on this path, so a press
  // or a settle under way resumes where it stopped.
  if (Game::scene != Game::PLAY && !game_view::IsDialogOpen()) return;
  if (startFrame_ < 0 && Game::scene == Game::PLAY) {
    startFrame_ = frame_;
    startTime_ = Time::time;
  }
  // f is the frame within the phase. Each change of phase resets the counter after this increment,
  // so the next phase begins with f = 0, which Press needs to post its down event.
  int f = phaseFrame_++;
  switch (phase_) {
    case Phase::Wait:
      // A dialog comes before the board. The return applies even when no button can be pressed
      // yet, so the board behind is not tapped.
      if (game_view::IsDialogOpen()) {
        if (game_view::DialogKey() == "StageClear") result_.reachedGoal = true;
        if (FindDialogButton(pressAt_)) {
          phase_ = Phase::Dialog;
          phaseFrame_ = 0;
        }
        return;
      }
      if (!AtRest() || Game::touchLock > 0.0f) return;
      if (Camera* cam = Camera::main()) {
        Vector2I c = ChooseCell();
        if (c.x < 0) {
          // Checkmate: no cell is safe, and the game goes on until a tap costs a
          // survivor. Take that tap, so the game reaches its own end (records, replay).
          c = LastResortCell();
          // Nothing can be tapped: the phase stays Wait and the board is looked at again next
          // frame, until the game ends or the frame limit is reached.
          if (c.x < 0) return;
          ++result_.checkmateTaps;
        }
        // Cell indices become the world point to aim at: cell (2, 3) gives (-2.5, 3.5). The screen
        // point is stored so that down and up land on the same spot.
        glm::vec3 s = cam->WorldToScreenPoint({c.x - 4.5f, c.y + 0.5f, -0.5f});
        pressAt_ = {s.x, s.y};
        phase_ = Phase::Press;
        phaseFrame_ = 0;
      }
      return;
    case Phase::Press:
      if (Press(pressAt_, f)) {
        phase_ = Phase::Settle;
        phaseFrame_ = 0;
      }
      return;
    case Phase::Settle: {
      // The game took the tap once it evaluates a new rest.
      Game* g = Game::Instance();
      // Only here does a tap count, unlike checkmateTaps, which is raised when the cell is chosen.
      // A tap that is given up leads back to Wait and a fresh choice.
      if (g && !g->flagAlreadyCheckMatch) {
        ++result_.taps;
        phase_ = Phase::Wait;
        phaseFrame_ = 0;
      } else if (f >= SETTLE_LIMIT || game_view::IsDialogOpen()) {
        phase_ = Phase::Wait;
        phaseFrame_ = 0;
      }
      return;
    }
    case Phase::Dialog:
      // No settling is needed: if the dialog is still open, Wait finds its button and presses
      // again.
      if (Press(pressAt_, f)) {
        phase_ = Phase::Wait;
        phaseFrame_ = 0;
      }
      return;
  }
}

std::vector<AutoplayGame> RunAutoplayGames(const AppOptions& base, const AutoplayOptions& options) {
  namespace fs = std::filesystem;
  std::vector<int> stages = options.stages;
  if (stages.empty())
    for (int s = 1; s <= Game::MAX_STAGE; ++s) stages.push_back(s);
  std::vector<AutoplayGame> out;
  // Progress rewrites one line with a carriage return, so it is shown only on a terminal and kept
  // out of redirected output.
  const bool tty = options.progress && isatty(STDERR_FILENO);
  uint64_t seed = options.seed;
  for (int stage : stages) {
    // The seed runs on across stages: from 10, with three games each, the first stage gets 10 to
    // 12 and the second 13 to 15.
    for (int i = 0; i < options.games; ++i, ++seed) {
      if (tty) std::fprintf(stderr, "\rautoplay: stage %d, game %d of %d ", stage, i + 1, options.games);
      // Each game in its own data folder unless told: the player's records are never
      // touched.
      std::string tmpl = (fs::temp_directory_path() / "emberfall-autoplay-XXXXXX").string();
      // mkdtemp writes the final name over the X characters, so it needs a writable,
      // null-terminated copy.
      std::vector<char> dir(tmpl.begin(), tmpl.end());
      dir.push_back('\0');
      const bool temporary = options.dataDir.empty();
      // On failure the games already played are still returned.
      if (temporary && !mkdtemp(dir.data())) {
        Debug::LogError("Autoplay: cannot make a temporary data folder");
        return out;
      }
      std::error_code made;
      if (!temporary) fs::create_directories(options.dataDir, made);
      // The first-play help would greet every game: this player has read it.
      if (!fs::exists(fs::path(dir.data()) / "prefs.json") && temporary)
        std::ofstream(fs::path(dir.data()) / "prefs.json") << "{\"AlreadyPlay\": 1}";
      else if (!temporary && !fs::exists(fs::path(options.dataDir) / "prefs.json"))
        std::ofstream(fs::path(options.dataDir) / "prefs.json") << "{\"AlreadyPlay\": 1}";
      // A fresh copy for each game, so overrides do not pile up in base. Input scripts are dropped
      // because they would compete with the player.
      AppOptions o = base;
      o.headless = true;
      o.seed = seed;
      o.frames = -1;
      o.screenshot.clear();
      o.inputScript.clear();
      o.dataDir = temporary ? std::string(dir.data()) : options.dataDir;
      o.extra.erase("script");
      o.extra["stage"] = std::to_string(stage);
      AutoplayGame game;
      {
        // The scope destroys the App before its data folder is deleted and before the next game
        // builds another.
        App app(o);
        common::RegisterCommonModule(app);
        RegisterGameModule(app);
        auto player = std::make_unique<Autoplayer>();
        // The App takes ownership of the player, so this pointer is valid only inside the scope
        // and the result has to be copied there.
        Autoplayer* p = player.get();
        app.AddModule(std::move(player));
        if (options.prepare) options.prepare(app);
        app.Start();
        app.Run();
        game = p->Result();
      }
      // Replaces the stage the game ended on with the one asked for, which is what the report
      // groups by.
      game.stage = stage;
      game.seed = seed;
      out.push_back(game);
      std::error_code ec;
      if (temporary) fs::remove_all(dir.data(), ec);
    }
  }
  // Sixty spaces between two carriage returns wipe the progress line.
  if (tty) std::fprintf(stderr, "\r%60s\r", "");
  return out;
}

std::string AutoplayReport(const std::vector<AutoplayGame>& games, bool json) {
  std::map<int, std::vector<const AutoplayGame*>> byStage;
  for (const auto& g : games) byStage[g.stage].push_back(&g);
  nlohmann::json j = nlohmann::json::array();
  std::string table =
      "stage  games  score min  median   p90     max  goal reached  game time  taps  "
      "rescues\n";
  for (auto& [stage, list] : byStage) {
    // A stage gets its entry in the map together with its first game, so the list is never empty
    // and front, back and the divisions by n are valid.
    std::vector<int> scores;
    double seconds = 0, taps = 0, rescues = 0;
    int goal = 0, unfinished = 0;
    for (const auto* g : list) {
      scores.push_back(g->score);
      seconds += g->gameSeconds;
      taps += g->taps;
      rescues += g->rescues;
      goal += g->reachedGoal;
      unfinished += !g->finished;
    }
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    // Picks an actual score without interpolating: of 10 sorted scores, 0.5 gives index 5 and 0.9
    // gives index 9. The min keeps the index in range for q = 1.
    auto rank = [&](double q) { return scores[std::min(n - 1, static_cast<size_t>(q * n))]; };
    // The stage can come straight from the command line, so it is clamped before it indexes the
    // table.
    const int goalScore = Game::clearScore[std::clamp(stage, 0, Game::MAX_STAGE)];
    table += fmt::format("{:>5}  {:>5}  {:>9}  {:>6}  {:>6}  {:>6}  {:>5.1f} % of {:<6}  {:>7.0f} s  {:>4.1f}  {:>7.2f}{}\n",
                         stage, n, scores.front(), rank(0.5), rank(0.9), scores.back(),
                         100.0 * goal / n, goalScore, seconds / n, taps / n, rescues / n,
                         unfinished ? fmt::format("  ({} unfinished)", unfinished) : "");
    j.push_back({{"stage", stage},
                 {"games", n},
                 {"goal", goalScore},
                 {"score", {{"min", scores.front()}, {"median", rank(0.5)}, {"p90", rank(0.9)},
                            {"max", scores.back()}}},
                 {"goalShare", static_cast<double>(goal) / n},
                 {"meanGameSeconds", seconds / n},
                 {"meanTaps", taps / n},
                 {"rescuesPerGame", rescues / n},
                 {"unfinished", unfinished},
                 {"results", nlohmann::json::array()}});
    // Every game too, so runs split over several processes can be put together.
    for (const auto* g : list)
      j.back()["results"].push_back({{"seed", g->seed},
                                     {"score", g->score},
                                     {"goal", g->reachedGoal},
                                     {"gameSeconds", g->gameSeconds},
                                     {"taps", g->taps},
                                     {"rescues", g->rescues},
                                     {"finished", g->finished}});
  }
  return json ? j.dump(2) + "\n" : table;
}

int RunAutoplay(const AppOptions& base) {
  AutoplayOptions o;
  o.seed = base.seed;
  o.progress = true;
  // Text that is not a number becomes stage 0 here, whereas for games the lower bound turns it
  // into one game.
  if (auto it = base.extra.find("stage"); it != base.extra.end() && !it->second.empty())
    o.stages = {std::atoi(it->second.c_str())};
  if (auto it = base.extra.find("games"); it != base.extra.end())
    o.games = std::max(1, std::atoi(it->second.c_str()));
  o.json = base.extra.count("json") != 0;
  // --data-dir keeps every game's records and replays in one folder.
  o.dataDir = base.dataDir;
  // CPU time of the process, not wall time, so waiting does not lower the reported speed. Building
  // and tearing down each App is included.
  const std::clock_t cpuStart = std::clock();
  auto games = RunAutoplayGames(base, o);
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  // Not even the first game could be run. If a later one fails, the games before it are still
  // reported and the exit code is 0.
  if (games.empty()) return 1;
  std::fputs(AutoplayReport(games, o.json).c_str(), stdout);
  // How fast the games ran: a headless frame is a sixtieth of a second of play.
  long frames = 0;
  for (const auto& g : games) frames += g.frames;
  const double playSeconds = frames / 60.0;
  // With JSON the speed line goes to stderr so that stdout stays parseable. Example: 36000 frames
  // are 600 s of play; in 12 s of CPU that is 50 times real time.
  std::fprintf(o.json ? stderr : stdout,
               "speed: %ld frames of play (%.0f s at 60 a second) in %.2f s of CPU, %.0f times "
               "real time\n",
               frames, playSeconds, cpuSeconds, cpuSeconds > 0 ? playSeconds / cpuSeconds : 0.0);
  return 0;
}

}  // namespace game
