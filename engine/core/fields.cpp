/*
 * Converts JSON values into C++ values for component readers. The To functions report a bad shape
 * by returning false, and the Get functions add the key lookup and record an error in the
 * ReadContext. A missing or null key is not an error, so a reader can preset its defaults and
 * ignore the result. Node references cannot be resolved while the tree is still being built, so
 * GetNodeRef queues that work.
 */
#include "engine/core/fields.h"

#include <cstdio>

#include "engine/core/node.h"

namespace ember::fields {

namespace {
// Writes as many floats as the array holds and leaves the rest of out alone, which lets ToColor
// preset alpha. A failure can leave out partly written, so callers pass a scratch array.
bool ToFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ToVec2(const nlohmann::json& j, glm::vec2& out) {
  float v[2];
  if (!ToFloats(j, v, 2, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ToVec3(const nlohmann::json& j, glm::vec3& out) {
  float v[3];
  // A single number fills all three axes, so 2 reads as (2, 2, 2), handy for a uniform scale.
  if (j.is_number()) {
    out = glm::vec3(j.get<float>());
    return true;
  }
  if (!ToFloats(j, v, 3, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ToVec4(const nlohmann::json& j, glm::vec4& out) {
  float v[4];
  if (!ToFloats(j, v, 4, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ToColor(const nlohmann::json& j, glm::vec4& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The loop below reads digits in pairs without a bounds check of its own, so it relies on
    // exactly 6 or 8 digits after the '#'.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    float c[4] = {1, 1, 1, 1};
    // For "#ff8000", i takes 0, 2 and 4 and reads ff, 80 and 00, giving 1, 128/255 (about 0.502)
    // and 0. c[3] is not reached and keeps its preset 1, so the colour is opaque.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!ToFloats(j, v, 3, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Generates one Get overload. CHECK and CONVERT are pasted in as text and refer to j and out by
// those names. CONVERT runs after CHECK has passed, so a value of the wrong kind leaves out
// unchanged.
#define EMBER_FIELD_GET(TYPE, CHECK, CONVERT, WHAT)                                          \
  bool Get(const nlohmann::json& obj, const char* key, TYPE& out, ReadContext& ctx) {        \
    if (!obj.is_object()) return false;                                                      \
    auto it = obj.find(key);                                                                 \
    if (it == obj.end() || it->is_null()) return false;                                      \
    const nlohmann::json& j = *it;                                                           \
    if (!(CHECK)) {                                                                          \
      ctx.Error(key, "expected " WHAT);                                                      \
      return false;                                                                          \
    }                                                                                        \
    CONVERT;                                                                                 \
    return true;                                                                             \
  }

// The bool overload also takes integers, with 0 as false and any other as true. The int overload
// accepts fractions and cuts them toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
EMBER_FIELD_GET(bool, j.is_boolean() || j.is_number_integer(),
                out = j.is_boolean() ? j.get<bool>() : j.get<int>() != 0, "true or false")
EMBER_FIELD_GET(int, j.is_number(), out = j.is_number_integer() ? j.get<int>()
                                                                : static_cast<int>(j.get<double>()),
                "a number")
EMBER_FIELD_GET(float, j.is_number(), out = j.get<float>(), "a number")
EMBER_FIELD_GET(std::string, j.is_string(), out = j.get<std::string>(), "a string")
#undef EMBER_FIELD_GET

bool Get(const nlohmann::json& obj, const char* key, glm::vec2& out, ReadContext& ctx) {
  if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return false;
  if (!ToVec2(obj[key], out)) {
    ctx.Error(key, "expected [x, y]");
    return false;
  }
  return true;
}

bool Get(const nlohmann::json& obj, const char* key, glm::vec3& out, ReadContext& ctx) {
  if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return false;
  if (!ToVec3(obj[key], out)) {
    ctx.Error(key, "expected [x, y, z]");
    return false;
  }
  return true;
}

bool GetColor(const nlohmann::json& obj, const char* key, glm::vec4& out, ReadContext& ctx) {
  if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return false;
  if (!ToColor(obj[key], out)) {
    ctx.Error(key, "expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\"");
    return false;
  }
  return true;
}

template <typename T, typename Check>
static bool GetList(const nlohmann::json& obj, const char* key, std::vector<T>& out,
                    ReadContext& ctx, Check check, const char* what) {
  if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return false;
  const auto& j = obj[key];
  if (!j.is_array()) {
    ctx.Error(key, std::string("expected a list of ") + what);
    return false;
  }
  // Collected apart and moved into out after the last element passes, so a list such as [1, 2,
  // "x"] read as numbers records an error and leaves out as it was, not half filled.
  std::vector<T> values;
  for (const auto& e : j) {
    if (!check(e)) {
      ctx.Error(key, std::string("expected a list of ") + what);
      return false;
    }
    values.push_back(e.template get<T>());
  }
  out = std::move(values);
  return true;
}

bool Get(const nlohmann::json& obj, const char* key, std::vector<std::string>& out,
         ReadContext& ctx) {
  return GetList(obj, key, out, ctx, [](const nlohmann::json& e) { return e.is_string(); },
                 "strings");
}
// Fractions pass the check and are cut by the conversion, so [1, 2.7] reads as 1 and 2.
bool Get(const nlohmann::json& obj, const char* key, std::vector<int>& out, ReadContext& ctx) {
  return GetList(obj, key, out, ctx, [](const nlohmann::json& e) { return e.is_number(); },
                 "numbers");
}
bool Get(const nlohmann::json& obj, const char* key, std::vector<float>& out, ReadContext& ctx) {
  return GetList(obj, key, out, ctx, [](const nlohmann::json& e) { return e.is_number(); },
                 "numbers");
}

void GetNodeRef(const nlohmann::json& obj, const char* key, Handle<Node>& out, ReadContext& ctx) {
  std::string path;
  if (!Get(obj, key, path, ctx)) return;
  // The fixup keeps the address of out, so the object holding that handle must neither move nor be
  // freed before RunDeferred. The path and key are copied because the fixup outlives this call.
  Handle<Node>* target = &out;
  std::string field = key;
  ctx.Defer([target, path, field](Node& root, ReadContext& c) {
    Node* n = (path.empty() || path == ".") ? &root : root.FindChild(path);
    if (!n) {
      c.Error(field, "no node '" + path + "' in this template");
      return;
    }
    target->Reset(n);
  });
}

bool GetEnumValue(const nlohmann::json& obj, const char* key, const char* const* names,
                  const int* values, size_t count, int& out, ReadContext& ctx) {
  if (!obj.is_object()) return false;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  // Names must match exactly, including case. A number is compared with values[i], not with the
  // position i: with values 0 and 10, the number 10 is accepted and 1 is an error.
  for (size_t i = 0; i < count; ++i) {
    if ((it->is_string() && it->get<std::string>() == names[i]) ||
        (it->is_number_integer() && it->get<int>() == values[i])) {
      out = values[i];
      return true;
    }
  }
  std::string known;
  for (size_t i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
  ctx.Error(key, "unknown value " + it->dump() + " (expected one of " + known + ")");
  return false;
}

}  // namespace ember::fields
