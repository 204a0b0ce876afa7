#pragma once

// Include from field readers (.cpp) only: it pulls in the full JSON library.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/component_registry.h"

namespace common {

// Reads an enumeration field written as a number or by one of its names
// ("FADE_ZOOM"); anything else is a template error. An absent key leaves out alone.
template <typename E, size_t N>
void ReadNamedEnum(const nlohmann::json& j, const char* key,
                   const std::pair<const char*, E> (&names)[N], E& out, ember::ReadContext& ctx) {
  if (!j.is_object() || !j.contains(key)) return;
  const auto& v = j[key];
  if (v.is_number_integer()) {
    out = static_cast<E>(v.get<int>());
    return;
  }
  if (v.is_string())
    for (const auto& [name, value] : names)
      if (v.get<std::string>() == name) {
        out = value;
        return;
      }
  ctx.Error(key, "expected a number or a name");
}

}  // namespace common
