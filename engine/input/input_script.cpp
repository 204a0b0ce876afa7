/*
 * Replays a JSON list of input events through Input::Post, one script frame per PollInput call.
 * Parse checks each entry, expands a tap or key into a press and a release one frame apart, and
 * returns the events sorted by frame. The constructor loads the file and only records a read
 * failure, which Init later turns into a quit. PollInput relies on the sorting, as it walks the
 * list once with a cursor.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/platform/application.h"

namespace ember {

namespace {
// Far beyond any run (six months of frames) and far from overflowing frame + 1.
constexpr long MAX_FRAME = 1000000000;
// Also limits mouse buttons. Numbers 5 to 15 pass here, but Input then uses only the position of
// such a press or release.
constexpr long MAX_FINGER = 15;
constexpr float MAX_COORDINATE = 1e6f;

// An integer field within [lo, hi]; an absent field keeps out unless it is required.
bool ReadInteger(const nlohmann::json& e, const char* key, long lo, long hi, long& out,
                 bool required) {
  auto it = e.find(key);
  if (it == e.end()) return !required;
  // Tested first because a value above the int64_t range would come out wrong through the signed
  // branch. The cast of hi needs hi to be non-negative.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return false;
    out = static_cast<long>(v);
  } else if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<long>(v);
  } else {
    return false;
  }
  // The unsigned branch has not compared with lo yet.
  return out >= lo;
}

// A number field; an absent one keeps out (0).
bool ReadNumber(const nlohmann::json& e, const char* key, float& out) {
  auto it = e.find(key);
  if (it == e.end()) return true;
  if (!it->is_number()) return false;
  double v = it->get<double>();
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(v >= -MAX_COORDINATE && v <= MAX_COORDINATE)) return false;
  out = static_cast<float>(v);
  return true;
}
}  // namespace

InputScript::InputScript(const std::string& file) {
  std::string text, why;
  if (!ReadFile(file, text, file_limit::SCRIPT, &why)) {
    Debug::LogError("--input '{}': cannot read it: {}", file, why);
    failed_ = true;
    return;
  }
  events_ = Parse(text, file);
}

std::vector<std::pair<long, InputEvent>> InputScript::Parse(const std::string& text,
                                                            const std::string& source) {
  std::vector<std::pair<long, InputEvent>> out;
  nlohmann::json j = ParseJsonBounded(text);
  // Text that does not parse and JSON that is not a list both end in an empty event list.
  if (j.is_discarded() || !j.is_array()) {
    Debug::LogError("Input script {}: expected a JSON list of events", source);
    return out;
  }
  using T = InputEvent::Type;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    // Only logs; the caller must follow it with continue to skip the entry.
    auto bad = [&](const char* what) {
      Debug::LogError("Input script {}: entry {} {}; skipped", source, i, what);
    };
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
      bad("needs an integer \"frame\" and a \"type\"");
      continue;
    }
    long frame = 0;
    if (!ReadInteger(e, "frame", 0, MAX_FRAME, frame, true)) {
      bad("needs an integer \"frame\" from 0 to 1000000000");
      continue;
    }
    std::string type = e["type"].get<std::string>();
    InputEvent ev;
    if (!ReadNumber(e, "x", ev.position.x) || !ReadNumber(e, "y", ev.position.y)) {
      bad("has an \"x\" or \"y\" that is not a number within a million");
      continue;
    }
    long button = 0;
    // Both names fill ev.button, and "finger" wins when an entry has both.
    const char* fingerKey = e.contains("finger") ? "finger" : "button";
    if (!ReadInteger(e, fingerKey, 0, MAX_FINGER, button, false)) {
      bad("has a \"finger\" or \"button\" that is not an integer from 0 to 15");
      continue;
    }
    ev.button = static_cast<int>(button);
    if (e.contains("key")) {
      if (!e["key"].is_string()) {
        bad("has a \"key\" that is not a name");
        continue;
      }
      // An unknown name becomes None, which only the key types below reject.
      ev.key = Input::KeyFromName(e["key"].get<std::string>());
    }
    // Stores a copy of ev, so both halves of a tap share its position and button. A tap at frame
    // 10 adds MouseDown at 10 and MouseUp at 11.
    auto add = [&](long f, T t) {
      ev.type = t;
      out.emplace_back(f, ev);
    };
    if (type == "move") add(frame, T::MouseMove);
    else if (type == "down") add(frame, T::MouseDown);
    else if (type == "up") add(frame, T::MouseUp);
    else if (type == "tap") { add(frame, T::MouseDown); add(frame + 1, T::MouseUp); }
    else if (type == "touchdown") add(frame, T::TouchDown);
    else if (type == "touchmove") add(frame, T::TouchMove);
    else if (type == "touchup") add(frame, T::TouchUp);
    else if (type == "keydown" || type == "keyup" || type == "key") {
      if (ev.key == KeyCode::None) {
        Debug::LogError("Input script {}: entry {} names no known key", source, i);
        continue;
      }
      if (type == "keyup") add(frame, T::KeyUp);
      else add(frame, T::KeyDown);
      if (type == "key") add(frame + 1, T::KeyUp);
    } else {
      Debug::LogError("Input script {}: entry {} has unknown type '{}'", source, i, type);
    }
  }
  // Needed even for a file in order: a tap at 10 followed by a move at 10 is added as 10, 11, 10.
  // Being stable, the sort keeps events of one frame in file order, so here the press still
  // precedes the move.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void InputScript::Init(App&) {
  if (failed_) Application::Quit(1);
}

void InputScript::PollInput() {
  while (next_ < events_.size() && events_[next_].first <= frame_) Input::Post(events_[next_++].second);
  // Counts polls from 0, so events of frame 0 go out on the first call and those of frame 10 on
  // the eleventh.
  ++frame_;
}

}  // namespace ember
