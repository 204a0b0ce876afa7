#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace ember {

class Texture2D;

// How a material is drawn. Unlit/Lit/Transparent tint by "_Color"; the particle
// shaders tint by "_TintColor" and blend over (Particle) or add (ParticleAdditive).
enum class ShaderKind { Unlit, Lit, Transparent, Particle, ParticleAdditive };

// Texture, colour properties and texture transform of a surface. Loaded from
// "Material/<name>" JSON:
//   { "shader": "Lit", "texture": "Texture/...", "color": [r,g,b,a],
//     "colors": { "_TintColor": [r,g,b,a] }, "mainTextureOffset": [u,v],
//     "mainTextureScale": [u,v],
//     "textureWrap": "clamp"|"repeat", "textureFilter": "point"|"bilinear"|"trilinear" }
// Renderers share a loaded material; MeshRenderer::material() makes a private copy.
class Material : public Resource {
 public:
  Material() = default;
  explicit Material(ShaderKind shader) : shader(shader) {}

  ShaderKind shader = ShaderKind::Lit;
  std::string name;
  glm::vec4 color{1.0f};  // "_Color"
  std::shared_ptr<Texture2D> mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};

  // "_Color" and "_MainTex" for the non-particle shaders, "_TintColor" and "_MainTex"
  // for the particle ones, plus any colour set by name.
  bool HasProperty(const std::string& property) const;
  // White (and a logged warning, once per name) for a property the material lacks.
  glm::vec4 GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const glm::vec4& value);
  // The colour the shader multiplies the texture by.
  glm::vec4 TintColor() const;
  bool IsTransparent() const { return shader != ShaderKind::Unlit && shader != ShaderKind::Lit; }
  bool IsAdditive() const { return shader == ShaderKind::ParticleAdditive; }

  std::shared_ptr<Material> Clone() const;

  static bool ShaderFromName(const std::string& name, ShaderKind& out);
  static const char* ShaderName(ShaderKind shader);
  // Parses material JSON; logs and returns none on malformed text.
  static std::shared_ptr<Material> FromText(const std::string& text, const std::string& source);
  static std::vector<std::string> Extensions();
  static std::shared_ptr<Material> LoadFromFile(const std::string& file, const std::string& path);

 private:
  std::map<std::string, glm::vec4> colors_;
};

}  // namespace ember
