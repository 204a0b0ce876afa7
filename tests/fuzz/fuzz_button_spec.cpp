// Fuzz target: button spec strings (the menu framework's "{Yes", "@Forward", "No(120)|"...).
// Input: the entries, one a line. The per-line counts are those of the entries on the
// canvas's lines (entries past the last line are logged and not shown).
#include <sstream>

#include "common/ui/my_canvas.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzButtonSpec(const uint8_t* data, size_t size) {
  ember::fuzz::EnsureApp();
  std::vector<std::string> btn;
  std::istringstream lines(ember::fuzz::Text(data, size));
  for (std::string line; std::getline(lines, line) && btn.size() < 64;) btn.push_back(line);
  auto specs = common::MyCanvas::ReadButtonSpecs(btn);
  int counted = 0, shown = 0;
  for (int n : specs.lineEntries) counted += n;
  for (const auto& e : specs.entries) {
    if (e.line < 0) ember::fuzz::Fail("an entry before the first line");
    shown += e.line < common::MyCanvas::MAX_LINES;
    if (e.icon != common::MyCanvas::ICON::NON) common::MyCanvas::IconPicture(e.key);
  }
  if (counted != shown) ember::fuzz::Fail("the per-line counts miss entries");
  return 0;
}

EMBERFALL_FUZZ_TARGET(button_spec, FuzzButtonSpec)
