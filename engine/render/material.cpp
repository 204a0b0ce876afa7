/*
 * Builds materials from JSON and answers colour lookups by property name. LoadFromFile reads the
 * text and hands it to FromText, which starts from a default material and overwrites only the
 * fields it can read. "_Color" lives in the member color and other names in colors_; the shader
 * kind decides which of the two TintColor reports.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/debug.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/core/fields.h"
#include "engine/render/texture2d.h"

using namespace ember;

namespace {
struct ShaderEntry {
  ShaderKind kind;
  const char* name;
};
// Both name lookups search this table. A ShaderKind without a row here cannot be loaded by name,
// and ShaderName reports it as "Lit".
constexpr ShaderEntry kShaders[] = {{ShaderKind::Unlit, "Unlit"},
                                    {ShaderKind::Lit, "Lit"},
                                    {ShaderKind::Transparent, "Transparent"},
                                    {ShaderKind::Particle, "Particle"},
                                    {ShaderKind::ParticleAdditive, "ParticleAdditive"}};

bool IsParticleShader(ShaderKind s) {
  return s == ShaderKind::Particle || s == ShaderKind::ParticleAdditive;
}
}  // namespace

// The match is exact, case included. On failure out is left untouched, which lets FromText keep
// the default Lit.
bool Material::ShaderFromName(const std::string& name, ShaderKind& out) {
  for (const auto& e : kShaders)
    if (name == e.name) {
      out = e.kind;
      return true;
    }
  return false;
}

const char* Material::ShaderName(ShaderKind shader) {
  for (const auto& e : kShaders)
    if (e.kind == shader) return e.name;
  return "Lit";
}

bool Material::HasProperty(const std::string& property) const {
  // True even while mainTexture is empty.
  if (property == "_MainTex") return true;
  if (property == "_Color") return !IsParticleShader(shader) || colors_.count(property);
  if (property == "_TintColor") return IsParticleShader(shader) || colors_.count(property);
  return colors_.count(property) > 0;
}

glm::vec4 Material::GetColor(const std::string& property) const {
  if (property == "_Color") return color;
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  // An unset "_TintColor" is normal for a particle shader, so it gives white without a warning,
  // the same value TintColor falls back to.
  if (property == "_TintColor" && IsParticleShader(shader)) return glm::vec4(1.0f);
  // Shared by all materials and keyed by name and property, so two materials of the same name warn
  // only once between them.
  static std::set<std::string> warned;
  if (warned.insert(name + "/" + property).second)
    Debug::LogWarning("Material '{}' has no colour property '{}'", name, property);
  return glm::vec4(1.0f);
}

void Material::SetColor(const std::string& property, const glm::vec4& value) {
  if (property == "_Color")
    color = value;
  else
    colors_[property] = value;
}

glm::vec4 Material::TintColor() const {
  // Particle shaders ignore color here, and the others ignore a stored "_TintColor".
  if (IsParticleShader(shader)) {
    auto it = colors_.find("_TintColor");
    return it != colors_.end() ? it->second : glm::vec4(1.0f);
  }
  return color;
}

std::shared_ptr<Material> Material::Clone() const {
  // The colours are copied by value but mainTexture is still the same object, so changing its wrap
  // or filter mode through the copy also affects the original.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

std::shared_ptr<Material> Material::FromText(const std::string& text, const std::string& source) {
  nlohmann::json j = ParseJsonBounded(text);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("Material {}: not a JSON object", source);
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = source;
  ReadContext ctx;
  ctx.file = source;
  ctx.component = "Material";
  std::string shaderName;
  if (fields::Get(j, "shader", shaderName, ctx) && !ShaderFromName(shaderName, m->shader))
    Debug::LogError("Material {}: unknown shader '{}'; using Lit", source, shaderName);
  std::string texturePath;
  if (fields::Get(j, "texture", texturePath, ctx) && !texturePath.empty()) {
    m->mainTexture = Resources::Load<Texture2D>(texturePath);
    if (!m->mainTexture)
      Debug::LogError("Material {}: texture '{}' not found", source, texturePath);
  }
  // Sampling settings belong to the picture; a material may set them for its texture.
  std::string wrap, filter;
  // These modes are written to the texture object itself, so every holder of it sees them. An
  // absent field leaves the texture's mode alone; an unrecognised word means clamp here and
  // bilinear below.
  if (fields::Get(j, "textureWrap", wrap, ctx) && m->mainTexture)
    m->mainTexture->wrapMode = wrap == "repeat" ? WrapMode::Repeat : WrapMode::Clamp;
  if (fields::Get(j, "textureFilter", filter, ctx) && m->mainTexture)
    m->mainTexture->filterMode = filter == "point"       ? FilterMode::Point
                                 : filter == "trilinear" ? FilterMode::Trilinear
                                                         : FilterMode::Bilinear;
  fields::GetColor(j, "color", m->color, ctx);
  fields::Get(j, "mainTextureOffset", m->mainTextureOffset, ctx);
  fields::Get(j, "mainTextureScale", m->mainTextureScale, ctx);
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) {
      ctx.Error("colors", "expected an object of named colours");
    } else {
      // Runs after "color" is read: SetColor sends a "_Color" key to the same member, so an entry
      // here wins over the top-level field.
      for (auto& [key, value] : j["colors"].items()) {
        glm::vec4 c;
        if (fields::ToColor(value, c))
          m->SetColor(key, c);
        else
          ctx.Error("colors." + key, "expected a colour");
      }
    }
  }
  // A bad field keeps its default; the rest of the material still loads.
  if (ctx.Failed()) Debug::LogError("Material {}: {}", source, ctx.ErrorMessage());
  return m;
}

std::vector<std::string> Material::Extensions() {
  return {".json", ".mat"};
}

std::shared_ptr<Material> Material::LoadFromFile(const std::string& file, const std::string& path) {
  std::string text, why;
  if (!ReadFile(file, text, file_limit::TEMPLATE, &why)) {
    Debug::LogError("Material {}: cannot read {}: {}", path, file, why);
    return nullptr;
  }
  // The resource path, not the file name, becomes the material's name and the source shown in
  // messages.
  return FromText(text, path);
}
