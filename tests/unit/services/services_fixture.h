/*
 * Common ground for the service tests: a recorder for log lines, and an app whose MIO opens and
 * shares into lists. Each works as long as the object lives, so a test creates LogLines at the
 * point where its comparison should begin.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/system/mio.h"
#include "common/system/recording_share_sheet.h"
#include "common/system/recording_url_opener.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "tests/support/test_app.h"

namespace common::test {

// Every log line while it lives, quietly.
class LogLines {
 public:
  LogLines() {
    ember::Debug::SetStderrEnabled(false);
    // The sink holds this, so the object must stay where it was built. Use one at a time, since
    // the destructor of either would clear the sink for both.
    ember::Debug::SetCaptureSink([this](ember::LogLevel level, std::string_view m) {
      lines.emplace_back(m);
      if (level == ember::LogLevel::Error) errors.emplace_back(m);
    });
  }
  ~LogLines() {
    ember::Debug::SetCaptureSink(nullptr);
    ember::Debug::SetStderrEnabled(true);
  }
  bool Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool HasPrefix(const std::string& prefix) const {
    // Searching backwards from position 0 can match only at the start of the line.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> lines, errors;
};

// A fresh app with a node "System" carrying MIO, the browser and the share sheet
// replaced by recorders.
struct ServicesApp {
  explicit ServicesApp(const ember::test::TestApp::Config& config = {}) : app(config) {
    // Both recorders go in before MIO is added, so they are in place when it wakes. They write
    // into the members below, so this struct must not be moved.
    MIO::SetUrlOpener(std::make_unique<RecordingUrlOpener>(&opened));
    MIO::SetShareSheet(std::make_unique<RecordingShareSheet>(&shared));
    system = app.scene().CreateNode("System");
    system->AddComponent<MIO>();
  }
  ember::test::TestApp app;
  ember::Node* system = nullptr;
  std::vector<std::string> opened;
  std::vector<RecordingShareSheet::Entry> shared;
};

}  // namespace common::test
