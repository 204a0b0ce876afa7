/*
 * Turns JSON text into node trees and hands them to the current scene. Text is checked and parsed
 * into a shared, read-only tree; TemplateBuilder walks it recursively and creates nodes and
 * components without waking them; the finished tree is then adopted by the scene. One ReadContext
 * travels through a build and carries the file, node and field paths for error messages as well as
 * the failure state. An error drops the unfinished tree before it reaches the scene. Nodes keep
 * pointers into the parsed JSON, which is how Clone can build them again.
 */
#include "engine/core/node_template.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/json_text.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace ember {

using nlohmann::json;

// json_ is allocated here so that Json() can dereference it even before anything is parsed.
NodeTemplate::NodeTemplate() : json_(std::make_shared<json>()) {}
NodeTemplate::~NodeTemplate() = default;

std::vector<std::string> NodeTemplate::Extensions() { return {".json", ".prefab", ".scene"}; }

std::shared_ptr<NodeTemplate> NodeTemplate::FromText(const std::string& text,
                                                     const std::string& source) {
  auto lineOf = [&](size_t byte) {
    size_t line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) line += text[i] == '\n';
    return line;
  };
  // Depth is measured on the raw text, so input that is nested too deeply is turned away before a
  // tree is made of it.
  if (size_t at = FindJsonTooDeep(text); at != std::string::npos) {
    Debug::LogError("Template '{}': nested deeper than {} levels at line {} (byte {})", source,
                    MAX_JSON_DEPTH, lineOf(at), at);
    return nullptr;
  }
  auto tpl = std::make_shared<NodeTemplate>();
  try {
    *tpl->json_ = json::parse(text);
  } catch (const json::parse_error& e) {
    // Report the line as well as the byte, which is what a person editing looks for.
    Debug::LogError("Template '{}': not valid JSON at line {} (byte {}): {}", source,
                    lineOf(e.byte), e.byte, e.what());
    return nullptr;
  } catch (const json::exception& e) {
    // A number beyond a double's range, say.
    Debug::LogError("Template '{}': not valid JSON: {}", source, e.what());
    return nullptr;
  }
  // Valid JSON such as [1, 2] ends here, since the builder and LoadScene look up their data by
  // key.
  if (!tpl->json_->is_object()) {
    Debug::LogError("Template '{}': the top level must be an object", source);
    return nullptr;
  }
  tpl->path = source;
  return tpl;
}

std::shared_ptr<NodeTemplate> NodeTemplate::LoadFromFile(const std::string& file,
                                                         const std::string& resourcePath) {
  std::string text, why;
  // file is the path to read, while resourcePath is the name kept in the template and shown in
  // errors.
  if (!ReadFile(file, text, file_limit::TEMPLATE, &why)) {
    Debug::LogError("Template '{}': cannot read {}: {}", resourcePath, file, why);
    return nullptr;
  }
  return FromText(text, resourcePath);
}

