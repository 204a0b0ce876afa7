#include "common/system/mio_serialize.h"

#include "common/system/base64.h"
#include "engine/platform/prefs.h"

using namespace ember;

namespace common {

namespace {

using json = nlohmann::json;

// The library's tree builder, refusing to go deeper than MAX_DEPTH.
class BoundedSax : public nlohmann::json_sax<json> {
 public:
  explicit BoundedSax(json& out) : dom_(out, false) {}
  bool null() override { return dom_.null(); }
  bool boolean(bool v) override { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
  bool string(string_t& v) override { return dom_.string(v); }
  bool binary(binary_t& v) override { return dom_.binary(v); }
  bool start_object(std::size_t n) override { return Deeper() && dom_.start_object(n); }
  bool key(string_t& v) override { return dom_.key(v); }
  bool end_object() override {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) override { return Deeper() && dom_.start_array(n); }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Deeper() { return ++depth_ <= MioSerialize::MAX_DEPTH; }
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> MioSerialize::FromCbor(const std::vector<uint8_t>& bytes) {
  json out;
  BoundedSax sax(out);
  bool ok = false;
  try {
    ok = json::sax_parse(bytes, &sax, json::input_format_t::cbor, true);
  } catch (const json::exception&) {
    ok = false;
  }
  if (!ok) return std::nullopt;
  return out;
}

std::string MioSerialize::Encode(const nlohmann::json& value) {
  return Base64::Encode(nlohmann::json::to_cbor(value));
}

std::optional<nlohmann::json> MioSerialize::Decode(const std::string& text) {
  auto bytes = Base64::Decode(text);
  if (!bytes) return std::nullopt;
  return FromCbor(*bytes);
}

void MioSerialize::SaveJson(const std::string& prefKey, const nlohmann::json& value) {
  Prefs::SetString(prefKey, Encode(value));
}

std::optional<nlohmann::json> MioSerialize::LoadJson(const std::string& prefKey) {
  if (!Prefs::HasKey(prefKey)) return std::nullopt;
  auto j = Decode(Prefs::GetString(prefKey));
  if (!j) Debug::LogError("MIO.Serialize: '{}' holds no readable value; default used", prefKey);
  return j;
}

}  // namespace common
