#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

using namespace ember;

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormal;
uniform vec4 uUvST;
out vec3 vNormal;
out vec2 vUv;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vNormal = uNormal * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
}
)";

const char* kMeshFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec4 uTint;
uniform int uLit;
uniform vec3 uLightDir;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * uTint;
  if (uLit == 1) {
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c.rgb *= 0.45 + 0.55 * d;
  }
  fragColor = c;
}
)";

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kSpriteFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec4 uTint;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor * uTint; }
)";

// The key light: from above, left and behind the camera, which looks along +z.
const glm::vec3 kLightDir = glm::normalize(glm::vec3(0.35f, -0.6f, 0.7f));

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Debug::LogError("Render: shader does not compile: {}", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Debug::LogError("Render: shader program does not link: {}", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Each face as seen from outside: u to the viewer's right, v up.
std::vector<MeshVertex> CubeVertices() {
  struct Face {
    glm::vec3 normal, right, up;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, towards a camera at -z
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  std::vector<MeshVertex> out;
  for (const auto& f : faces) {
    glm::vec3 c = f.normal * 0.5f;
    auto corner = [&](float u, float v) {
      return MeshVertex{c + f.right * (u - 0.5f) + f.up * (v - 0.5f), f.normal, {u, v}};
    };
    for (auto uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 0),
                    glm::vec2(1, 1), glm::vec2(0, 1)})
      out.push_back(corner(uv.x, uv.y));
  }
  return out;
}

std::vector<MeshVertex> QuadVertices() {
  std::vector<MeshVertex> out;
  for (auto uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 0),
                  glm::vec2(1, 1), glm::vec2(0, 1)})
    out.push_back({{uv.x - 0.5f, uv.y - 0.5f, 0.0f}, {0, 0, -1}, uv});
  return out;
}

void MakeMesh(const std::vector<MeshVertex>& vertices, GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
}