// Builds a detached tree: the nodes have no scene yet, so no Awake or OnEnable runs. As a friend
// of Node it writes the private fields directly. A null result means the error is already in the
// context, and the nodes made so far are freed by their unique_ptrs.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(ReadContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<Node> Build(const std::shared_ptr<const json>& entry, const std::string& where,
                              int depth) {
    const json& j = *entry;
    if (!j.is_object()) {
      ctx_.Error(where, "a node must be an object");
      return nullptr;
    }
    // Children and included templates both add a level. The root is level 0, so level 32 still
    // builds and level 33 fails. The JSON depth limit cannot catch a template that includes
    // itself, because each file on its own may be shallow.
    if (depth > 32) {
      ctx_.Error(where, "templates nest too deeply (a template that includes itself?)");
      return nullptr;
    }
    std::unique_ptr<Node> node;
    if (auto it = j.find("template"); it != j.end()) {
      if (!it->is_string()) {
        ctx_.Error(where + ".template", "expected a resource path");
        return nullptr;
      }
      // Checked first so the template error is the only line logged for it.
      bool exists = Resources::Exists(it->get<std::string>(), NodeTemplate::Extensions());
      auto inner = exists ? Resources::Load<NodeTemplate>(it->get<std::string>()) : nullptr;
      if (!inner) {
        ctx_.Error(where + ".template", "template '" + it->get<std::string>() + "' not found");
        return nullptr;
      }
      std::string savedFile = ctx_.file;
      // Errors inside the included template must name its file; the outer name comes back after
      // the nested build.
      ctx_.file = inner->path;
      // Shares ownership of the template while pointing at its JSON, so the nodes keep the
      // resource alive without a copy.
      auto innerEntry = std::shared_ptr<const json>(inner, &inner->Json());
      node = Build(innerEntry, "", depth + 1);
      ctx_.file = savedFile;
      if (!node) return nullptr;
    } else {
      node = std::make_unique<Node>("Node");
      // Recorded only for a node created here; one built through "template" keeps the source set
      // in the nested build.
      node->templateSource = entry;
    }
    // Runs after the included template is built, so this entry's values land on top. Its
    // components and children are likewise added after the included ones.
    if (!ReadNodeFields(*node, j, where)) return nullptr;
    std::string savedPath = ctx_.nodePath;
    ctx_.nodePath = savedPath.empty() ? node->name : savedPath + "/" + node->name;

    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        ctx_.Error(Join(where, "components"), "expected a list");
        return nullptr;
      }
      for (size_t i = 0; i < it->size(); ++i) {
        const json& cj = (*it)[i];
        std::string cwhere = Join(where, "components[" + std::to_string(i) + "]");
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          ctx_.Error(cwhere, "a component needs a \"type\" name");
          return nullptr;
        }
        std::string type = cj["type"].get<std::string>();
        auto component = ComponentRegistry::Create(type);
        if (!component) {
          ctx_.Error(cwhere + ".type", "unknown component type '" + type + "'");
          return nullptr;
        }
        // Attached before its fields are read, so the component already has its node during Read,
        // while Awake still waits for the scene.
        Component* raw = node->AttachComponentSilently(std::move(component));
        ctx_.component = type;
        ctx_.fieldPath = cwhere;
        ComponentRegistry::Read(*raw, cj, ctx_);
        ctx_.component.clear();
        ctx_.fieldPath.clear();
        if (ctx_.Failed()) return nullptr;
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        ctx_.Error(Join(where, "children"), "expected a list");
        return nullptr;
      }
      for (size_t i = 0; i < it->size(); ++i) {
        // Points at the child entry but owns the whole document, so the pointer stays valid for as
        // long as some node holds it.
        auto childEntry = std::shared_ptr<const json>(entry, &(*it)[i]);
        auto child = Build(childEntry, Join(where, "children[" + std::to_string(i) + "]"),
                           depth + 1);
        if (!child) return nullptr;
        // Linked by hand because SetParent refuses a node that is not in a scene.
        child->parent_ = node.get();
        node->children_.push_back(std::move(child));
      }
    }
    ctx_.nodePath = savedPath;
    return node;
  }

 private:
  // Joins "children[0]" and "components[2]" into "children[0].components[2]"; an empty prefix adds
  // no leading dot.
  static std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "." + b;
  }

  // Fields are written without SetActive or SetParent, as there is no scene to notify. Rotation
  // goes through SetLocalEulerAngles because the file holds degrees and the node a quaternion.
  bool ReadNodeFields(Node& node, const json& j, const std::string& where) {
    std::string saved = ctx_.fieldPath;
    ctx_.fieldPath = where;
    fields::Get(j, "name", node.name, ctx_);
    fields::Get(j, "tag", node.tag, ctx_);
    bool active = node.activeSelf_;
    if (fields::Get(j, "active", active, ctx_)) node.activeSelf_ = active;
    glm::vec3 v;
    if (fields::Get(j, "position", v, ctx_)) node.localPosition_ = v;
    if (fields::Get(j, "rotation", v, ctx_)) node.SetLocalEulerAngles(v);
    if (fields::Get(j, "scale", v, ctx_)) node.localScale_ = v;
    if (auto it = j.find("rect"); it != j.end()) {
      if (!it->is_object()) {
        ctx_.Error("rect", "expected an object");
      } else {
        RectData& r = node.rect;
        // The mere presence of "rect", even an empty object, makes this a UI node.
        r.isRect = true;
        fields::Get(*it, "anchorMin", r.anchorMin, ctx_);
        fields::Get(*it, "anchorMax", r.anchorMax, ctx_);
        fields::Get(*it, "pivot", r.pivot, ctx_);
        fields::Get(*it, "sizeDelta", r.sizeDelta, ctx_);
        fields::Get(*it, "anchoredPosition", r.anchoredPosition, ctx_);
      }
    }
    ctx_.fieldPath = saved;
    return !ctx_.Failed();
  }

  ReadContext& ctx_;
};

