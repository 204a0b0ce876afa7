/*
 * Reads a JSON list of input events once, at construction, and replays it by frame count. Parse
 * turns the text into pairs of frame and event sorted by frame, and PollInput walks them with a
 * cursor that only moves forward, posting what is due to Input. A frame here is one PollInput
 * call, so the script's timing follows how often that is called. If the file cannot be read or is
 * not a JSON list, the event list stays empty and polling posts nothing.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace ember {

InputScript::InputScript(const std::string& file) {
  std::string text;
  if (!ReadFile(file, text)) {
    Debug::LogError("Input script {}: cannot read the file", file);
    return;
  }
  events_ = Parse(text, file);
}

std::vector<std::pair<long, InputEvent>> InputScript::Parse(const std::string& text,
                                                            const std::string& source) {
  std::vector<std::pair<long, InputEvent>> out;
  // With exceptions switched off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    Debug::LogError("Input script {}: expected a JSON list of events", source);
    return out;
  }
  using T = InputEvent::Type;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
        !e.contains("type") || !e["type"].is_string()) {
      Debug::LogError("Input script {}: entry {} needs an integer \"frame\" and a \"type\"",
                      source, i);
      continue;
    }
    long frame = e["frame"].get<long>();
    std::string type = e["type"].get<std::string>();
    InputEvent ev;
    ev.position = {e.value("x", 0.0f), e.value("y", 0.0f)};
    ev.button = e.value("finger", e.value("button", 0));
    if (e.contains("key") && e["key"].is_string())
      ev.key = Input::KeyFromName(e["key"].get<std::string>());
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
  // A tap or key adds its release at frame + 1, so even a script in order can give an unsorted
  // list: taps at 10 and 10 give 10, 11, 10, 11. PollInput stops at the first event not yet due,
  // so it needs the order. The stable sort keeps script order within a frame.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// The first call is frame 0. Testing with <= also posts events with a negative frame, on that
// first call.
void InputScript::PollInput() {
  while (next_ < events_.size() && events_[next_].first <= frame_) Input::Post(events_[next_++].second);
  ++frame_;
}

}  // namespace ember
