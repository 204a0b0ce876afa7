/*
 * Shows a body's sleep state through the colours of a material. Awake records the original colours
 * once, and Update derives each new colour from those records, so repeated changes never darken
 * the material step by step.
 */
#include "common/debug/sleep_view.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

using namespace ember;

namespace common {

namespace {
constexpr const char* COLOR = "_Color";
constexpr const char* TINT = "_TintColor";
}  // namespace

void SleepView::Awake() {
  rigidbody_ = GetComponent<Rigidbody>();
  Node* t = target ? target.Get() : node();
  MeshRenderer* r = t->GetComponent<MeshRenderer>();
  renderer_ = r;
  // Without a renderer this stays null, and Update then does nothing.
  material_ = r ? r->material() : nullptr;
  if (!material_) return;
  if (material_->HasProperty(COLOR)) defaultColor = material_->GetColor(COLOR);
  if (material_->HasProperty(TINT)) defaultTintColor = material_->GetColor(TINT);
}

void SleepView::Update() {
  Rigidbody* rb = rigidbody_.Get();
  if (!rb || !renderer_ || !material_) return;
  const bool sleeping = rb->IsSleeping();
  // The material is written only when the state changes.
  if (sleeping == befSleep) return;
  befSleep = sleeping;
  // An awake colour of (0.8, 0.6, 0.4, 1) becomes (0.4, 0.3, 0.2, 0.5); the tint keeps its rgb and
  // halves only its alpha.
  const glm::vec4 col = sleeping ? defaultColor
                                 : glm::vec4(glm::vec3(defaultColor) * 0.5f, 0.5f);
  const glm::vec4 tint = sleeping ? defaultTintColor
                                  : glm::vec4(glm::vec3(defaultTintColor), defaultTintColor.a * 0.5f);
  if (material_->HasProperty(COLOR)) material_->SetColor(COLOR, col);
  if (material_->HasProperty(TINT)) material_->SetColor(TINT, tint);
}

}  // namespace common
