/*
 * Cuts a message at line feeds and puts each piece into the ring slot at index, destroying any
 * node that slot still holds. Scrolling only lowers the row numbers of occupied slots; Update then
 * eases each node towards the height its row gives. Awake must run before lines are added, because
 * it sizes the ring and sets the row height.
 */
#include "common/ui/my_scroll.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/system/smoothing.h"
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

void MyScroll::Awake() {
  if (maxLine < 1) {
    Debug::LogError("MyScroll '{}': maxLine {} is too small; 1 is used", node()->name, maxLine);
    maxLine = 1;
  }
  line.assign(static_cast<size_t>(maxLine), Line{});
  rowHeight = 0.0f;
  if (PfLin) {
    const auto& j = PfLin->Json();
    if (j.contains("rect") && j["rect"].contains("sizeDelta") &&
        j["rect"]["sizeDelta"].is_array() && j["rect"]["sizeDelta"].size() == 2 &&
        j["rect"]["sizeDelta"][1].is_number())
      rowHeight = j["rect"]["sizeDelta"][1].get<float>();
  }
  if (rowHeight <= 0.0f) {
    Debug::LogError("MyScroll '{}': the line template has no height; 30 is used", node()->name);
    rowHeight = 30.0f;
  }
}

void MyScroll::AddLine(const std::string& mes) {
  if (mes.empty()) {
    ScrollLine();
    return;
  }
  size_t start = 0;
  while (true) {
    size_t lf = mes.find('\n', start);
    AddOne(mes.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  // Set after the loop, since ScrollLine zeroes the count for each piece. With stopTime 3 and
  // scrollTerm 2, the next automatic step comes after about 5 seconds.
  countScroll = -stopTime;  // new text holds the automatic scrolling a while
}

void MyScroll::AddOne(const std::string& piece) {
  if (line.empty()) return;
  Line& slot = line[index];
  if (Node* old = slot.obj.Get()) Destroy(old);
  slot.obj.Reset();
  Node* n = PfLin ? Instantiate(PfLin, node()) : nullptr;
  if (n) {
    n->name = fmt::format("Line_{:02d}", index);
    RectTransform rt(n);
    if (!rt.valid()) rt.MakeRect();
    rt.SetAnchoredPosition({0.0f, -rowHeight});
    n->SetLocalScale(glm::vec3(1.0f));
    Text* t = n->GetComponent<Text>();
    if (!t) t = n->GetComponentInChildren<Text>(true);
    if (t) t->text = piece;
    slot.obj = n;
  }
  // ScrollLine below lowers this to maxLine − 2, whose target height is 0, so the line rises from
  // −rowHeight to the bottom row.
  slot.row = maxLine - 1;
  slot.vel = glm::vec2(0.0f);
  index = (index + 1) % static_cast<int>(line.size());
  ScrollLine();
}

void MyScroll::ScrollLine() {
  for (Line& l : line)
    if (l.obj) --l.row;
  countScroll = 0.0f;
}

// index keeps its place, as the ring can continue from any slot.
void MyScroll::Reset() {
  for (Line& l : line) {
    if (Node* n = l.obj.Get()) Destroy(n);
    l.obj.Reset();
    l.row = 0;
  }
}

void MyScroll::Update() {
  float dt = Time::deltaTime;
  if (autoScroll) {
    countScroll += dt;
    if (countScroll >= scrollTerm) ScrollLine();  // also restarts the count
  }
  float height = RectTransform(node()).rect().height;
  for (Line& l : line) {
    Node* n = l.obj.Get();
    if (!n) continue;
    RectTransform rt(n);
    glm::vec2 target(0.0f, rowHeight * static_cast<float>(maxLine - l.row - 2));
    glm::vec2 p = SmoothDamp(rt.anchoredPosition(), target, l.vel, smoothTime, maxSpeed, dt);
    rt.SetAnchoredPosition(p);
    if (p.y > height) {
      Destroy(n);
      l.obj.Reset();
    } else if (p.y > height - rowHeight) {
      // Squashes the line as it nears the top: with height 300, rowHeight 30 and p.y 285, the y
      // scale is 15 / 30 = 0.5.
      glm::vec3 s = n->localScale();
      n->SetLocalScale({s.x, std::max(0.0f, height - p.y) / rowHeight, s.z});
    }
  }
}

}  // namespace common
