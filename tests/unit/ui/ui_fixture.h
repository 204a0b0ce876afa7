#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

namespace ember::test {

// A fresh headless app with helpers to build UI trees in code.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { Restart(1280, 720); }

  void Restart(int w, int h) {
    app_.reset();
    TestApp::Config config;
    config.width = w;
    config.height = h;
    config.registerGame = false;
    app_ = std::make_unique<TestApp>(config);
    Screen::SetSize(w, h);
  }

  Scene& scene() { return app_->scene(); }
  TestApp& app() { return *app_; }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Node* n = scene().CreateNode(name);
    n->rect.isRect = true;
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  Node* MakeRect(Node* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 pivot, glm::vec2 size, glm::vec2 pos) {
    Node* n = scene().CreateNode(name, parent);
    n->rect.isRect = true;
    n->rect.anchorMin = anchorMin;
    n->rect.anchorMax = anchorMax;
    n->rect.pivot = pivot;
    n->rect.sizeDelta = size;
    n->rect.anchoredPosition = pos;
    return n;
  }

  // A centred rect of a size at a position from the parent's centre.
  Node* MakeBox(Node* parent, const std::string& name, glm::vec2 size, glm::vec2 pos = {0, 0}) {
    return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
  }

  // The UI pass into a list of our own (the render module clears DrawLists::ui).
  const DrawList& Draw() {
    UiSystem::Update(scene());
    list_.Clear();
    UiSystem::Draw(scene(), list_);
    return list_;
  }

  void Touch(InputEvent::Type type, glm::vec2 p, int finger) {
    Input::Post({type, p, finger, KeyCode::None, 0.0f});
  }

  std::unique_ptr<TestApp> app_;
  DrawList list_;
};

}  // namespace ember::test
