#pragma once

// Helpers for component field readers: typed reads with errors that name the field.
// Include from .cpp files only (it pulls in the full JSON library).

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace ember {

class Node;

namespace fields {

bool ToVec2(const nlohmann::json& j, glm::vec2& out);
bool ToVec3(const nlohmann::json& j, glm::vec3& out);
bool ToVec4(const nlohmann::json& j, glm::vec4& out);
// [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ToColor(const nlohmann::json& j, glm::vec4& out);

// Each Get leaves out untouched and returns false when the key is absent; a value of
// the wrong kind records an error in ctx.
bool Get(const nlohmann::json& obj, const char* key, bool& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, int& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, float& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, std::string& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, glm::vec2& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, glm::vec3& out, ReadContext& ctx);
bool GetColor(const nlohmann::json& obj, const char* key, glm::vec4& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, std::vector<std::string>& out,
         ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, std::vector<int>& out, ReadContext& ctx);
bool Get(const nlohmann::json& obj, const char* key, std::vector<float>& out, ReadContext& ctx);

// A reference to another node of the same template, by path from the template's root
// ("" or "." is the root itself). Resolved after the tree is built.
void GetNodeRef(const nlohmann::json& obj, const char* key, Handle<Node>& out, ReadContext& ctx);

// A resource by its path ("Material/Fire"). Absent: out is untouched and the result false;
// "" clears it. A path that does not load is a content error: logged with the component
// and node, out cleared, and the template still builds.
template <typename T>
bool GetResource(const nlohmann::json& obj, const char* key, std::shared_ptr<T>& out,
                 ReadContext& ctx) {
  std::string path;
  if (!Get(obj, key, path, ctx)) return false;
  out = path.empty() ? nullptr : Resources::Load<T>(path);
  if (!out && !path.empty())
    Debug::LogError("{} '{}' on node '{}' not found: '{}'", ctx.component, key, ctx.nodePath, path);
  return out != nullptr;
}

// An enumeration written by one of its names or by its number; anything else is an error
// that lists the names. Absent: out is untouched and the result false.
bool GetEnumValue(const nlohmann::json& obj, const char* key, const char* const* names,
                  const int* values, size_t count, int& out, ReadContext& ctx);

// names[i] is the name of value i.
template <typename E, size_t N>
bool GetEnum(const nlohmann::json& obj, const char* key, const std::array<const char*, N>& names,
             E& out, ReadContext& ctx) {
  std::array<int, N> values;
  for (size_t i = 0; i < N; ++i) values[i] = static_cast<int>(i);
  int v = 0;
  if (!GetEnumValue(obj, key, names.data(), values.data(), N, v, ctx)) return false;
  out = static_cast<E>(v);
  return true;
}

// Names paired with their values.
template <typename E, size_t N>
bool GetEnum(const nlohmann::json& obj, const char* key,
             const std::pair<const char*, E> (&names)[N], E& out, ReadContext& ctx) {
  std::array<const char*, N> n;
  std::array<int, N> values;
  for (size_t i = 0; i < N; ++i) {
    n[i] = names[i].first;
    values[i] = static_cast<int>(names[i].second);
  }
  int v = 0;
  if (!GetEnumValue(obj, key, n.data(), values.data(), N, v, ctx)) return false;
  out = static_cast<E>(v);
  return true;
}

}  // namespace fields
}  // namespace ember
