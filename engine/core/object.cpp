/*
 * Gives each object a unique id and a token whose release expires handles.
 */
#include "engine/core/object.h"

#include <atomic>

namespace ember {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() { alive_.reset(); }

}  // namespace ember
