#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace ember {

class Node;
class Scene;

// A JSON description of a node tree with components and their fields:
//   { "name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//     "rect": { "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition" },
//     "components": [ { "type": "MeshRenderer", ...fields } ],
//     "children": [ ...nodes ],
//     "template": "PreFab/Other"   (a node built from another template, whose
//                                   name/transform/active this entry overrides) }
// A scene file is { "nodes": [ ...nodes ] }.
class NodeTemplate : public Resource {
 public:
  NodeTemplate();
  ~NodeTemplate() override;
  const nlohmann::json& Json() const { return *json_; }
  // The parsed tree, shared with the nodes built from it.
  std::shared_ptr<const nlohmann::json> SharedJson() const { return json_; }
  // Parses text; on failure (not JSON, nested deeper than MAX_JSON_DEPTH, not an object)
  // logs one error naming source and returns none.
  static std::shared_ptr<NodeTemplate> FromText(const std::string& text, const std::string& source);

  static std::vector<std::string> Extensions();
  static std::shared_ptr<NodeTemplate> LoadFromFile(const std::string& file,
                                                    const std::string& resourcePath);

 private:
  std::shared_ptr<nlohmann::json> json_;
};

// Builds the template's tree in the current scene under parent. Awake and OnEnable of
// its components run before this returns (for active nodes). A malformed template logs
// one error naming the file and field and yields none.
Node* Instantiate(const NodeTemplate& tpl, Node* parent = nullptr);
Node* Instantiate(const std::shared_ptr<NodeTemplate>& tpl, Node* parent = nullptr);
// Loads "PreFab/..." and instantiates it; none (logged once) when missing.
Node* Instantiate(const std::string& resourcePath, Node* parent = nullptr);
// Copies a live node: the template of its tree is rebuilt from its recorded source.
// Only nodes made from templates can be cloned this way.
Node* Clone(const Node& original, Node* parent = nullptr);

// Loads a scene file ("Scenes/Main") into the current scene, after clearing it.
// Returns false (logged) when it is missing or malformed.
bool LoadScene(const std::string& resourcePath);

}  // namespace ember
