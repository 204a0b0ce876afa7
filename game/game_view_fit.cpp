// The board and the HUD in windows of every shape: the camera's area and the layout of
// the playing canvas around the board.
#include "game/game_view_fit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game.h"

using namespace ember;

namespace game::game_view {

namespace {

// Space kept around the key points on the board's plane, in world units.
constexpr float MARGIN = 0.3f;
// HUD sizes in reference pixels.
constexpr float PAD = 12.0f;
constexpr float COLUMN = 190.0f;        // a column beside the board
constexpr float TOP_BAND = 92.0f;       // score and goal, rescued and danger
constexpr float BOTTOM_BAND = 100.0f;   // the console and the two buttons
constexpr float ROW = 28.0f;            // a console row (the line template's height)
constexpr int CONSOLE_ROWS = 3;
constexpr float CONSOLE_WIDTH = 300.0f;
constexpr float BUTTON = 64.0f;
constexpr float SMALLEST_FONT = 10.0f;
// The height of the board's middle, around which the camera is first placed.
constexpr float BOARD_MIDDLE_Y = 3.7f;

struct Extent {
  float left, right, bottom, top;
};

// The key points seen from a camera at (0, camY, camZ), carried onto the plane z = 0.
Extent ExtentOnPlane(float camY, float camZ) {
  Extent e{1e9f, -1e9f, 1e9f, -1e9f};
  for (const glm::vec3& p : BoardKeyPoints()) {
    float k = (0.0f - camZ) / (p.z - camZ);
    float x = p.x * k, y = camY + (p.y - camY) * k;
    e.left = std::min(e.left, x);
    e.right = std::max(e.right, x);
    e.bottom = std::min(e.bottom, y);
    e.top = std::max(e.top, y);
  }
  return {e.left - MARGIN, e.right + MARGIN, e.bottom - MARGIN, e.top + MARGIN};
}

}  // namespace

const std::array<glm::vec3, 10>& BoardKeyPoints() {
  // Front faces stand at z = -0.5; the pips (at most three, 0.6 wide, 0.9 high with
  // their flame) at z = -1.2 on the floor, whose front edge is at z = -2.
  static const std::array<glm::vec3, 10> points = {
      glm::vec3(-5.0f, 0.0f, -0.5f), glm::vec3(5.0f, 0.0f, -0.5f),
      glm::vec3(-5.0f, 8.0f, -0.5f), glm::vec3(5.0f, 8.0f, -0.5f),
      glm::vec3(-1.3f, 0.0f, -2.0f), glm::vec3(1.3f, 0.0f, -2.0f),
      glm::vec3(-1.3f, 0.0f, -1.2f), glm::vec3(1.3f, 0.0f, -1.2f),
      glm::vec3(-1.3f, 0.9f, -1.2f), glm::vec3(1.3f, 0.9f, -1.2f)};
  return points;
}

float HudUnit(int width, int height) {
  return common::MUI::GuiUnitFor(width, height);
}

BoardPlan PlanBoard(int width, int height, float cameraZ) {
  const float W = static_cast<float>(std::max(width, 1));
  const float H = static_cast<float>(std::max(height, 1));
  const float u = HudUnit(width, height);
  const float column = (COLUMN + 2.0f * PAD) * u;
  const float top = TOP_BAND * u, bottom = BOTTOM_BAND * u;
  BoardPlan plan;
  float camY = BOARD_MIDDLE_Y;
  // The perspective spread of the points depends on the camera's height, which the fit
  // sets to the area's middle: a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    Extent e = ExtentOnPlane(camY, cameraZ);
    float bw = e.right - e.left, bh = e.top - e.bottom;
    float sSide = std::min(H / bh, (W - 2.0f * column) / bw);
    float sBand = std::min(W / bw, (H - top - bottom) / bh);
    plan.sides = sSide >= sBand;
    float s = std::max(std::max(sSide, sBand), 1e-3f);
    plan.pixelsPerUnit = s;
    // The board's middle sits in the middle of what the displays leave free.
    float py = plan.sides ? H * 0.5f : bottom + (H - top - bottom) * 0.5f;
    float xc = (e.left + e.right) * 0.5f, yc = (e.bottom + e.top) * 0.5f;
    plan.areaA = {xc - W * 0.5f / s, yc - py / s, 0.0f};
    plan.areaB = {xc + W * 0.5f / s, yc + (H - py) / s, 0.0f};
    camY = (plan.areaA.y + plan.areaB.y) * 0.5f;
  }
  return plan;
}

