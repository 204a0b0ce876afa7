/*
 * Runs one block of the stage, from its appearance through picking and burning to its removal. Tap
 * chooses the reaction by type: soil starts to burn through Fire, bombs and items go straight to
 * Crash. Update advances the timers, lets a burning block ignite its neighbours through FireSpred
 * and calls Crash when its time is up. Crash either hides the block and starts the removal timer,
 * or has Change put a corpse in its place. A negative destroyCount, fireCount or countVib means
 * that timer isn't running.
 */
#include "game/block.h"

#include <cmath>

#include "common/audio/sound.h"
#include "common/input/my_touch.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/game.h"
#include "game/game_audio_tables.h"
#include "game/game_trace.h"
#include "game/game_view.h"

using namespace ember;
using common::Sound;

namespace game {

namespace {

// Turns local +Y to -Z, the direction in which the tap effects are shifted away from the block.
const glm::quat kFaceViewer = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));

// Returns nullptr for an empty template or a failed instantiation, so callers that use the node
// must check it.
Node* Spawn(const Game::TemplatePtr& tpl, const glm::vec3& pos, const glm::quat& rot,
            Node* parent = nullptr) {
  if (!tpl) return nullptr;
  Node* n = Instantiate(*tpl, parent);
  if (!n) return nullptr;
  n->SetPosition(pos);
  n->SetRotation(rot);
  return n;
}

bool NamedAny(const Node* n, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (n->name == name) return true;
  return false;
}

}  // namespace

void Block::Start() {
  // A recognised node name overrides the kind read from the template; otherwise the type stays as
  // it was.
  if (int16_t k = KindFromName(node()->name); k != TYPE_NONE) type = k;
  mode = MODE_DEFAULT;
  sizeZ = node()->localScale().x;
  if (node()->ChildCount() > 0) childMesh = node()->GetChild(0);
  body = GetComponent<Rigidbody>();
  if (type == TYPE_SURVIVOR && childMesh) game_view::StartSurvivorFace(*childMesh);
}

void Block::Update() {
  float dt = Time::deltaTime;
  // Once removal has begun, this branch skips everything else and sets MODE_DEMO on every frame
  // until the node is destroyed.
  if (destroyCount >= 0.0f) {
    destroyCount += dt;
    if (destroyCount >= TIME_TO_DESTROY) ember::Destroy(node());
    Game::mode = Game::MODE_DEMO;
    return;
  }
  UpdateWobble();
  // A burning block is neither announced nor picked, because this branch returns first.
  if (fireCount >= 0.0f) {
    fireCount += dt;
    if (!WasSpread && fireCount >= SPREAD_TIME) FireSpred();
    if (fireCount >= CollapseTime) Crash();
    return;
  }
  if (!WasGreetinged && node()->position().y <= VIEW_TOP) Announce();
  UpdatePicking();
}

// With a child mesh the offset scales the child around 1; without one it is added to the node's x
// scale, whose starting value Start stored in sizeZ.
void Block::SetWobbleScale(float offset) {
  if (Node* mesh = childMesh.Get()) {
    float f = 1.0f + offset;
    mesh->SetLocalScale({f, f, node()->localScale().z});
  } else {
    glm::vec3 s = node()->localScale();
    node()->SetLocalScale({sizeZ + offset, s.y, s.z});
  }
}

void Block::UpdateWobble() {
  if (countVib < 0.0f) return;
  float t = countVib;
  // The swing fades as countVib falls from 1 to 0: its limit is 0.1 at the start and 0.05 at one
  // half.
  SetWobbleScale(t * std::sin(30.0f * t) * 0.1f);
  countVib -= Time::deltaTime;
  if (countVib < 0.0f) {
    countVib = -1.0f;
    SetWobbleScale(0.0f);
  }
}

void Block::Announce() {
  if (type == TYPE_SURVIVOR) {
    Sound::Play(SE::HELP, Random::Range(0.75f, 1.25f));
  } else if (type == TYPE_ITEM_D2 || type == TYPE_ITEM_D1) {
    Spawn(Game::PtItemAppear, node()->position(), glm::quat(1, 0, 0, 0), node());
    Sound::Play(type == TYPE_ITEM_D2 ? SE::ITEM_APPEAR_2 : SE::ITEM_APPEAR_1);
  }
  WasGreetinged = true;
}

