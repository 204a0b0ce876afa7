#pragma once

// The board the game builds, for physics tests and benchmarks: 1-unit blocks in ten
// touching columns on a static floor whose top is at y = 0.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"

namespace ember::test {

// A block as the game's templates describe one: a box a little narrower than its cell
// (no side contacts between columns) on a body that only moves vertically.
inline const char* const kBlockTemplateText = R"({
  "name": "Soil", "tag": "Falls",
  "components": [
    { "type": "BoxCollider", "size": [0.98, 1, 1] },
    { "type": "Rigidbody", "mass": 1, "freezePosition": [true, false, true],
      "freezeRotation": [true, true, true] }
  ]
})";

inline glm::vec3 CellCentre(int column, int row) {
  return {static_cast<float>(column) - 4.5f, static_cast<float>(row) + 0.5f, 0.0f};
}

inline Node* MakeFloor() {
  auto tpl = NodeTemplate::FromText(R"({"name": "Floor", "position": [0, -0.5, 0],
      "components": [{ "type": "BoxCollider", "size": [14, 1, 4] }]})",
                                    "floor");
  return Instantiate(tpl, nullptr);
}

inline Node* MakeBlock(const glm::vec3& position, const std::string& name = "Soil") {
  static std::shared_ptr<NodeTemplate> tpl;
  if (!tpl) tpl = NodeTemplate::FromText(kBlockTemplateText, "block");
  Node* block = Instantiate(tpl, nullptr);
  if (!block) return nullptr;
  block->name = name;
  block->SetPosition(position);
  return block;
}

// Drops columns × rows blocks the way new blocks arrive: the first 1.5 above the floor,
// each next one 1.5 above the one before. blocks[column][k] is the k-th from the bottom.
inline std::vector<std::vector<Node*>> DropBoard(int columns = 10, int rows = 8) {
  std::vector<std::vector<Node*>> blocks(columns);
  for (int x = 0; x < columns; ++x)
    for (int k = 0; k < rows; ++k)
      blocks[x].push_back(
          MakeBlock({static_cast<float>(x) - 4.5f, 1.5f + 1.5f * static_cast<float>(k), 0.0f}));
  return blocks;
}

}  // namespace ember::test
