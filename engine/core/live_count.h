#pragma once

#include <atomic>

namespace ember {

// Counts the live instances of whatever holds one as a member: the soak test's way to
// see that nothing leaks across games.
template <typename Tag>
class LiveCount {
 public:
  LiveCount() { ++count_; }
  LiveCount(const LiveCount&) { ++count_; }
  LiveCount& operator=(const LiveCount&) { return *this; }
  ~LiveCount() { --count_; }
  static long Now() { return count_.load(); }

 private:
  static inline std::atomic<long> count_{0};
};

}  // namespace ember
