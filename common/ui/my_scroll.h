#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ember {
class NodeTemplate;
}

namespace common {

// A scrolling message console: lines enter below the bottom edge, glide up a row at a
// time and are squashed and removed at the top. maxLine slots form a ring, so a new
// line replaces the oldest.
class MyScroll : public ember::Component {
  EMBER_COMPONENT(MyScroll)
 public:
  struct Line {
    ember::Handle<ember::Node> obj;
    int row = 0;  // target height above the bottom: rowHeight × (maxLine − row − 2)
    glm::vec2 vel{0.0f};
  };

  std::shared_ptr<ember::NodeTemplate> PfLin;
  int maxLine = 10;
  float smoothTime = 0.3f;
  float maxSpeed = 100.0f;
  bool autoScroll = false;
  float scrollTerm = 2.0f;
  float stopTime = 3.0f;
  float countScroll = 0.0f;
  std::vector<Line> line;
  int index = 0;
  float rowHeight = 0.0f;

  // Each line of mes (split at line feeds) enters at the bottom; an empty mes only
  // scrolls.
  void AddLine(const std::string& mes);
  void ScrollLine();
  void Reset();

  void Awake() override;
  void Update() override;

 private:
  void AddOne(const std::string& piece);
};

}  // namespace common