Rect ProjectedBoardRect() {
  Camera* cam = Camera::main();
  if (!cam) return {};
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& p : BoardKeyPoints()) {
    glm::vec3 s = cam->WorldToScreenPoint(p);
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

// Places a node of the canvas by a corner: anchor and pivot at that corner, offset
// inward by pos (reference pixels), with its size and scale.
void Place(Node* n, glm::vec2 corner, glm::vec2 pos, glm::vec2 size, float scale = 1.0f) {
  if (!n) return;
  RectTransform rt(n);
  if (!rt.valid()) rt.MakeRect();
  rt.SetAnchors(corner, corner);
  rt.SetPivot(corner);
  rt.SetSizeDelta(size);
  glm::vec2 dir(corner.x > 0.5f ? -1.0f : 1.0f, corner.y > 0.5f ? -1.0f : 1.0f);
  rt.SetAnchoredPosition(pos * dir);
  n->SetLocalScale({scale, scale, 1.0f});
}

// The text's own size from the scene, kept the first time it is fitted.
float NominalFont(Text& t) {
  static std::vector<std::pair<Handle<Text>, int>> seen;
  for (auto& [h, size] : seen)
    if (h.Get() == &t) return static_cast<float>(size);
  std::erase_if(seen, [](const auto& e) { return !e.first; });
  seen.emplace_back(Handle<Text>(&t), t.fontSize);
  return static_cast<float>(t.fontSize);
}

// A text at its own size, or smaller until its line fits the width.
void FitFont(Node* n, float width) {
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  if (!t) return;
  float nominal = NominalFont(*t);
  t->fontSize = static_cast<int>(nominal);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  float pref = t->preferredWidth();
  if (pref > width && pref > 0.0f)
    t->fontSize = static_cast<int>(std::max(SMALLEST_FONT, std::floor(nominal * width / pref)));
}

Node* Get(const Handle<Node>& h) {
  return h.Get();
}

}  // namespace

