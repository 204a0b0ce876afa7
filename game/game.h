#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node_template.h"
#include "engine/core/object.h"
#include "game/block_kind.h"
#include "game/stage_constructer.h"
#include "game/stage_grid.h"
#include "game/vector2i.h"

namespace common {
class Signboard;
}

namespace game {

class Block;

// The central component of the play scene. Nearly all game state is static so that
// blocks, menus and services reach it directly. Its definitions are split by concern:
// game.cpp (start-up, the frame), game_generate.cpp (new blocks and boards),
// game_board.cpp (resolution of a board at rest), game_score.cpp (counters and their
// displays), game_flow.cpp (entering the title, a game, game over), game_view.cpp (the
// calls into presentation).
class Game : public ember::Component {
  EMBER_COMPONENT(Game)

 public:
  enum SCENE : int32_t {
    LAUNCH = -2,
    INIT = -1,
    PLAY = 0,
    PAUSE = 1,
    HELP = 2,
    GAMEOVER = 3,
    TITLE = 4,
    QUIT = 5
  };
  static constexpr int MODE_INPUT = 0;
  static constexpr int MODE_DEMO = 1;
  static constexpr int MAX_STAGE = 5;
  static constexpr int DEFAULT_FIRE_POWER = 3;
  static constexpr int MAP_TYPE_SUSPEND = -2;
  static constexpr int MAP_TYPE_RANDOM = -1;
  static constexpr int MAP_TYPE_DEBUG = 0;
  static constexpr int MAP_TYPE_TITLE = 1;
  static constexpr float GRID_SIZE_X = 1.0f;
  static constexpr float GRID_SIZE_Y = 1.0f;
  static constexpr int INITIAL_SIZE_X = 10;
  static constexpr int INITIAL_SIZE_Y = 8;
  static constexpr float TOUCH_LOCK_TIME = 0.25f;
  static constexpr const char* TAG_FALLS = "Falls";
  static constexpr const char* TAG_GAUGE = "Gauge";

  // --- scene state ---------------------------------------------------------------------
  static inline SCENE scene = INIT;
  static inline int mode = MODE_DEMO;
  static inline float touchLock = 0.0f;
  static inline float quitCount = 0.0f;
  static inline int gameSpeed = 0;
  static constexpr std::array<float, 5> gameSpeedTable = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  static inline ember::Handle<ember::Node> befCursor;
  // The shared signs: [0] the centre sign; decorations [0] fire power and "Complete",
  // [1] and [2] the right and left halves of the checkmate banner.
  static inline std::array<ember::Handle<common::Signboard>, 1> scrSignboard{};
  static inline std::array<ember::Handle<common::Signboard>, 3> scrDecal{};

  // --- the board -----------------------------------------------------------------------
  // One and the same grid as the stage builder's: a build sets both.
  static inline StageGrid& stage = StageConstructer::stage;
  static inline int sizeX = 0;
  static inline int sizeY = 0;
  static inline int nowStage = 0;
  static constexpr const std::array<std::string, TYPE_MAX>& blockName = ::game::blockName;
  static constexpr std::array<int, 4> blockRate = {75, 5, 15, 5};
  static inline std::array<int, 2> stockItem = {0, 0};
  // Walls removed by the last CheckMatchAll.
  static inline int lastMatchCount = 0;

  // --- counters ------------------------------------------------------------------------
  static inline int score = 0;
  static constexpr std::array<int, MAX_STAGE + 1> clearScore = {1000,  1000,  5000,
                                                                10000, 20000, 50000};
  static inline int escaper = 0;
  static inline int combo = 0;
  static inline int extreme = 0;
  static inline int firePower = DEFAULT_FIRE_POWER;
  static inline bool WasPowerChangeUsed = false;

  // --- records and settings (game_records.cpp), indexed by stage; 0 and 6 unused -------
  static inline int clearedStage = 0;
  static inline std::array<int, MAX_STAGE + 2> highScore{};
  static inline std::array<int, MAX_STAGE + 2> rescueNumber{};

  // --- the resource cache --------------------------------------------------------------
  using TemplatePtr = std::shared_ptr<ember::NodeTemplate>;
  static inline TemplatePtr PfBomb, PfSurvivor, PfCorpse, PfItemD2, PfItemD1, PfEscaper, PfCursor,
      PfPopupCombo, PtGaugeFirePower, PtIgniteFire, PtTapSoil, PtItemAppear;
  static inline std::vector<TemplatePtr> PfSoil, PfWall;
  static inline std::array<TemplatePtr, TYPE_MAX> PtTapEffect{};

  // --- nodes found at start-up (texts of the playing canvas) ---------------------------
  static inline ember::Handle<ember::Node> txtScore, txtGoal, txtEscape, txtExtreme, scrollConsole;

  // --- instance state --------------------------------------------------------------------
  int warmUpFrame = 5;
  bool flagAlreadyCheckMatch = false;
  bool nowSuspended = false;
  ember::Handle<ember::Node> TitleCanvas, PlayingCanvas, PauseCanvas, ResultCanvas;
  // The scene names of the four canvas nodes (scene fields "TitleCanvas", ...).
  std::string titleCanvasName = "CanvasTitle", playingCanvasName = "CanvasPlaying",
              pauseCanvasName = "CanvasPause", resultCanvasName = "CanvasResult";

  static Game* Instance();
  // Changes the scene (and writes the change to the trace).
  static void SetScene(SCENE s);

  // --- lifecycle (game.cpp) --------------------------------------------------------------
  void Start() override;
  void Update() override;
  static void MakeResourceCache();
  void Update_Play();
  // Evaluates a board at rest: grid rebuild, wall matches, fire-power reset, checkmate.
  void EvaluateBoard();
  // True when some block's body is awake or a block burns or blasts (the rest test).
  static bool IsBoardMoving();
  // True while a collapsed block waits for its removal (it keeps its collider until then).
  static bool IsRemovalPending();
  // The development start: "--stage N" begins stage N when the warm-up ends.
  void StartRequestedStage();