void SetBlend(bool on, bool additive) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Colour blends; the frame's alpha stays opaque so read-back and screenshots are too.
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GlRenderer::GlRenderer() {
  meshProgram_ = Link(kMeshVertex, kMeshFragment);
  spriteProgram_ = Link(kSpriteVertex, kSpriteFragment);
  if (!meshProgram_ || !spriteProgram_) return;
  uMeshMvp_ = glGetUniformLocation(meshProgram_, "uMvp");
  uMeshModel_ = glGetUniformLocation(meshProgram_, "uNormal");
  uMeshTint_ = glGetUniformLocation(meshProgram_, "uTint");
  uMeshUvST_ = glGetUniformLocation(meshProgram_, "uUvST");
  uMeshLit_ = glGetUniformLocation(meshProgram_, "uLit");
  uMeshLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
  uMeshTex_ = glGetUniformLocation(meshProgram_, "uTex");
  uSpriteMvp_ = glGetUniformLocation(spriteProgram_, "uMvp");
  uSpriteTint_ = glGetUniformLocation(spriteProgram_, "uTint");
  uSpriteTex_ = glGetUniformLocation(spriteProgram_, "uTex");

  MakeMesh(CubeVertices(), cubeVao_, cubeVbo_);
  MakeMesh(QuadVertices(), quadVao_, quadVbo_);

  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));

  // 2D lists keep their own layout (2D positions); z reads as 0 in the shader.
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(offsetof(DrawVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(offsetof(DrawVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = maxSamples >= 4 ? 4 : 0;
  glDisable(GL_CULL_FACE);
  ok_ = glGetError() == GL_NO_ERROR;
  if (!ok_) Debug::LogError("Render: GL set-up failed");
}

GlRenderer::~GlRenderer() {
  DestroyTargets();
  for (auto& [ptr, entry] : textures_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
  GLuint vaos[] = {cubeVao_, quadVao_, dynVao_, uiVao_};
  glDeleteVertexArrays(4, vaos);
  GLuint buffers[] = {cubeVbo_, quadVbo_, dynVbo_, uiVbo_, uiIbo_};
  glDeleteBuffers(5, buffers);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (spriteProgram_) glDeleteProgram(spriteProgram_);
}

void GlRenderer::DestroyTargets() {
  GLuint fbos[] = {msaaFbo_, resolveFbo_};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {msaaColor_, msaaDepth_};
  glDeleteRenderbuffers(2, rbs);
  glDeleteTextures(1, &resolveColor_);
  msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = 0;
  width_ = height_ = 0;
}

void GlRenderer::EnsureTargets(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && resolveFbo_) return;
  DestroyTargets();
  width_ = width;
  height_ = height;
  // Resolved image: a colour texture, plus depth when it is drawn into directly.
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glGenTextures(1, &resolveColor_);
  glBindTexture(GL_TEXTURE_2D, resolveColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  if (samples_ > 1) {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples_ > 1) {
    Debug::LogWarning("Render: no {}x multisampling here; drawing without it", samples_);
    samples_ = 0;
    DestroyTargets();
    EnsureTargets(width, height);
  }
}

unsigned GlRenderer::Bind(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  TextureEntry& e = textures_[texture.get()];
  // An entry left by a freed texture at the same address is replaced.
  if (e.id && e.owner.lock() != texture) {
    glDeleteTextures(1, &e.id);
    e = TextureEntry();
  }
  if (!e.id) {
    glGenTextures(1, &e.id);
    e.owner = texture;
    e.version = 0;
  }
  glBindTexture(GL_TEXTURE_2D, e.id);
  bool upload = e.version != texture->Version();
  if (upload) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->GetPixels32().data());
    e.version = texture->Version();
    texture->gpuId = e.id;
    texture->gpuVersion = e.version;
  }
  if (upload || e.filter != texture->filterMode || e.wrap != texture->wrapMode) {
    e.filter = texture->filterMode;
    e.wrap = texture->wrapMode;
    GLint mag = e.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = e.filter == FilterMode::Point       ? GL_NEAREST
                : e.filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                    : GL_LINEAR;
    if (e.filter == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    GLint wrap = e.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return e.id;
}

void GlRenderer::CollectTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::RenderScene(const Scene& scene, int width, int height) {
  if (!ok_) return;
  EnsureTargets(width, height);
  // Pictures nobody holds any more (old label texts) give their GPU memory back.
  if (++frames_ % 120 == 0) CollectTextures();
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* camera : Camera::allCameras()) DrawCamera(*camera, scene);
}

void GlRenderer::DrawCamera(const Camera& camera, const Scene& scene) {
  int vx = static_cast<int>(std::lround(camera.rect.x * width_));
  int vy = static_cast<int>(std::lround(camera.rect.y * height_));
  int vw = std::max(1, static_cast<int>(std::lround(camera.rect.z * width_)));
  int vh = std::max(1, static_cast<int>(std::lround(camera.rect.w * height_)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    glm::vec4 c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const glm::mat4 viewProj = camera.viewProjectionMatrix();
  const glm::vec3 camPos = camera.node()->position();
  const glm::vec3 camForward = camera.node()->forward();

  // Meshes: opaque first, then transparent from far to near.
  std::vector<MeshRenderer*> renderers = scene.FindObjectsOfType<MeshRenderer>();
  std::vector<std::pair<float, MeshRenderer*>> transparent;
  glUseProgram(meshProgram_);
  glUniform1i(uMeshTex_, 0);
  glUniform3fv(uMeshLightDir_, 1, glm::value_ptr(kLightDir));
  glActiveTexture(GL_TEXTURE0);
  auto drawMesh = [&](MeshRenderer& r) {
    const Material& m = r.DrawnMaterial();
    glm::mat4 model = r.node()->LocalToWorldMatrix();
    glm::mat4 mvp = viewProj * model;
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uMeshMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(uMeshModel_, 1, GL_FALSE, glm::value_ptr(normal));
    glm::vec4 tint = m.TintColor();
    glUniform4fv(uMeshTint_, 1, glm::value_ptr(tint));
    glm::vec4 st(m.mainTextureScale, m.mainTextureOffset);
    glUniform4fv(uMeshUvST_, 1, glm::value_ptr(st));
    glUniform1i(uMeshLit_, m.shader == ShaderKind::Lit ? 1 : 0);
    Bind(m.mainTexture);
    if (r.mesh == MeshKind::Cube) {
      glBindVertexArray(cubeVao_);
      glDrawArrays(GL_TRIANGLES, 0, 36);
    } else {
      glBindVertexArray(quadVao_);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
  };
  SetBlend(false, false);
  for (MeshRenderer* r : renderers) {
    if (r->DrawnMaterial().IsTransparent()) {
      transparent.emplace_back(glm::dot(r->node()->position() - camPos, camForward), r);
      continue;
    }
    drawMesh(*r);
  }
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  glDepthMask(GL_FALSE);
  for (auto& [distance, r] : transparent) {
    SetBlend(true, r->DrawnMaterial().IsAdditive());
    drawMesh(*r);
  }

  // Particles and lines: camera-facing geometry built here, blended, not writing depth.
  glUseProgram(spriteProgram_);
  glUniform1i(uSpriteTex_, 0);
  glm::quat camRot = camera.node()->rotation();
  for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
    if (ps->particles().empty()) continue;
    scratch_.clear();
    const auto& parts = ps->particles();
    std::vector<const Particle*> order;
    order.reserve(parts.size());
    for (const auto& p : parts) order.push_back(&p);
    static const Material kDefaultParticle(ShaderKind::Particle);
    const Material& m = ps->material ? *ps->material : kDefaultParticle;
    bool additive = ps->additive || m.IsAdditive();
    if (!additive)
      std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return glm::dot(ps->WorldPosition(*a) - camPos, camForward) >
               glm::dot(ps->WorldPosition(*b) - camPos, camForward);
      });
    for (const Particle* p : order) {
      glm::vec3 center = ps->WorldPosition(*p);
      float a = glm::radians(p->rotation);
      float half = p->size * 0.5f;
      glm::vec3 right = camRot * glm::vec3(std::cos(a), std::sin(a), 0.0f) * half;
      glm::vec3 up = camRot * glm::vec3(-std::sin(a), std::cos(a), 0.0f) * half;
      glm::vec4 uv = ps->SheetRect(*p);
      Vertex v[4] = {{center - right - up, {uv.x, uv.y}, p->color},
                     {center + right - up, {uv.x + uv.z, uv.y}, p->color},
                     {center + right + up, {uv.x + uv.z, uv.y + uv.w}, p->color},
                     {center - right + up, {uv.x, uv.y + uv.w}, p->color}};
      for (int i : {0, 1, 2, 0, 2, 3}) scratch_.push_back(v[i]);
    }
    FlushDynamic(scratch_, viewProj, ps->texture ? ps->texture : m.mainTexture, m.TintColor(),
                 additive);
  }
  for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
    std::vector<glm::vec3> pts = line->WorldPositions();
    if (pts.size() < 2) continue;
    scratch_.clear();
    size_t n = pts.size();
    std::vector<glm::vec3> left(n), right(n);
    std::vector<glm::vec4> colors(n);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n - 1);
      glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
      glm::vec3 toCamera = camera.orthographic ? -camForward : camPos - pts[i];
      glm::vec3 side = glm::cross(tangent, toCamera);
      float len = glm::length(side);
      side = len > 1e-6f ? side / len : camRot * glm::vec3(1, 0, 0);
      float halfWidth = glm::mix(line->startWidth, line->endWidth, t) * 0.5f;
      left[i] = pts[i] - side * halfWidth;
      right[i] = pts[i] + side * halfWidth;
      colors[i] = glm::mix(line->startColor, line->endColor, t);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      float u0 = static_cast<float>(i) / (n - 1), u1 = static_cast<float>(i + 1) / (n - 1);
      Vertex v[4] = {{left[i], {u0, 0}, colors[i]},
                     {right[i], {u0, 1}, colors[i]},
                     {right[i + 1], {u1, 1}, colors[i + 1]},
                     {left[i + 1], {u1, 0}, colors[i + 1]}};
      for (int k : {0, 1, 2, 0, 2, 3}) scratch_.push_back(v[k]);
    }
    static const Material kDefaultLine(ShaderKind::Transparent);
    const Material& m = line->material ? *line->material : kDefaultLine;
    FlushDynamic(scratch_, viewProj, m.mainTexture, m.TintColor(), m.IsAdditive());
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::FlushDynamic(const std::vector<Vertex>& vertices, const glm::mat4& mvp,
                              const std::shared_ptr<Texture2D>& texture, const glm::vec4& tint,
                              bool additive) {
  if (vertices.empty()) return;
  SetBlend(true, additive);
  glUniformMatrix4fv(uSpriteMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform4fv(uSpriteTint_, 1, glm::value_ptr(tint));
  Bind(texture);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderer::Draw2D(const DrawList& list) {
  if (!ok_ || list.commands.empty() || !resolveFbo_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(spriteProgram_);
  glUniform1i(uSpriteTex_, 0);
  glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width_), 0.0f,
                               static_cast<float>(height_), -1.0f, 1.0f);
  glUniformMatrix4fv(uSpriteMvp_, 1, GL_FALSE, glm::value_ptr(ortho));
  glm::vec4 white(1.0f);
  glUniform4fv(uSpriteTint_, 1, glm::value_ptr(white));
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(unsigned)),
               list.indices.data(), GL_STREAM_DRAW);
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.indexCount == 0) continue;
    if (cmd.clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(cmd.clipRect.x)),
                static_cast<GLint>(std::floor(cmd.clipRect.y)),
                std::max(0, static_cast<GLint>(std::ceil(cmd.clipRect.z))),
                std::max(0, static_cast<GLint>(std::ceil(cmd.clipRect.w))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    SetBlend(true, cmd.additive);
    Bind(cmd.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(unsigned)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::EndFrame() {
  if (!ok_ || !resolveFbo_ || samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present(int drawableWidth, int drawableHeight) {
  if (!ok_ || !resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, drawableWidth, drawableHeight,
                    GL_COLOR_BUFFER_BIT,
                    drawableWidth == width_ && drawableHeight == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(int x, int y, int w, int h, std::vector<Color32>& out) {
  if (!ok_ || !resolveFbo_ || w <= 0 || h <= 0) return false;
  out.assign(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
  // Only the part inside the frame is read; the rest stays black.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return true;
  std::vector<Color32> part(static_cast<size_t>(x1 - x0) * (y1 - y0));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) {
      Color32 c = part[static_cast<size_t>(row - y0) * (x1 - x0) + (col - x0)];
      c.a = 255;  // a screen has no transparency
      out[static_cast<size_t>(row - y) * w + (col - x)] = c;
    }
  return true;
}

void GlRenderer::Finish() {
  if (ok_) glFinish();
}