void LayoutHud() {
  Game* g = Game::Instance();
  Node* canvasNode = g ? g->PlayingCanvas.Get() : nullptr;
  Canvas* canvas = canvasNode ? canvasNode->GetComponent<Canvas>() : nullptr;
  if (!canvas || Screen::width <= 0 || Screen::height <= 0) return;
  const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
  const float u = HudUnit(Screen::width, Screen::height);
  // The HUD scales with the window by one factor, the same in both orientations.
  canvas->referenceResolution = {0.0f, 0.0f};
  canvas->scaleFactor = u;
  canvas->UpdateScreenRect();

  Camera* cam = Camera::main();
  const BoardPlan plan = PlanBoard(Screen::width, Screen::height,
                                   cam ? cam->node()->position().z : -10.5f);
  const Rect board = ProjectedBoardRect();
  const Rect safe = common::MUI::safeArea.width > 0 ? common::MUI::safeArea : Rect{0, 0, W, H};
  const float insetL = safe.x / u, insetR = (W - safe.xMax()) / u;
  const float insetB = safe.y / u, insetT = (H - safe.yMax()) / u;
  const float screenW = W / u;

  Node* score = Get(Game::txtScore);
  Node* goal = Get(Game::txtGoal);
  Node* escape = Get(Game::txtEscape);
  Node* extreme = Get(Game::txtExtreme);
  Node* console = Get(Game::scrollConsole);
  Node* menu = canvasNode->FindDescendant("MenuDL");
  Node* help = canvasNode->FindDescendant("HelpDR");

  // Widths of the left and right groups, in reference pixels.
  float leftW, rightW;
  if (plan.sides) {
    leftW = (board.x - safe.x) / u - 2.0f * PAD;
    rightW = (safe.xMax() - board.xMax()) / u - 2.0f * PAD;
  } else {
    leftW = rightW = (screenW - insetL - insetR - 3.0f * PAD) * 0.5f;
  }
  leftW = std::clamp(leftW, 1.0f, 320.0f);
  rightW = std::clamp(rightW, 1.0f, 320.0f);

  const glm::vec2 TL(0, 1), TR(1, 1), BL(0, 0), BR(1, 0);
  // Each box a whole line high at its nominal size (32, 20 and 26 take 47, 29 and 38).
  Place(score, TL, {PAD + insetL, PAD + insetT}, {leftW, 48});
  Place(goal, TL, {PAD + insetL, PAD + insetT + 48}, {leftW, 30});
  Place(escape, TR, {PAD + insetR, PAD + insetT}, {rightW, 40});
  Place(extreme, TR, {PAD + insetR, PAD + insetT + 40}, {rightW, 40});
  for (auto [n, w] : {std::pair{score, leftW}, {goal, leftW}, {escape, rightW}, {extreme, rightW}})
    FitFont(n, w);

  // The console keeps three whole rows; a narrow column shrinks it as a whole. Lines
  // longer than its width are clipped rather than spilling over the board.
  const float consoleH = ROW * CONSOLE_ROWS;
  float consoleX, consoleW, buttonScale;
  if (plan.sides) {
    consoleX = PAD + insetL;
    consoleW = leftW;
    buttonScale = std::min(1.0f, leftW / BUTTON);
  } else {
    consoleX = PAD + insetL + BUTTON + PAD;
    consoleW = screenW - 2.0f * consoleX - insetR + insetL;
    buttonScale = 1.0f;
  }
  consoleW = std::max(consoleW, 1.0f);
  const float k = std::min(1.0f, consoleW / CONSOLE_WIDTH);
  Place(console, BL, {consoleX, PAD + insetB}, {std::min(consoleW, CONSOLE_WIDTH) / k, consoleH}, k);
  if (console && !console->GetComponent<RectMask2D>()) console->AddComponent<RectMask2D>();
  if (plan.sides) {
    Place(menu, BL, {PAD + insetL, PAD + insetB + consoleH * k + PAD}, {BUTTON, BUTTON},
          buttonScale);
    Place(help, BR, {PAD + insetR, PAD + insetB}, {BUTTON, BUTTON},
          std::min(1.0f, rightW / BUTTON));
  } else {
    Place(menu, BL, {PAD + insetL, PAD + insetB}, {BUTTON, BUTTON}, buttonScale);
    Place(help, BR, {PAD + insetR, PAD + insetB}, {BUTTON, BUTTON}, buttonScale);
  }
}

}  // namespace game::game_view

namespace game {

void GameFit::LateUpdate() {
  // Everything the layout depends on, as one string: cheap next to a layout pass.
  Camera* cam = Camera::main();
  glm::vec3 cp = cam ? cam->node()->position() : glm::vec3(0.0f);
  // Written into kept strings, so a frame allocates nothing once they have grown.
  std::string& key = nextKey_;
  key.clear();
  fmt::format_to(std::back_inserter(key), "{}x{} {} {} {} {} {} {} {}x{}", Screen::width,
                 Screen::height, cp.x, cp.y, cp.z, cam ? cam->fieldOfView : 0.0f,
                 static_cast<int>(common::Localize::language), common::MUI::screenVersion,
                 Game::sizeX, Game::sizeY);
  for (const Handle<Node>& h : {Game::txtScore, Game::txtGoal, Game::txtEscape, Game::txtExtreme})
    if (auto* t = h ? h->GetComponent<Text>() : nullptr) {
      key += '|';
      key += t->text;
    }
  if (key == key_) return;
  key_.swap(key);
  game_view::LayoutHud();
}

}  // namespace game
