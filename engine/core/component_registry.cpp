/*
 * Keeps two process-wide tables keyed by component type name, one of factories with field readers
 * and one of execution orders, and gathers errors while a template is read. Create makes a
 * component and Read then fills it from JSON. Readers that need other nodes queue a fixup with
 * Defer, and RunDeferred runs the queue against the finished tree.
 */
#include "engine/core/component_registry.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/debug.h"

namespace ember {

void ReadContext::Error(const std::string& field, const std::string& message) {
  // Later errors are often consequences of the first, so only the first message is kept.
  if (failed_) return;
  failed_ = true;
  std::string where = fieldPath.empty() ? field : fieldPath + (field.empty() ? "" : "." + field);
  error_ = "Template '" + file + "'" + (nodePath.empty() ? "" : ", node '" + nodePath + "'") +
           (component.empty() ? "" : ", component " + component) +
           (where.empty() ? "" : ", field '" + where + "'") + ": " + message;
}

void ReadContext::Defer(std::function<void(Node&, ReadContext&)> fixup) {
  deferred_.push_back(std::move(fixup));
}

void ReadContext::RunDeferred(Node& root) {
  // Moved out first, so a fixup that calls Defer does not grow the list being walked; what it adds
  // waits for another RunDeferred call.
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : list) fn(root, *this);
}

namespace {
struct Entry {
  ComponentRegistry::Factory factory;
  ComponentRegistry::Reader reader;
};
std::unordered_map<std::string, Entry>& Entries() {
  // Built on first use, so registration during static initialization does not depend on file
  // order.
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}
std::unordered_map<std::string, int>& Orders() {
  static std::unordered_map<std::string, int> orders;
  return orders;
}
}  // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory, Reader reader) {
  Entries()[type] = Entry{std::move(factory), std::move(reader)};
}

bool ComponentRegistry::Has(const std::string& type) { return Entries().count(type) != 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
  auto it = Entries().find(type);
  if (it == Entries().end()) return nullptr;
  return it->second.factory();
}

void ComponentRegistry::Read(Component& component, const nlohmann::json& fields,
                             ReadContext& ctx) {
  auto it = Entries().find(component.TypeName());
  if (it == Entries().end() || !it->second.reader) return;
  // A reader may call get on a value of the wrong kind, which throws; JSON exceptions become a
  // template error here, others pass through.
  try {
    it->second.reader(component, fields, ctx);
  } catch (const nlohmann::json::exception& e) {
    ctx.Error("", std::string("bad field value (") + e.what() + ")");
  }
}

void ComponentRegistry::SetExecutionOrder(const std::string& type, int order) {
  Orders()[type] = order;
}

int ComponentRegistry::ExecutionOrder(const std::string& type) {
  auto it = Orders().find(type);
  return it == Orders().end() ? 0 : it->second;
}

std::vector<std::string> ComponentRegistry::Types() {
  std::vector<std::string> out;
  for (auto& [name, entry] : Entries()) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace ember
