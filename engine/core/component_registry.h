#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ember {

class Component;
class Node;

// State of one template being read: where we are, for error messages, and the node
// references to resolve once the whole tree exists.
class ReadContext {
 public:
  std::string file;       // resource path of the template
  std::string nodePath;   // "Root/Child" of the node being read
  std::string component;  // type of the component being read
  std::string fieldPath;  // JSON path of the component ("children[1].components[0]")

  // Records the first error; the template then yields no node.
  void Error(const std::string& field, const std::string& message);
  bool Failed() const { return failed_; }
  const std::string& ErrorMessage() const { return error_; }

  // Runs after the whole tree is built (before Awake), to resolve references to
  // other nodes of the same template by path from its root.
  void Defer(std::function<void(Node& root, ReadContext&)> fixup);
  void RunDeferred(Node& root);

 private:
  bool failed_ = false;
  std::string error_;
  std::vector<std::function<void(Node&, ReadContext&)>> deferred_;
};

// Factories and field readers by component type name, plus the execution order.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Reader = std::function<void(Component&, const nlohmann::json&, ReadContext&)>;

  template <typename T>
  static void Register(Reader reader = nullptr) {
    Register(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); }, std::move(reader));
  }
  static void Register(const std::string& type, Factory factory, Reader reader);
  static bool Has(const std::string& type);
  static std::unique_ptr<Component> Create(const std::string& type);
  // Reads fields into a component made by Create. Types without a reader take none.
  static void Read(Component& component, const nlohmann::json& fields, ReadContext& ctx);

  // Lower runs first; the default is 0.
  static void SetExecutionOrder(const std::string& type, int order);
  static int ExecutionOrder(const std::string& type);
  static std::vector<std::string> Types();
};

}  // namespace ember
