/*
 * Checks how materials are read from JSON text, which properties each shader reports, and how mesh
 * renderers share one loaded material or switch to a copy of their own. Tests that touch resources
 * or nodes first build a headless app and keep it alive to the end. Tests that feed bad input also
 * hold a log capture, so expected errors can be counted without showing up on stderr.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture2d.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

// Collects error-level messages for as long as it lives. It sets switches that belong to Debug as
// a whole, and its destructor sets fixed values instead of what was there before, so captures must
// not be nested.
struct LogCapture {
  LogCapture() {
    Debug::SetStderrEnabled(false);
    // The sink holds this object's address, so the object must not be copied or moved while
    // capturing. The destructor removes the sink before errors is destroyed.
    Debug::SetCaptureSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error) errors.emplace_back(m);
    });
  }
  ~LogCapture() {
    Debug::SetCaptureSink(nullptr);
    Debug::SetStderrEnabled(true);
  }
  std::vector<std::string> errors;
};

TEST(Material, ReadsEveryFieldOfItsFile) {
  test::TestApp app(test::EngineOnly());
  auto m = Material::FromText(R"({"shader": "Particle", "texture": "Texture/Demo/Spark",
      "color": [0.5, 0.25, 1, 0.5], "colors": {"_TintColor": "#ff000080"},
      "mainTextureOffset": [0.25, 0.5], "mainTextureScale": [0.5, 0.5]})",
                              "Material/T");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, ShaderKind::Particle);
  ASSERT_TRUE(m->mainTexture);
  EXPECT_EQ(m->mainTexture->width(), 32);
  EXPECT_EQ(m->color, glm::vec4(0.5f, 0.25f, 1.0f, 0.5f));
  // The last two hex digits are alpha: 0x80 is 128, so 128/255, about 0.502.
  EXPECT_NEAR(m->GetColor("_TintColor").a, 128.0f / 255.0f, 1e-4f);
  EXPECT_EQ(m->TintColor(), m->GetColor("_TintColor"));
  EXPECT_EQ(m->mainTextureOffset, glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(m->mainTextureScale, glm::vec2(0.5f));
}

TEST(Material, PropertiesDependOnTheShader) {
  struct Case {
    ShaderKind shader;
    bool color, tint;
  };
  for (const Case& c :
       {Case{ShaderKind::Lit, true, false}, Case{ShaderKind::Unlit, true, false},
        Case{ShaderKind::Transparent, true, false}, Case{ShaderKind::Particle, false, true},
        Case{ShaderKind::ParticleAdditive, false, true}}) {
    Material m(c.shader);
    SCOPED_TRACE(Material::ShaderName(c.shader));
    EXPECT_EQ(m.HasProperty("_Color"), c.color);
    EXPECT_EQ(m.HasProperty("_TintColor"), c.tint);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Glow"));
    // Storing a colour under a name the shader lacks is enough to make HasProperty true, so the
    // check for false has to come first.
    m.SetColor("_Glow", glm::vec4(0.5f));
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), glm::vec4(0.5f));
  }
}

TEST(Material, BrokenFilesLogAndKeepDefaults) {
  test::TestApp app(test::EngineOnly());
  LogCapture log;
  // Text that does not parse gives no material at all. Valid JSON with bad values, as below, still
  // gives one, with defaults in the bad fields.
  EXPECT_FALSE(Material::FromText("{ not json", "Material/Broken"));
  auto m = Material::FromText(R"({"shader": "Glass", "texture": "Texture/Nope", "color": "red"})",
                              "Material/Odd");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, ShaderKind::Lit);
  EXPECT_FALSE(m->mainTexture);
  EXPECT_EQ(m->color, glm::vec4(1.0f));
  // A lower bound, so extra messages do not break the test. The failed Load below comes after the
  // count and adds nothing to it.
  EXPECT_GE(log.errors.size(), 3u);
  EXPECT_FALSE(Resources::Load<Material>("Material/DoesNotExist"));
}

TEST(MeshRenderer, MaterialMakesAnInstanceOnlyForThatRenderer) {
  test::TestApp app(test::EngineOnly());
  auto shared = Resources::Load<Material>("Material/DemoCrate");
  ASSERT_TRUE(shared);
  auto* a = app.scene().CreateNode("A")->AddComponent<MeshRenderer>();
  auto* b = app.scene().CreateNode("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first material() call gives this renderer a private copy, and later calls return the same
  // pointer. Edits through it must reach neither the shared material nor the other renderer.
  Material* own = a->material();
  EXPECT_EQ(a->material(), own) << "one instance, made once";
  own->color = {1, 0, 0, 1};
  own->mainTextureOffset = {0.5f, 0.0f};
  EXPECT_EQ(shared->color, glm::vec4(1.0f));
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(&a->DrawnMaterial(), own);
  // The copy is shallow where the texture is concerned: both materials refer to the same one.
  EXPECT_EQ(own->mainTexture, shared->mainTexture);
  // A renderer with no material draws with a default instead of failing.
  auto* c = app.scene().CreateNode("C")->AddComponent<MeshRenderer>();
  EXPECT_EQ(c->DrawnMaterial().shader, ShaderKind::Lit);
}

TEST(MeshRenderer, TemplateOverridesGiveAnInstanceCopy) {
  test::TestApp app(test::EngineOnly());
  auto tpl = NodeTemplate::FromText(R"({"name": "Box", "components": [
      {"type": "MeshRenderer", "mesh": "Quad", "material": "Material/DemoCrate",
       "color": [0, 1, 0, 1]}]})",
                                    "PreFab/Box");
  ASSERT_TRUE(tpl);
  Node* n = Instantiate(*tpl);
  ASSERT_TRUE(n);
  auto* r = n->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mesh, MeshKind::Quad);
  EXPECT_TRUE(r->HasInstanceMaterial());
  EXPECT_EQ(r->DrawnMaterial().color, glm::vec4(0, 1, 0, 1));
  EXPECT_TRUE(r->DrawnMaterial().mainTexture);
  // The template's green must land in the copy only. Had it been written to the shared material,
  // this load could come back green.
  EXPECT_EQ(Resources::Load<Material>("Material/DemoCrate")->color, glm::vec4(1.0f));
}

TEST(MeshRenderer, MissingMaterialIsLoggedAndTheNodeStillBuilds) {
  test::TestApp app(test::EngineOnly());
  LogCapture log;
  auto tpl = NodeTemplate::FromText(
      R"({"name": "Box", "components": [{"type": "MeshRenderer", "material": "Material/Gone"}]})",
      "PreFab/Box");
  Node* n = Instantiate(*tpl);
  ASSERT_TRUE(n);
  EXPECT_FALSE(log.errors.empty());
  EXPECT_EQ(n->GetComponent<MeshRenderer>()->DrawnMaterial().shader, ShaderKind::Lit);
}

}  // namespace
