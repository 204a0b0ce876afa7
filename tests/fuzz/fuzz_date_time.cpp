// Fuzz target: stored date-times. A text that parses formats back to itself.
#include "common/routine/my_sys.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzDateTime(const uint8_t* data, size_t size) {
  std::string text = ember::fuzz::Text(data, size);
  auto t = common::MySys::ParseTime(text);
  if (!t) return 0;
  if (common::MySys::FormatTime(*t) != text) ember::fuzz::Fail("a parsed time formats otherwise");
  return 0;
}

EMBERFALL_FUZZ_TARGET(date_time, FuzzDateTime)
