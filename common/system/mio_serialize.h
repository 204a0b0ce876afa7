#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"

namespace common {

// MIO::Serialize: values in the settings store as Base64 text of their CBOR encoding.
// Any type nlohmann-json converts (to_json / from_json) can be stored.
class MioSerialize {
 public:
  // Stored under prefKey; on disk with the next settings-store save.
  template <typename T>
  static void Save(const std::string& prefKey, const T& serializableObject) {
    SaveJson(prefKey, nlohmann::json(serializableObject));
  }
  // T{} when the key is missing or its text does not decode to a T (logged).
  template <typename T>
  static T Load(const std::string& prefKey) {
    std::optional<nlohmann::json> j = LoadJson(prefKey);
    if (!j) return T{};
    try {
      return j->get<T>();
    } catch (const nlohmann::json::exception& e) {
      ember::Debug::LogError("MIO.Serialize: '{}' does not hold this type: {}", prefKey, e.what());
      return T{};
    }
  }

  static void SaveJson(const std::string& prefKey, const nlohmann::json& value);
  // None when the key is missing or the text is broken (logged).
  static std::optional<nlohmann::json> LoadJson(const std::string& prefKey);
  // The encoding itself: CBOR, then Base64.
  static std::string Encode(const nlohmann::json& value);
  static std::optional<nlohmann::json> Decode(const std::string& text);
  // CBOR bytes to a value; none for broken input or nesting deeper than MAX_DEPTH (a few
  // bytes of nested arrays would otherwise run the parser out of stack).
  static constexpr int MAX_DEPTH = 256;
  static std::optional<nlohmann::json> FromCbor(const std::vector<uint8_t>& bytes);
};

}  // namespace common
