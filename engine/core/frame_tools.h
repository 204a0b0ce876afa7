#pragma once

// Helpers for code that runs every frame and must not touch the heap.
#include <iterator>
#include <type_traits>
#include <utility>

namespace ember {

// Stable sort in place. std::stable_sort asks for a temporary buffer on every call; the
// per-frame lists (canvases, cameras, a frame's new components) are short or nearly
// sorted already, where insertion is as fast and needs no memory.
template <typename It, typename Less>
void InsertionSort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    if (!less(*i, *std::prev(i))) continue;
    auto v = std::move(*i);
    It j = i;
    do {
      *j = std::move(*std::prev(j));
      --j;
    } while (j != first && less(v, *std::prev(j)));
    *j = std::move(v);
  }
}

// A non-owning reference to a callable, for visitors called while a walk runs: unlike
// std::function it never copies the callable to the heap. The callable must outlive it
// (pass lambdas straight to the call).
template <typename Sig>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
  FunctionRef(F&& f)  // NOLINT: implicit like std::function
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

}  // namespace ember