  // --- generation (game_generate.cpp) ----------------------------------------------------
  static int16_t GetGenerateBlock();
  // The kind for a draw r in [0, 100) at the current stage.
  static int16_t KindForDraw(int r);
  // Turns the third wall of every line of three into soil, rows first, then columns.
  static void BreakWallRuns(StageGrid& g);
  static StageGrid GetInitialStage();
  static bool ExistanceBlock(const StageGrid& stage, int blk);
  // A random soil cell; (-1, -1) when the grid holds none.
  static Vector2I GetRandomSoilPosision(const StageGrid& stage);
  static void StageInit(int num);
  // The board of the suspended game (also its stage and fire power).
  static StageGrid StageRestore();
  static void Generate(float px);

  // --- resolution (game_board.cpp) -------------------------------------------------------
  static void AdjustStage();
  static std::unordered_set<Vector2I> CheckMatchX(int px, int py);
  static std::unordered_set<Vector2I> CheckMatchY(int px, int py);
  // The walls in lines of three or more, with the items they owe (added to owed).
  static std::unordered_set<Vector2I> CollectMatches(std::array<int, 2>& owed);
  // Items owed by a run of walls of this length: {ItemDown2, ItemDown1}.
  static std::array<int, 2> ItemsForRun(int length);
  static bool CheckMatchAll();
  static bool IsSafetyBomb(int x, int y);
  static bool IsSafety(int x, int y, int p);
  // Counts the safe cells at fire power p.
  static int CountSafeCells(int p);
  // The percentage of unsafe cells, rounded down.
  static int ExtremeFromSafeCount(int safe, int total);
  static bool IsCheckmate();

  // --- counters (game_score.cpp) ---------------------------------------------------------
  static void ComboStart();
  static void ComboAdd(const glm::vec3& pos);
  static void ScoreDisp(int addSco);
  // The score goal of the current stage.
  static int StageGoal();
  // Whether one addition from oldScore to newScore clears a stage with this goal.
  static bool ReachesGoal(int oldScore, int newScore, int goal);
  static void EscapeDisp(int addNum);
  static void SetFirePower(int pow);

  // --- records (game_records.cpp) and the suspended game (game_suspend.cpp) -------------
  // Every change is written and flushed at once (the suspend removal excepted).
  static void LoadData();
  // clearedStage = max(clearedStage, nowStage), stored.
  static void StoreClearedStage();
  // Stores score and rescued count when the score beats the stage's record; true then.
  static bool StoreRecord();
  static void StoreGameSpeed();
  static bool IsFirstPlay();
  static void StoreAlreadyPlay();
  static void Reset_Save();
  static bool HasSuspendedGame();
  static void Suspend_Save();
  static void Suspend_Remove();
  // The stored stage and fire power of the suspended game, checked (bad values logged).
  static int SuspendedStageNumber();
  static int SuspendedFirePower();

  // --- the screens --------------------------------------------------------------------
  // The playing screen's menu and help buttons ("MenuDL", "HelpDR"), looked up at every
  // game start, and the pause menu's speed label ("Text_Speed").
  static inline ember::Handle<ember::Node> menuButton, helpButton, textPauseSpeed;
  // Dialog nodes, made by the dialog service on first use and reused after.
  static inline ember::Handle<ember::Node> menuConfirmSuspendClear, menuConfirmGiveup,
      menuConfirmSuspend, menuHelp, menuSystemMenu, menuResetRecord, menuStageClear, menuUnlock;
  // Online-service ids per stage (index stage - 1).
  static constexpr std::array<const char*, MAX_STAGE> LEADERBOARD = {
      "emberfall.stage1", "emberfall.stage2", "emberfall.stage3", "emberfall.stage4",
      "emberfall.stage5"};
  static constexpr std::array<const char*, MAX_STAGE> ACHIEVEMENT_STAGECLEAR = {
      "emberfall.clear1", "emberfall.clear2", "emberfall.clear3", "emberfall.clear4",
      "emberfall.clear5"};
  static constexpr std::array<const char*, MAX_STAGE> ACHIEVEMENT_DOUBLESCORE = {
      "emberfall.double1", "emberfall.double2", "emberfall.double3", "emberfall.double4",
      "emberfall.double5"};
  // The time scale of the chosen speed.
  static float SpeedScale();

  // --- title and game start (game_title.cpp, game_flow.cpp) ------------------------------
  void ToTitle();
  void Update_Title();
  // Stage n can be chosen: stage 1 always, stage n once stage n - 1 is cleared.
  static bool IsStageOpen(int n);
  void ToGameStart(int stg, bool IsSuspend);

  // --- pause, help, system menu and quit (game_pause.cpp, game_help.cpp,
  // game_system_menu.cpp) -------------------------------------------------------------------
  static void ToPause();
  void Update_Pause();
  static void ToHelp();
  static void ToHelp(bool flg);
  static void ToSystemMenu();
  static void ToQuit();
  static void ToLanguageChange();

  // --- stage clear and game over (game_stage_clear.cpp, game_over.cpp) ------------------
  // The score reached the goal of the stage in play.
  static void StageClear();
  // The stage-clear dialog was answered: the unlock and the stored cleared stage.
  static void StageClearAnswered();
  static void ToGameOver();
  void Update_GameOver();
  static std::string GetTweetGameOver(int stg, int sco);

  // --- dialog answers (game_dialog_results.cpp) -----------------------------------------
  void Update_GUI();

  static void ResetStatics();
};

void RegisterGame();

}  // namespace game