void Block::UpdatePicking() {
  if (game_view::IsDialogOpen() || Game::scene != Game::PLAY || Game::touchLock > 0.0f) return;
  if (common::MyTouch::IsPointerOverUiAll()) return;
  if (common::MyTouch::selectedNode.Get() != node()) return;
  // A block that is already marked gets no new cursor or sound, only another wobble.
  bool marked = Game::befCursor.Get() == node();
  if (Game::mode == Game::MODE_INPUT && !marked) {
    glm::vec3 p = node()->position();
    Spawn(Game::PfCursor, {p.x, p.y, -0.5f}, glm::quat(1, 0, 0, 0));
    Game::befCursor = node();
    Sound::Play(Sound::SE::CURSOR);
  } else if (Game::mode == Game::MODE_DEMO && !marked) {
    Sound::Play(Sound::SE::BEEP);
    Game::befCursor = node();
  }
  countVib = 1.0f;
  // Uses up the selection; otherwise the wobble would restart on every frame.
  common::MyTouch::selectedNode.Reset();
}

void Block::Tap() {
  if (GameTrace::IsOpen()) GameTrace::Tap(GetPosition(), type);
  switch (type) {
    case TYPE_SOIL:
      TapSoil();
      break;
    case TYPE_BOMB:
      TapBomb();
      break;
    case TYPE_WALL:
      TapWall();
      break;
    case TYPE_SURVIVOR:
      TapSurvivor();
      break;
    case TYPE_ITEM_D2:
      // TapItem adds 3 to its argument, so -1 sets fire power 2 and the -2 below sets 1.
      TapItem(-1);
      break;
    case TYPE_ITEM_D1:
      TapItem(-2);
      break;
    default:
      break;  // corpses and dummies do nothing
  }
}

void Block::TapSoil() {
  Game::WasPowerChangeUsed = true;
  Fire(Game::firePower - 1);
  Sound::Play(SE::BURN);
  glm::vec3 p = node()->position();
  Spawn(Game::PtTapSoil, {p.x, p.y, p.z - 0.5f}, kFaceViewer);
  Game::ComboStart();
}

void Block::TapBomb() {
  Crash();  // blasts at once, without burning
  Game::ComboStart();
  IsActive = true;
}

void Block::TapWall() {
  Sound::Play(SE::BEEP_WALL);
}
void Block::TapSurvivor() {
  Sound::Play(SE::BEEP_HOST);
}

void Block::TapItem(int adj) {
  Crash();
  Game::SetFirePower(adj + 3);
  Game::WasPowerChangeUsed = false;
  Sound::Play(type == TYPE_ITEM_D2 ? SE::ITEM_DOWN_2 : SE::ITEM_DOWN_1);
  glm::vec3 p = node()->position();
  if (type >= 0 && type < TYPE_MAX)
    Spawn(Game::PtTapEffect[type], {p.x, p.y, p.z - 1.0f}, glm::quat(1, 0, 0, 0));
  Game::ComboStart();
}

void Block::Fire(int power) {
  // The first ignition decides the power.
  if (mode == MODE_DESTROY || fireCount >= 0.0f) return;
  if (Node* f = Spawn(Game::PtIgniteFire, node()->position(), kFaceViewer))
    objFire = f->GetComponentInChildren<ParticleSystem>(true);
  fireCount = 0.0f;
  spreadPower = power;
  IsActive = true;
  // Makes a chain collapse together. A block lit with power 2 falls after COLLAPSE_TIME; its
  // neighbour is lit SPREAD_TIME later with power 1 and waits SPREAD_TIME less, and the next one,
  // with power 0, two SPREAD_TIME less. Apart from frame steps, all three end at the same moment.
  CollapseTime = COLLAPSE_TIME - SPREAD_TIME * (2 - power);
}

void Block::FireSpred() {
  if (spreadPower <= 0) return;
  static const glm::vec3 kDirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  glm::vec3 origin = node()->position();
  for (const glm::vec3& d : kDirs) {
    RaycastHit hit;
    // The ray is one unit long, the width of a column, so fire reaches only adjacent blocks.
    if (Physics::Raycast(origin, d, 1.0f, hit)) FireCommand(hit);
  }
  WasSpread = true;
}

void Block::FireCommand(const RaycastHit& hit) {
  if (!hit.node || NamedAny(hit.node, {"Wall", "Dummy", "Floor"})) return;
  // Each step passes on one less power, and a block with power 0 burns without spreading.
  if (auto* b = hit.node->GetComponent<Block>()) b->Fire(spreadPower - 1);
}

