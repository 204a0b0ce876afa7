/*
 * Keeps a registry of live canvases and derives each root canvas's scale and rect from the screen
 * size. UpdateScreenRect takes its factor from ScaleFactor, which nested canvases forward to their
 * outermost ancestor, so a whole tree shares one scale.
 */
#include "engine/ui/canvas.h"

#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"

using namespace ember;

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live;
  return live;
}
}  // namespace

Canvas::Canvas() {
  Live().push_back(this);
}

Canvas::~Canvas() {
  auto& live = Live();
  for (size_t i = 0; i < live.size(); ++i)
    if (live[i] == this) {
      // Overwrites the entry with the last one and shrinks the list, so removal shifts nothing but
      // changes the order.
      live[i] = live.back();
      live.pop_back();
      break;
    }
}

const std::vector<Canvas*>& Canvas::All() {
  return Live();
}

bool Canvas::isRootCanvas() const {
  for (const Node* n = node()->Parent(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvasOf(const Node* node) {
  Canvas* found = nullptr;
  // Keeps walking after a match, so the outermost canvas wins.
  for (const Node* n = node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

float Canvas::ScaleFactor() const {
  if (!isRootCanvas()) {
    Canvas* root = RootCanvasOf(node());
    return root ? root->ScaleFactor() : 1.0f;
  }
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  float s = scaleFactor;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    s = scaler->ComputeScaleFactor(w, h);
  else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
    s = CanvasScaler::ScaleWithScreen(referenceResolution, match, w, h);
  // Zero, negative or tiny factors become 1, because UpdateScreenRect divides by the result.
  return s > 1e-4f ? s : 1.0f;
}

void Canvas::Awake() {
  node()->rect.isRect = true;
  if (isRootCanvas()) UpdateScreenRect();
}

void Canvas::UpdateScreenRect() {
  if (!isRootCanvas()) return;
  Node* n = node();
  const float s = ScaleFactor();
  RectData& r = n->rect;
  r.isRect = true;
  r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.5f);
  // A 1600x1200 screen at factor 2 gives an 800x600 rect, which the node's scale enlarges back to
  // full screen.
  r.sizeDelta = {Screen::width / s, Screen::height / s};
  r.anchoredPosition = glm::vec2(0.0f);
  const glm::vec3 centre(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f);
  if (n->position() != centre) n->SetPosition(centre);
  glm::vec3 parentScale = n->Parent() ? n->Parent()->lossyScale() : glm::vec3(1.0f);
  // Divides out the parent's scale so that the canvas ends up at s overall.
  glm::vec3 scale(s / parentScale.x, s / parentScale.y, s / parentScale.z);
  if (glm::any(glm::greaterThan(glm::abs(n->localScale() - scale), glm::vec3(1e-6f))))
    n->SetLocalScale(scale);
}
