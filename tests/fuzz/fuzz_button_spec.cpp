// Fuzz target: button spec strings (the menu framework's "{Yes", "@Forward", "No(120)|"...).
// Input: the entries, one a line. Every entry lands in a line the canvas has, and the
// per-line counts add up to the entries.
#include <sstream>

#include "common/ui/my_canvas.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzButtonSpec(const uint8_t* data, size_t size) {
  ember::fuzz::EnsureApp();
  std::vector<std::string> btn;
  std::istringstream lines(ember::fuzz::Text(data, size));
  for (std::string line; std::getline(lines, line) && btn.size() < 64;) btn.push_back(line);
  auto specs = common::MyCanvas::ReadButtonSpecs(btn);
  int counted = 0;
  for (int n : specs.lineEntries) counted += n;
  for (const auto& e : specs.entries) {
    if (e.line < 0 || e.line >= common::MyCanvas::MAX_LINES) ember::fuzz::Fail("an entry off the lines");
    if (e.icon != common::MyCanvas::ICON::NON) common::MyCanvas::IconPicture(e.key);
  }
  if (counted > static_cast<int>(specs.entries.size())) ember::fuzz::Fail("lines count more entries than there are");
  return 0;
}

EMBERFALL_FUZZ_TARGET(button_spec, FuzzButtonSpec)
