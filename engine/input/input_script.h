#pragma once

#include <string>
#include <vector>

#include "engine/app/engine_module.h"
#include "engine/input/input.h"

namespace ember {

// Headless input from a file: a JSON list of events by frame number,
//   [ {"frame": 10, "type": "tap", "x": 640, "y": 360},
//     {"frame": 30, "type": "key", "key": "Escape"} ]
// Types: move, down, up, tap (down, up one frame later), touchdown, touchmove,
// touchup (with "finger"), keydown, keyup, key (down, up one frame later).
// Positions are screen points, origin bottom left. Frames run from 0 to 10^9, fingers
// from 0 to 15; an entry with a field of the wrong kind or range is logged and skipped.
class InputScript : public EngineModule {
 public:
  explicit InputScript(const std::string& file);
  // Parses script text; errors name source and entry.
  static std::vector<std::pair<long, InputEvent>> Parse(const std::string& text,
                                                        const std::string& source);
  const char* Name() const override { return "InputScript"; }
  // A file that cannot be read ends the run at start with exit status 1.
  void Init(App&) override;
  void PollInput() override;

 private:
  std::vector<std::pair<long, InputEvent>> events_;  // sorted by frame
  size_t next_ = 0;
  long frame_ = 0;
  bool failed_ = false;
};

}  // namespace ember
