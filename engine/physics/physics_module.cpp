/*
 * Plugs physics into the app. RegisterPhysicsModule registers the reset of the settings, the
 * readers that fill BoxCollider and Rigidbody from JSON, and a module that owns the world and
 * steps it whenever the app calls Simulate. The readers first load the fields and then replace
 * out-of-range sizes, masses, drags and thresholds with usable ones, logging a warning rather than
 * rejecting the component.
 */
#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/statics.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ember {

namespace {

// The world lives as long as the App's modules, so colliders freed with the scene
// (which App clears before its modules) always find it.
class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(App& app) : app_(app) {}
  const char* Name() const override { return "Physics"; }
  // Passing the app's scene sends the contacts there instead of to Scene::Current().
  void Simulate(float deltaTime) override { world_.Simulate(deltaTime, &app_.scene()); }

 private:
  App& app_;
  // Its constructor makes it PhysicsWorld::Current(), so colliders can register once this module
  // exists.
  PhysicsWorld world_;
};

// [bx, by, bz] of booleans (0/1 accepted).
bool GetAxes(const nlohmann::json& obj, const char* key, bool out[3], ReadContext& ctx) {
  auto it = obj.find(key);
  // A missing key is no error: the caller's defaults stay as they are.
  if (it == obj.end()) return false;
  if (!it->is_array() || it->size() != 3) {
    ctx.Error(key, "expected [x, y, z] of booleans");
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const auto& v = (*it)[i];
    if (v.is_boolean()) {
      out[i] = v.get<bool>();
    } else if (v.is_number()) {
      out[i] = v.get<double>() != 0.0;
    } else {
      ctx.Error(key, "expected [x, y, z] of booleans");
      return false;
    }
  }
  return true;
}

void WarnValue(const ReadContext& ctx, const char* field, const std::string& what) {
  Debug::LogWarning("{}: {} on '{}', field {}: {}", ctx.file, ctx.component, ctx.nodePath, field,
                    what);
}

void ReadBoxCollider(Component& component, const nlohmann::json& j, ReadContext& ctx) {
  auto& box = static_cast<BoxCollider&>(component);
  fields::Get(j, "size", box.size, ctx);
  fields::Get(j, "center", box.center, ctx);
  fields::Get(j, "isTrigger", box.isTrigger, ctx);
  if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) {
    WarnValue(ctx, "size", "every side must be positive; using their magnitudes (at least 0.002)");
    // 0.002 is twice the smallest half extent that BoxCollider builds, so the stored size matches
    // the shape. A size of [-2, 0, 1] becomes [2, 0.002, 1].
    box.size = glm::max(glm::abs(box.size), glm::vec3(0.002f));
  }
}

void ReadRigidbody(Component& component, const nlohmann::json& j, ReadContext& ctx) {
  auto& body = static_cast<Rigidbody&>(component);
  fields::Get(j, "mass", body.mass, ctx);
  fields::Get(j, "useGravity", body.useGravity, ctx);
  fields::Get(j, "isKinematic", body.isKinematic, ctx);
  fields::Get(j, "drag", body.drag, ctx);
  fields::Get(j, "angularDrag", body.angularDrag, ctx);
  fields::Get(j, "sleepThreshold", body.sleepThreshold, ctx);
  // The flags start as false because GetAxes does not touch them when the key is absent, which
  // then means no frozen axis.
  bool position[3] = {false, false, false};
  bool rotation[3] = {false, false, false};
  GetAxes(j, "freezePosition", position, ctx);
  GetAxes(j, "freezeRotation", rotation, ctx);
  auto c = RigidbodyConstraints::None;
  if (position[0]) c = c | RigidbodyConstraints::FreezePositionX;
  if (position[1]) c = c | RigidbodyConstraints::FreezePositionY;
  if (position[2]) c = c | RigidbodyConstraints::FreezePositionZ;
  if (rotation[0]) c = c | RigidbodyConstraints::FreezeRotationX;
  if (rotation[1]) c = c | RigidbodyConstraints::FreezeRotationY;
  if (rotation[2]) c = c | RigidbodyConstraints::FreezeRotationZ;
  body.constraints = c;
  // Written as a negated test so that NaN is caught too; mass <= 0 would let it through.
  if (!(body.mass > 0.0f)) {
    WarnValue(ctx, "mass", "must be positive; using 1");
    body.mass = 1.0f;
  }
  if (body.drag < 0.0f || body.angularDrag < 0.0f) {
    WarnValue(ctx, "drag", "must not be negative; using 0");
    // The warning covers both fields, but max changes just the negative one: drag -1 with
    // angularDrag 0.05 becomes 0 and 0.05.
    body.drag = std::max(body.drag, 0.0f);
    body.angularDrag = std::max(body.angularDrag, 0.0f);
  }
  if (body.sleepThreshold < 0.0f) {
    WarnValue(ctx, "sleepThreshold", "must not be negative; using 0.2");
    body.sleepThreshold = 0.2f;
  }
}

}  // namespace

void RegisterPhysicsModule(App& app) {
  Statics::Register("Physics", [] { Physics::Reset(); });
  ComponentRegistry::Register<BoxCollider>(ReadBoxCollider);
  ComponentRegistry::Register<Rigidbody>(ReadRigidbody);
  // Creating the module also creates the physics world, so it exists from this call on.
  app.AddModule(std::make_unique<PhysicsModule>(app));
}

}  // namespace ember
