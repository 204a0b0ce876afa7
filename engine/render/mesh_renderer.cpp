/*
 * Picks the material a mesh renderer draws with, copies a shared one when material() is first
 * called, and enters the renderer in RenderRegistry while it is enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/material.h"
#include "engine/render/render_registry.h"

using namespace ember;

namespace {
const std::shared_ptr<Material>& DefaultMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->name = "Default";
    return m;
  }();
  return material;
}
}  // namespace

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return material_ ? material_ : DefaultMaterial();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Clearing the flag makes the next material() call clone the newly set material.
  ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
  if (!ownsMaterial_) {
    // Cloning goes through sharedMaterial(), so a renderer without a material copies the default.
    material_ = sharedMaterial()->Clone();
    ownsMaterial_ = true;
  }
  return material_.get();
}

const Material& MeshRenderer::DrawnMaterial() const {
  return *sharedMaterial();
}

void MeshRenderer::OnEnable() {
  RenderRegistry<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
  RenderRegistry<MeshRenderer>::Remove(this);
}