namespace {
// Deferred work runs once the whole tree exists and before the scene adopts it, so a failure there
// also leaves the scene untouched.
Node* BuildInto(const std::shared_ptr<const json>& entry, const std::string& file, Node* parent) {
  Scene* scene = Scene::Current();
  if (!scene) {
    Debug::LogError("Instantiate '{}': there is no current scene", file);
    return nullptr;
  }
  ReadContext ctx;
  ctx.file = file;
  TemplateBuilder builder(ctx);
  auto root = builder.Build(entry, "", 0);
  if (root && !ctx.Failed()) ctx.RunDeferred(*root);
  if (!root || ctx.Failed()) {
    Debug::LogError("{}", ctx.ErrorMessage());
    return nullptr;
  }
  return scene->Adopt(std::move(root), parent);
}
}  // namespace

Node* Instantiate(const NodeTemplate& tpl, Node* parent) {
  // Nodes share the parsed tree: a copy would cost a recursion per level of nesting.
  return BuildInto(tpl.SharedJson(), tpl.path, parent);
}

Node* Instantiate(const std::shared_ptr<NodeTemplate>& tpl, Node* parent) {
  if (!tpl) {
    Debug::LogError("Instantiate: no template");
    return nullptr;
  }
  // Holds the template itself through the pointer, where the overload above holds only its JSON.
  return BuildInto(std::shared_ptr<const json>(tpl, &tpl->Json()), tpl->path, parent);
}

Node* Instantiate(const std::string& resourcePath, Node* parent) {
  auto tpl = Resources::Load<NodeTemplate>(resourcePath);
  if (!tpl) return nullptr;
  return Instantiate(tpl, parent);
}

// Replays the JSON source, then copies the root's own name, tag, rect, local transform and active
// flag. Changes made at run time to components or descendants are not carried over.
Node* Clone(const Node& original, Node* parent) {
  if (!original.templateSource) {
    Debug::LogError("Clone '{}': the node was not made from a template", original.name);
    return nullptr;
  }
  Node* copy = BuildInto(original.templateSource, "clone of " + original.name, parent);
  if (!copy) return nullptr;
  // The copy is already in the scene here, so its Awake sees the template's values rather than
  // these.
  copy->name = original.name;
  copy->tag = original.tag;
  copy->rect = original.rect;
  copy->SetLocalPosition(original.localPosition());
  copy->SetLocalRotation(original.localRotation());
  copy->SetLocalScale(original.localScale());
  copy->SetActive(original.activeSelf());
  return copy;
}

bool LoadScene(const std::string& resourcePath) {
  Scene* scene = Scene::Current();
  if (!scene) {
    Debug::LogError("LoadScene '{}': there is no current scene", resourcePath);
    return false;
  }
  auto tpl = Resources::Load<NodeTemplate>(resourcePath);
  if (!tpl) {
    Debug::LogError("LoadScene: scene '{}' not found", resourcePath);
    return false;
  }
  // The true returned for a postponed load means it was queued; a later failure is only logged.
  // The lambda copies the path because the caller's string may be gone by then.
  if (scene->InFramePhase()) {
    // Clearing the scene under a running Update would free the caller; change scenes
    // once the frame is done instead.
    scene->AddEndOfFrameCallback([resourcePath] { LoadScene(resourcePath); });
    return true;
  }
  const json& j = tpl->Json();
  // Tested before Clear, so a file without a node list leaves the running scene as it was.
  auto nodes = j.find("nodes");
  if (nodes == j.end() || !nodes->is_array()) {
    Debug::LogError("Scene '{}': expected a \"nodes\" list", resourcePath);
    return false;
  }
  scene->Clear();
  // Build every root first, so that a broken entry leaves no half scene behind.
  std::vector<std::unique_ptr<Node>> built;
  ReadContext ctx;
  ctx.file = resourcePath;
  TemplateBuilder builder(ctx);
  for (size_t i = 0; i < nodes->size(); ++i) {
    auto entry = std::shared_ptr<const json>(tpl, &(*nodes)[i]);
    // The index goes into the path, so an error in the third root is reported under "nodes[2]".
    auto root = builder.Build(entry, "nodes[" + std::to_string(i) + "]", 0);
    if (root && !ctx.Failed()) ctx.RunDeferred(*root);
    if (!root || ctx.Failed()) {
      Debug::LogError("{}", ctx.ErrorMessage());
      return false;
    }
    built.push_back(std::move(root));
  }
  // Handed over together, so that a component waking in one root can already find the others.
  scene->AdoptRoots(std::move(built));
  return true;
}

}  // namespace ember
