#pragma once

// A headless scene for the presentation code: a GUI canvas ("CanvasGUI"), an
// orthographic main camera looking at the XY plane, and helpers to make signs.
#include "engine/render/texture2d.h"
#include <gtest/gtest.h>

#include <string>

#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "engine/core/node_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "tests/support/test_app.h"

namespace common::test {

class PresentTest : public ::testing::Test {
 protected:
  explicit PresentTest(int width = 1280, int height = 720) : app(Config(width, height)) {
    using namespace ember;
    Node* canvas = app.scene().CreateNode("CanvasGUI");
    canvas->AddComponent<Canvas>();
    Node* camNode = app.scene().CreateNode("Main Camera");
    camNode->SetPosition({0.0f, 3.5f, -10.0f});
    camera = camNode->AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    MUI::planeMode = MUI::XY;
  }

  static ember::test::TestApp::Config Config(int width, int height) {
    ember::test::TestApp::Config c;
    c.width = width;
    c.height = height;
    return c;
  }

  // A sign from the game's template, placed and started at the screen centre.
  Signboard* MakeSign(const std::string& tpl = "PreFab/Signboard/Signboard") {
    ember::Node* n = ember::Instantiate(tpl);
    EXPECT_NE(n, nullptr) << tpl;
    if (!n) return nullptr;
    Signboard* s = n->GetComponent<Signboard>();
    s->Init(glm::vec3(0.5f, 0.5f, 0.0f));
    // Signs always show a picture; one without any stays empty.
    s->SetTexture(std::make_shared<ember::Texture2D>(64, 32, ember::Color32(255)));
    return s;
  }

  // Steps whole seconds of frames (60 a second).
  void Seconds(float s) { app.Step(static_cast<int>(s * 60.0f + 0.5f)); }

  ember::test::TestApp app;
  ember::Camera* camera = nullptr;
};

}  // namespace common::test
