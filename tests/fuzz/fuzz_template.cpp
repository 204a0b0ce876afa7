// Fuzz target: JSON templates and scenes with every component type registered. First
// byte even: a node template, instantiated and cloned; odd: a scene file, loaded.
#include "engine/core/node.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzTemplate(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ember::fuzz::EnsureApp();
  ember::Scene* scene = ember::Scene::Current();
  auto tpl = ember::NodeTemplate::FromText(ember::fuzz::Text(data + 1, size - 1), "Fuzz/Input");
  if (tpl) {
    if (data[0] % 2 == 0) {
      if (ember::Node* node = ember::Instantiate(tpl)) ember::Clone(*node);
    } else {
      ember::Resources::Add("Scenes/Fuzz", tpl);
      ember::LoadScene("Scenes/Fuzz");
    }
  }
  scene->Clear();
  return 0;
}

EMBERFALL_FUZZ_TARGET(template, FuzzTemplate)