void Block::Crash() {
  // Set before any effect below, this mode stops a second Crash, so two bombs in one row can't set
  // each other off endlessly.
  if (mode == MODE_DESTROY) return;
  mode = MODE_DESTROY;
  if (ParticleSystem* fire = objFire.Get()) {
    fire->looping = false;
    fire->emissionEnabled = false;
  }
  if (type == TYPE_SOIL) {
    Sound::Play(SE::COLLAPSE);
  } else if (type == TYPE_SURVIVOR && !IsEscape) {
    Sound::Play(SE::DEATH_CRY);
    Game::ToGameOver();
  } else if (type == TYPE_BOMB) {
    BombBlast();
    if (Node* shine = node()->FindChild("BombShine")) ember::Destroy(shine);
  }
  // Corpses and survivors that haven't escaped leave a corpse; everything else, including an
  // escaped survivor, is cleared from the stage.
  bool removed =
      (type != TYPE_CORPSE && type != TYPE_SURVIVOR) || (type == TYPE_SURVIVOR && IsEscape);
  if (!removed) {
    Change(TYPE_CORPSE);
    return;
  }
  Vector2I cell = GetPosition();
  Game::stage.Set(cell.x, cell.y, TYPE_NONE);
  // Turns the column back into the x of its centre: column 3 gives -1.5, and GetPosition maps -1.5
  // to 3 again.
  Game::Generate(static_cast<float>(cell.x) - 4.5f);
  Spawn(particleCrash, node()->position(), glm::quat(1, 0, 0, 0));
  if (Node* mesh = node()->FindChild("Mesh"))
    if (auto* r = mesh->GetComponent<MeshRenderer>()) r->SetEnabled(false);
  // The invisible block keeps its collider for a second; the blocks above fall then.
  destroyCount = 0.0f;
}

// Goes from one hit block to the next until a wall, the floor or a ray without a hit ends it. The
// guard limits the walk to 64 steps.
void Block::BlastTowards(const glm::vec3& direction) {
  glm::vec3 origin = node()->position();
  for (int guard = 0; guard < 64; ++guard) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, 10.0f, hit) || !hit.node) return;
    if (BlastCommand(hit)) return;
    origin = hit.node->position();
  }
}

void Block::BombBlast() {
  Sound::Play(SE::BOMB);
  BlastTowards({-1, 0, 0});
  BlastTowards({1, 0, 0});
}

// Returns true when the blast must stop. Unlike fire, it isn't stopped by a "Dummy".
bool Block::BlastCommand(const RaycastHit& hit) {
  if (!hit.node || NamedAny(hit.node, {"Wall", "Floor"})) return true;
  if (auto* b = hit.node->GetComponent<Block>()) b->Crash();
  return false;
}

void Block::Change(int16_t chgType) {
  const Game::TemplatePtr& tpl = chgType == TYPE_CORPSE ? Game::PfCorpse : nullptr;
  if (Node* n = Spawn(tpl, node()->position(), glm::quat(1, 0, 0, 0))) {
    // The name is set along with the type because Start derives the type from the name.
    n->name = blockName[TYPE_CORPSE];
    if (auto* b = n->GetComponent<Block>()) b->type = TYPE_CORPSE;
  }
  mode = MODE_DESTROY;
  ember::Destroy(node());
}

void Block::OnCollisionEnter(const Collision& collision) {
  if (!collision.contacts.empty() && collision.contacts[0].point.y <= VIEW_TOP)
    Sound::Play(SE::STACK, Random::Range(0.75f, 1.25f));
  if (type == TYPE_SURVIVOR && collision.node && collision.node->name == "Floor") Escape();
}

void Block::Escape() {
  if (IsEscape || Game::scene == Game::GAMEOVER) return;
  // Must be set before Crash, which would otherwise treat the survivor as dead, end the game and
  // leave a corpse.
  IsEscape = true;
  Game::EscapeDisp(1);
  Game::ComboAdd(node()->position());
  Crash();
  Sound::Play(SE::ESCAPE, Random::Range(0.8f, 1.2f));
  Spawn(Game::PfEscaper, {node()->position().x, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
}

Vector2I Block::GetPosition() const {
  glm::vec3 p = node()->position();
  // Columns are one unit wide, with x = -4.5 in column 0 and x = 4.5 in column 9.
  int column = static_cast<int>(p.x + 5.0f);  // truncated toward zero
  // The row is counted, not measured, so blocks sitting a little askew still count right.
  int row = 0;
  glm::vec3 origin = p;
  // Each ray starts at the node hit before, so the row is the number of nodes between this block
  // and the floor, at most 10. A block lying on the floor is in row 0.
  while (row < 10) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, {0, -1, 0}, 10.0f, hit) || !hit.node) break;
    if (hit.node->name == "Floor") break;
    ++row;
    origin = hit.node->position();
  }
  return {column, row};
}

void RegisterBlock() {
  ComponentRegistry::Register<Block>([](Component& c, const nlohmann::json& j, ReadContext& ctx) {
    auto& b = static_cast<Block&>(c);
    int type = b.type;
    // Read through an int because the member is an int16_t; an absent "kind" keeps the current
    // type.
    if (fields::Get(j, "kind", type, ctx)) b.type = static_cast<int16_t>(type);
    fields::GetResource(j, "particleCrash", b.particleCrash, ctx);
  });
}

}  // namespace game
