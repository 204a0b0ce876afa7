#pragma once

#include <glm/glm.hpp>

namespace ember {

class Node;

// Internal to the UI layer: keeping localPosition and anchoredPosition in step.
// The anchoredPosition a rect node has now, given its anchor reference point.
glm::vec2 ResolveAnchoredPosition(const Node* node, const glm::vec2& ref);
// Writes the node's localPosition from its anchored position and records both.
void SyncRectNode(Node* node);
// Forgets freed nodes.
void PruneRectStates();
void ClearRectStates();

}  // namespace ember
