#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"

namespace ember {

class Material;
class Texture2D;

// Built-in meshes: a unit cube centred on the node, and a unit quad in the node's XY
// plane facing -z (towards a camera in front of it).
enum class MeshKind { Cube, Quad };

// Draws a built-in mesh with a material through every camera.
//   "MeshRenderer": { "mesh": "Cube", "material": "Material/Block",
//                     "texture": "Texture/..." (override), "color": [..] (override) }
class MeshRenderer : public Component {
  EMBER_COMPONENT(MeshRenderer)

 public:
  MeshKind mesh = MeshKind::Cube;
  bool castShadows = true;     // kept for scene data; there are no shadows
  bool receiveShadows = true;  // likewise

  // The material as loaded (shared with other renderers). Never none: a renderer
  // without one draws with a default white Lit material.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy, made on the first call; changes touch only this renderer.
  Material* material();
  bool HasInstanceMaterial() const { return ownsMaterial_; }

  // The material drawn this frame (the instance when there is one).
  const Material& DrawnMaterial() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace ember
