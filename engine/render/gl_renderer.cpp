#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/frame_tools.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"

using namespace ember;

namespace {

// Per-instance data arrives as attributes, so a run of meshes sharing a texture is
// one draw call.
// The built-in meshes are flat (a cube's faces, a quad), so the light is the same over a
// face: it is worked out per vertex and the fragment shader only samples and tints. On a
// software rasteriser that halves the cost of every mesh pixel. Its outputs are the sprite
// program's, the slot included (always 0 here, in a form no compiler folds away): a
// software rasteriser then sets up the triangles of both alike, one compile fewer.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iMvp;      // 3..6
layout(location = 7) in mat3 iNormal;   // 7..9
layout(location = 10) in vec4 iTint;
layout(location = 11) in vec4 iUvST;
layout(location = 12) in float iLit;
uniform vec3 uLightDir;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  gl_Position = iMvp * vec4(aPos, 1.0);
  vSlot = iLit > 2.0 ? -1 : 0;
  vUv = aUv * iUvST.xy + iUvST.zw;
  float light = 1.0;
  if (iLit > 0.5) {
    vec3 n = iNormal * aNormal;
    float len = length(n);
    float d = len > 0.0 ? max(dot(n / len, -uLightDir), 0.0) : 0.0;
    light = 0.45 + 0.55 * d;
  }
  vColor = vec4(iTint.rgb * light, iTint.a);
}
)";

const char* kMeshFragment = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
void main() {
  vec4 t = vSlot < 0 ? vec4(1.0) : texture(uTex, vUv);
  fragColor = t * vColor;
}
)";

// Sprites: particles, lines and 2D lists. A vertex's slot is -1 for plain colour, else 0
// for the draw's texture. A 2D batch holds one texture: the title's menus drawn through an
// eight-texture program (GLSL 3.30 picks a sampler of an array by constants only, so an
// if-chain) cost a software rasteriser 40 % more per frame than one draw per texture.

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
  vSlot = int(floor(aSlot + 0.5));
}
)";

const char* kSpriteFragmentBody = R"(
uniform sampler2D uTex;
uniform vec4 uTint;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
void main() {
  vec4 t = vSlot < 0 ? vec4(1.0) : texture(uTex, vUv);
  fragColor = t * vColor * uTint;
}
)";

std::string SpriteFragment() {
  return std::string("#version 330 core\n") + kSpriteFragmentBody;
}

using MeshInstance = GlMeshInstance;

// The key light: from above, left and behind the camera, which looks along +z.
const glm::vec3 kLightDir = glm::normalize(glm::vec3(0.35f, -0.6f, 0.7f));

// Returns 0 on failure, after logging as much of the driver's message as fits in the buffer. The
// null length array tells GL that the source ends at its terminating zero.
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

// Returns the program, or 0 when a stage does not compile or the link fails; callers test for 0.
GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // Deleting an attached shader just marks it. GL frees it once the program that holds it is
  // deleted, so the program stays usable.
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

// Vertex of the two built-in meshes. MakeMesh feeds the fields to attributes 0 to 2.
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
  // Ends up with 6 faces of 6 vertices. DrawCamera passes that 36 to GL as a literal, so the two
  // must change together.
  std::vector<MeshVertex> out;
  for (const auto& f : faces) {
    glm::vec3 c = f.normal * 0.5f;
    // Steps from the face centre by up to half a unit along right and up. On the front face the
    // centre is (0, 0, -0.5), and u = 1, v = 0 gives (0.5, -0.5, -0.5), the bottom right as the
    // viewer sees it.
    auto corner = [&](float u, float v) {
      return MeshVertex{c + f.right * (u - 0.5f) + f.up * (v - 0.5f), f.normal, {u, v}};
    };
    for (auto uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 0),
                    glm::vec2(1, 1), glm::vec2(0, 1)})
      out.push_back(corner(uv.x, uv.y));
  }
  return out;
}

// A unit square around the origin in the xy plane, with its normal towards a camera that looks
// along +z. Its 6 vertices match the count DrawCamera uses for anything that is not a cube.
std::vector<MeshVertex> QuadVertices() {
  std::vector<MeshVertex> out;
  for (auto uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 0),
                  glm::vec2(1, 1), glm::vec2(0, 1)})
    out.push_back({{uv.x - 0.5f, uv.y - 0.5f, 0.0f}, {0, 0, -1}, uv});
  return out;
}

// Builds a vertex array that reads shape data from its own new buffer and per-instance data from
// the shared `instances` buffer. That buffer's name must already exist, but it may still be empty:
// the layout records the buffer and offsets, not the contents.
void MakeMesh(const std::vector<MeshVertex>& vertices, GLuint instances, GLuint& vao, GLuint& vbo) {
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
  // glVertexAttribPointer captures whichever buffer is bound at that moment. Switching here sends
  // the attributes below to the instance buffer and leaves the three above on the mesh buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  auto perInstance = [](GLuint loc, int size, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(loc, 1);
  };
  // A matrix attribute takes one location per column: mvp fills 3 to 6 in steps of 16 bytes, and
  // the normal matrix fills 7 to 9 in steps of 12.
  for (GLuint c = 0; c < 4; ++c)
    perInstance(3 + c, 4, offsetof(MeshInstance, mvp) + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c)
    perInstance(7 + c, 3, offsetof(MeshInstance, normal) + c * sizeof(glm::vec3));
  perInstance(10, 4, offsetof(MeshInstance, tint));
  perInstance(11, 4, offsetof(MeshInstance, uvST));
  perInstance(12, 1, offsetof(MeshInstance, lit));
  glBindVertexArray(0);
}

// Over a destination alpha of 1, normal blending gives a + 1 * (1 - a) = 1, and the additive mode
// keeps the destination alpha as it is. The additive mode still scales the added colour by source
// alpha.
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
  {
    SpriteProgram* program = &sprite_;
    program->id = Link(kSpriteVertex, SpriteFragment().c_str());
    if (!program->id) return;
    program->mvp = glGetUniformLocation(program->id, "uMvp");
    program->tint = glGetUniformLocation(program->id, "uTint");
    program->tex = glGetUniformLocation(program->id, "uTex");
    glUseProgram(program->id);
    glUniform1i(program->tex, 0);
  }

  glUseProgram(0);
  if (!meshProgram_) return;
  uMeshLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
  uMeshTex_ = glGetUniformLocation(meshProgram_, "uTex");

  glGenBuffers(1, &instanceVbo_);
  MakeMesh(CubeVertices(), instanceVbo_, cubeVao_, cubeVbo_);
  MakeMesh(QuadVertices(), instanceVbo_, quadVao_, quadVbo_);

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
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, slot)));
  glBindVertexArray(0);

  // Sampled as the pictures are (see Bind): 3 x 3, linear, clamped.
  uint8_t white[3 * 3 * 4];
  std::fill(std::begin(white), std::end(white), uint8_t{255});
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // 4x MSAA on a GPU. A software rasteriser (Mesa's llvmpipe) pays for every sample
  // on the CPU, more than doubling the frame, so it draws without.
  const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string deviceName = device ? device : "";
  bool software = deviceName.find("llvmpipe") != std::string::npos ||
                  deviceName.find("softpipe") != std::string::npos ||
                  deviceName.find("Software") != std::string::npos;
  samples_ = maxSamples >= 4 && !software ? 4 : 0;
  // EMBERFALL_MSAA=0 (or 2, 8...) overrides the sample count, up to what the GL offers.
  if (const char* env = std::getenv("EMBERFALL_MSAA")) {
    int wanted = std::atoi(env);
    samples_ = wanted > 1 ? std::min(wanted, static_cast<int>(maxSamples)) : 0;
  }
  cacheAllowed_ = software && samples_ <= 1;
  // EMBERFALL_OPAQUE_CACHE=0 draws every frame whole (for measuring the full cost).
  if (const char* env = std::getenv("EMBERFALL_OPAQUE_CACHE"))
    cacheAllowed_ = cacheAllowed_ && std::string(env) != "0";
  glDisable(GL_CULL_FACE);
  ok_ = glGetError() == GL_NO_ERROR;
  if (!ok_) Debug::LogError("Render: GL set-up failed");
}

GlRenderer::~GlRenderer() {
  DestroyTargets();
  DestroyOpaqueCache();
  for (auto& [ptr, entry] : textures_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
  GLuint vaos[] = {cubeVao_, quadVao_, dynVao_, uiVao_};
  glDeleteVertexArrays(4, vaos);
  GLuint buffers[] = {cubeVbo_, quadVbo_, dynVbo_, uiVbo_, uiIbo_, instanceVbo_};
  glDeleteBuffers(6, buffers);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (sprite_.id) glDeleteProgram(sprite_.id);
}

void GlRenderer::SetDirect(bool direct) {
  direct = direct && samples_ <= 1;
  if (direct == direct_) return;
  DestroyTargets();
  direct_ = direct;
}

void GlRenderer::DestroyTargets() {
  GLuint fbos[] = {msaaFbo_, resolveFbo_};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {msaaColor_, msaaDepth_};
  glDeleteRenderbuffers(2, rbs);
  glDeleteTextures(1, &resolveColor_);
  msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = 0;
  width_ = height_ = 0;
  // A new target's depth buffer does not hold the kept pass's depth.
  cacheValid_ = false;
  cacheWidth_ = cacheHeight_ = 0;
  lastFrameKept_ = false;
}

void GlRenderer::DestroyOpaqueCache() {
  glDeleteFramebuffers(1, &cacheFbo_);
  glDeleteRenderbuffers(1, &cacheColor_);
  cacheFbo_ = cacheColor_ = 0;
  cacheFboWidth_ = cacheFboHeight_ = 0;
  cacheValid_ = false;
}

bool GlRenderer::EnsureOpaqueCache() {
  if (cacheFbo_ && cacheFboWidth_ == width_ && cacheFboHeight_ == height_) return true;
  DestroyOpaqueCache();
  glGenFramebuffers(1, &cacheFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo_);
  glGenRenderbuffers(1, &cacheColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, cacheColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, cacheColor_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  if (!complete) {
    Debug::LogWarning("Render: no framebuffer for keeping the opaque pass; drawing it every frame");
    DestroyOpaqueCache();
    cacheAllowed_ = false;
    return false;
  }
  cacheFboWidth_ = width_;
  cacheFboHeight_ = height_;
  return true;
}

void GlRenderer::EnsureTargets(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && HasTarget()) return;
  DestroyTargets();
  width_ = width;
  height_ = height;
  if (direct_) return;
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
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            msaaDepth_);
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
    boundSerial_ = 0;
    boundOpaque_ = true;
    boundUvScale_ = glm::vec2(1.0f);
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
  // A software rasteriser compiles a shader for each kind of picture it samples, and a
  // side that is a power of two is a kind of its own: the title's pictures came in three
  // kinds and the cubes' in two, about 30 ms of compiling each before the first frame. A
  // clamped picture with such a side is stored one texel longer there, its last row or
  // column repeated (what clamping would read anyway), and sampled over its own part.
  const bool padded =
      texture->wrapMode == WrapMode::Clamp && texture->filterMode != FilterMode::Trilinear;
  bool upload = e.version != texture->Version() || e.padded != padded;
  if (upload) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<Color32>& pixels = texture->GetPixels32();
    const int w = texture->width(), h = texture->height();
    auto longer = [&](int side) {
      return padded && (side & (side - 1)) == 0 && side < maxTextureSize_ ? side + 1 : side;
    };
    const int pw = longer(w), ph = longer(h);
    if (pw == w && ph == h) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
      if (pw > w) {  // the last column again
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, w - 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, 1, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      }
      const Color32* last = pixels.data() + static_cast<size_t>(h - 1) * w;
      if (ph > h)  // the last row again
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, last);
      if (pw > w && ph > h)
        glTexSubImage2D(GL_TEXTURE_2D, 0, w, h, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, last + w - 1);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    e.padded = padded;
    e.uvScale = {static_cast<float>(w) / static_cast<float>(pw),
                 static_cast<float>(h) / static_cast<float>(ph)};
    e.opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
    e.version = texture->Version();
    texture->gpuId = e.id;
    texture->gpuVersion = e.version;
    // The driver holds its own copy now; a picture that can be decoded again lets go of ours.
    texture->ReleasePixels();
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
    e.serial = ++serials_;
  }
  boundSerial_ = e.serial;
  boundOpaque_ = e.opaque;
  boundUvScale_ = e.uvScale;
  return e.id;
}

// Entries hold weak references, so the cache never keeps a picture alive. erase returns the next
// iterator, which is why the loop advances only in the other branch.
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
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  if (direct_ && backBufferProbe_ == 1) ProbeBackBuffer(false);
  frameComparable_ = false;
  deferring_ = false;
  listCount_ = 0;
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  Camera::AllCameras(cameras_);
  // Black where no camera draws; skipped when the first camera clears the whole screen.
  const Camera* first = cameras_.empty() ? nullptr : cameras_.front();
  held_ = cacheAllowed_ && cameras_.size() == 1 &&
          first->clearFlags == CameraClearFlags::SolidColor &&
          first->rect == glm::vec4(0, 0, 1, 1) && (coveredLast_ || frames_ == 1);
  if (!first || first->clearFlags != CameraClearFlags::SolidColor ||
      first->rect != glm::vec4(0, 0, 1, 1)) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras_) DrawCamera(*camera, scene);
}

void GlRenderer::DrawCamera(const Camera& camera, const Scene& scene) {
  int vx = static_cast<int>(std::lround(camera.rect.x * width_));
  int vy = static_cast<int>(std::lround(camera.rect.y * height_));
  int vw = std::max(1, static_cast<int>(std::lround(camera.rect.z * width_)));
  int vh = std::max(1, static_cast<int>(std::lround(camera.rect.w * height_)));
  glViewport(vx, vy, vw, vh);
  overlayViewport_[0] = vx;
  overlayViewport_[1] = vy;
  overlayViewport_[2] = vw;
  overlayViewport_[3] = vh;

  const glm::mat4 viewProj = camera.viewProjectionMatrix();
  const glm::vec3 camPos = camera.node()->position();
  const glm::vec3 camForward = camera.node()->forward();

  // Meshes: opaque first (grouped by mesh and texture), then transparent from far to
  // near (neighbours that match share a draw).
  using Item = MeshItem;
  std::vector<Item>& opaque = opaque_;
  std::vector<Item>& transparent = transparent_;
  opaque.clear();
  transparent.clear();
  RenderRegistry<MeshRenderer>::Collect(&scene, meshRenderers_);
  for (const MeshRenderer* r : meshRenderers_) {
    const Material& m = r->DrawnMaterial();
    Item item{r, &m, glm::dot(r->node()->position() - camPos, camForward)};
    (m.IsTransparent() ? transparent : opaque).push_back(item);
  }
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
    return a.material->mainTexture.get() < b.material->mainTexture.get();
  });
  InsertionSort(transparent.begin(), transparent.end(),
                [](const Item& a, const Item& b) { return a.distance > b.distance; });
  UseMeshProgram();
  // An opaque cube's faces turned away from the camera are always hidden behind its
  // others: culling them spares the rasteriser half of every cube's triangles. A node
  // that mirrors (negative determinant) turns the winding round, and so does a camera
  // whose view does (the world-to-eye matrix of a plain one flips z, determinant -1):
  // those cubes are drawn whole.
  const bool mirroredView = glm::determinant(glm::mat3(camera.worldToCameraMatrix())) > 0.0f;
  // Runs of neighbours that share a mesh, a texture and a blend: one instanced draw each.
  auto buildRuns = [&](const std::vector<Item>& items, bool blended, std::vector<MeshRun>& runs,
                       std::vector<MeshInstance>& instances) {
    runs.clear();
    instances.clear();
    for (size_t i = 0; i < items.size();) {
      const Item& first = items[i];
      MeshRun run{instances.size(), 0, first.renderer->mesh == MeshKind::Cube, false, 0};
      run.cull = !blended && run.cube && !mirroredView;
      Bind(first.material->mainTexture);  // uploads a new picture; its serial tells it apart
      run.texture = boundSerial_;
      const glm::vec2 part = boundUvScale_;  // of its texture that is the picture
      size_t j = i;
      for (; j < items.size(); ++j) {
        const Item& it = items[j];
        if (it.renderer->mesh != first.renderer->mesh ||
            it.material->mainTexture != first.material->mainTexture ||
            it.material->IsAdditive() != first.material->IsAdditive())
          break;
        glm::mat4 model = it.renderer->node()->LocalToWorldMatrix();
        run.cull = run.cull && glm::determinant(glm::mat3(model)) > 0.0f;
        instances.push_back(
            {viewProj * model, glm::transpose(glm::inverse(glm::mat3(model))),
             it.material->TintColor(),
             glm::vec4(it.material->mainTextureScale * part, it.material->mainTextureOffset * part),
             it.material->shader == ShaderKind::Lit ? 1.0f : 0.0f});
      }
      run.end = instances.size();
      runs.push_back(run);
      i = j;
    }
  };
  buildRuns(opaque, false, opaqueRuns_, opaqueInstances_);

  if (held_) {
    // Drawn at EndFrame, unless a cover hides it (see held_).
    heldClear_ = camera.clearColor;
    opaqueBox_ = PixelRect();
  } else {
    OpaquePass(camera, vx, vy, vw, vh);
  }

  buildRuns(transparent, true, transparentRuns_, transparentInstances_);

  // Particles and lines: camera-facing geometry built here, blended, not writing depth.
  dynVertices_.clear();
  dynDraws_.clear();
  auto addDraw = [&](size_t first, const std::shared_ptr<Texture2D>& texture, const glm::vec4& tint,
                     bool additive) {
    if (dynVertices_.size() <= first) return;
    Bind(texture);
    if (boundUvScale_ != glm::vec2(1.0f))
      for (size_t i = first; i < dynVertices_.size(); ++i) dynVertices_[i].uv *= boundUvScale_;
    dynDraws_.push_back({first, dynVertices_.size() - first, texture, tint, additive});
  };
  glm::quat camRot = camera.node()->rotation();
  RenderRegistry<ParticleSystem>::Collect(&scene, particleSystems_);
  for (ParticleSystem* ps : particleSystems_) {
    if (ps->particles().empty()) continue;
    const size_t first = dynVertices_.size();
    const auto& parts = ps->particles();
    std::vector<const Particle*>& order = particleOrder_;
    order.clear();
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
      for (int i : {0, 1, 2, 0, 2, 3}) dynVertices_.push_back(v[i]);
    }
    addDraw(first, ps->texture ? ps->texture : m.mainTexture, m.TintColor(), additive);
  }
  RenderRegistry<LineRenderer>::Collect(&scene, lineRenderers_);
  for (LineRenderer* line : lineRenderers_) {
    std::vector<glm::vec3>& pts = linePoints_;
    line->WorldPositions(pts);
    if (pts.size() < 2) continue;
    const size_t first = dynVertices_.size();
    size_t n = pts.size();
    std::vector<glm::vec3>& left = lineLeft_;
    std::vector<glm::vec3>& right = lineRight_;
    std::vector<glm::vec4>& colors = lineColors_;
    left.resize(n);
    right.resize(n);
    colors.resize(n);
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
      for (int k : {0, 1, 2, 0, 2, 3}) dynVertices_.push_back(v[k]);
    }
    static const Material kDefaultLine(ShaderKind::Transparent);
    const Material& m = line->material ? *line->material : kDefaultLine;
    addDraw(first, m.mainTexture, m.TintColor(), m.IsAdditive());
  }
  overlayViewProj_ = viewProj;

  // Where the overlay reaches on screen, for the next frame to know what to draw again.
  box_ = PixelRect();
  if (frameComparable_) {
    for (const MeshRun& run : transparentRuns_)
      for (size_t i = run.first; i < run.end; ++i)
        box_.Add(MeshBox(transparentInstances_[i].mvp, run.cube));
    for (const Vertex& v : dynVertices_) box_.Add(ScreenBox(viewProj, &v.position, 1));
  }
  if (!deferring_ && !held_) DrawOverlay3D();
}

void GlRenderer::OpaquePass(const Camera& camera, int vx, int vy, int vw, int vh) {
  // The cached opaque pass stands in for the clear and the opaque draws when this is the
  // only camera, it clears the whole screen, and what it draws is what it drew last time.
  const bool cacheable = cacheAllowed_ && cameras_.size() == 1 &&
                         camera.clearFlags == CameraClearFlags::SolidColor &&
                         camera.rect == glm::vec4(0, 0, 1, 1);
  // The same runs of the same meshes and textures: then only the instances that differ
  // (their boxes) changed.
  const bool sameRuns = cacheable && lastClear_ == camera.clearColor && cacheWidth_ == width_ &&
                        cacheHeight_ == height_ && opaqueRuns_.size() == lastOpaqueRuns_.size() &&
                        opaqueInstances_.size() == lastOpaqueInstances_.size() &&
                        std::equal(opaqueRuns_.begin(), opaqueRuns_.end(), lastOpaqueRuns_.begin(),
                                   [](const MeshRun& a, const MeshRun& b) {
                                     return a.first == b.first && a.end == b.end &&
                                            a.cube == b.cube && a.cull == b.cull &&
                                            a.texture == b.texture;
                                   });
  opaqueBox_ = PixelRect();
  if (sameRuns) {
    for (const MeshRun& run : opaqueRuns_)
      for (size_t i = run.first; i < run.end; ++i)
        if (std::memcmp(&opaqueInstances_[i], &lastOpaqueInstances_[i], sizeof(MeshInstance))) {
          opaqueBox_.Add(MeshBox(opaqueInstances_[i].mvp, run.cube));
          opaqueBox_.Add(MeshBox(lastOpaqueInstances_[i].mvp, run.cube));
        }
  }
  const bool unchanged = sameRuns && opaqueBox_.Empty();
  glDisable(GL_SCISSOR_TEST);
  frameComparable_ = cacheable;
  deferring_ = sameRuns && cacheValid_ && lastFrameKept_ &&
               (!direct_ || (windowKeepsFrames_ && backBufferProbe_ == 2));
  if (deferring_) {
    // Drawn at EndFrame, where the frame changed; a changed pass is drawn from last*.
    ++cacheHits_;
    if (!unchanged) {
      std::swap(opaqueRuns_, lastOpaqueRuns_);
      std::swap(opaqueInstances_, lastOpaqueInstances_);
    }
  } else if (unchanged && cacheValid_) {
    CopyColour(cacheFbo_, DrawFbo(), {0, 0, width_, height_});
    ++cacheHits_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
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
    DrawMeshRuns(opaque_, opaqueRuns_, opaqueInstances_, false);
    // Kept once the pass has come out the same twice running: while the board moves,
    // a copy every frame would only add to it.
    cacheValid_ = false;
    if (unchanged && frames_ >= kFirstKeptFrame && EnsureOpaqueCache()) {
      CopyColour(DrawFbo(), cacheFbo_, {0, 0, width_, height_});
      cacheValid_ = true;
    }
    if (cacheable) {
      std::swap(opaqueRuns_, lastOpaqueRuns_);
      std::swap(opaqueInstances_, lastOpaqueInstances_);
      lastClear_ = camera.clearColor;
      cacheWidth_ = width_;
      cacheHeight_ = height_;
    }
  }
}

void GlRenderer::CopyColour(unsigned from, unsigned to, const PixelRect& r) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
}

void GlRenderer::UseMeshProgram() {
  glUseProgram(meshProgram_);
  glUniform1i(uMeshTex_, 0);
  glUniform3fv(uMeshLightDir_, 1, glm::value_ptr(kLightDir));
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawMeshRuns(const std::vector<MeshItem>& items, const std::vector<MeshRun>& runs,
                              const std::vector<GlMeshInstance>& instances, bool blended) {
  size_t item = 0;
  for (const MeshRun& run : runs) {
    const MeshItem& first = items[item];
    item += run.end - run.first;
    SetBlend(blended, first.material->IsAdditive());
    Bind(first.material->mainTexture);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>((run.end - run.first) * sizeof(GlMeshInstance)),
                 instances.data() + run.first, GL_STREAM_DRAW);
    if (run.cull) glEnable(GL_CULL_FACE);
    glBindVertexArray(run.cube ? cubeVao_ : quadVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, run.cube ? 36 : 6,
                          static_cast<GLsizei>(run.end - run.first));
    if (run.cull) glDisable(GL_CULL_FACE);
  }
}

void GlRenderer::DrawOverlay3D() {
  glViewport(overlayViewport_[0], overlayViewport_[1], overlayViewport_[2], overlayViewport_[3]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  UseMeshProgram();
  DrawMeshRuns(transparent_, transparentRuns_, transparentInstances_, true);
  glUseProgram(sprite_.id);
  for (const DynamicDraw& d : dynDraws_)
    FlushDynamic(dynVertices_.data() + d.first, d.count, overlayViewProj_, d.texture, d.tint,
                 d.additive);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

GlRenderer::PixelRect GlRenderer::PixelRect::Within(int width, int height) const {
  return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
}

void GlRenderer::PixelRect::Add(const PixelRect& r) {
  if (r.Empty()) return;
  if (Empty()) {
    *this = r;
    return;
  }
  x0 = std::min(x0, r.x0);
  y0 = std::min(y0, r.y0);
  x1 = std::max(x1, r.x1);
  y1 = std::max(y1, r.y1);
}

GlRenderer::PixelRect GlRenderer::MeshBox(const glm::mat4& mvp, bool cube) const {
  // A cube's eight corners; a quad's four, in its z = 0 plane.
  static const glm::vec3 kCube[8] = {
      {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
      {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
  static const glm::vec3 kQuad[4] = {
      {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
  return cube ? ScreenBox(mvp, kCube, 8) : ScreenBox(mvp, kQuad, 4);
}

GlRenderer::PixelRect GlRenderer::ScreenBox(const glm::mat4& mvp, const glm::vec3* points,
                                            size_t count) const {
  const PixelRect screen{0, 0, width_, height_};
  PixelRect box;
  for (size_t i = 0; i < count; ++i) {
    glm::vec4 c = mvp * glm::vec4(points[i], 1.0f);
    // Behind the eye a point's projection means nothing: the whole screen may change.
    if (!(c.w > 1e-5f)) return screen;
    const float x = (c.x / c.w * 0.5f + 0.5f) * overlayViewport_[2] + overlayViewport_[0];
    const float y = (c.y / c.w * 0.5f + 0.5f) * overlayViewport_[3] + overlayViewport_[1];
    if (!std::isfinite(x) || !std::isfinite(y)) return screen;
    // A pixel beyond on every side, for rounding and the filter's reach.
    box.Add({static_cast<int>(std::floor(std::clamp(x, -1e6f, 1e6f))) - 2,
             static_cast<int>(std::floor(std::clamp(y, -1e6f, 1e6f))) - 2,
             static_cast<int>(std::ceil(std::clamp(x, -1e6f, 1e6f))) + 2,
             static_cast<int>(std::ceil(std::clamp(y, -1e6f, 1e6f))) + 2});
  }
  return box.Within(width_, height_);
}

void GlRenderer::FlushDynamic(const Vertex* vertices, size_t count, const glm::mat4& mvp,
                              const std::shared_ptr<Texture2D>& texture, const glm::vec4& tint,
                              bool additive) {
  if (count == 0) return;
  SetBlend(true, additive);
  glUniformMatrix4fv(sprite_.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform4fv(sprite_.tint, 1, glm::value_ptr(tint));
  Bind(texture);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

namespace {
bool Invisible(const DrawList& list, const DrawCommand& cmd) {
  for (unsigned k = 0; k < cmd.indexCount; ++k) {
    const unsigned vi = list.indices[cmd.firstIndex + k];
    if (vi >= list.vertices.size() || list.vertices[vi].color.a > 0.0f) return false;
  }
  return true;
}
}  // namespace

void GlRenderer::Draw2D(const DrawList& list) {
  if (!ok_) return;
  if (cacheAllowed_) {
    if (listCount_ < kLists) {
      lists_[listCount_] = list;  // for the next frame to compare with, or to draw at EndFrame
      std::vector<uint64_t>& versions = versions_[listCount_];
      versions.clear();
      for (const DrawCommand& cmd : list.commands)
        versions.push_back(cmd.texture ? cmd.texture->Version() : 0);
    } else if (deferring_) {
      // More lists than are kept: this frame is drawn whole, now (a list drawn over a
      // part drawn again would blend twice where the last frame's copy of it stayed).
      lastListCount_ = -1;
      DrawChanged();
      deferring_ = false;
    } else if (held_) {
      DrawHeld();  // nor can a cover among them be found
    }
    ++listCount_;
    if (deferring_ || held_) return;
  }
  DrawList2D(list, nullptr);
}

void GlRenderer::DrawList2D(const DrawList& list, const PixelRect* limit, size_t from) {
  if (list.commands.empty() || !HasTarget()) return;
  // Batches: runs of commands with the same clipping, blending and texture (plain-colour
  // quads join any), each drawn at once. Commands own contiguous index ranges and their
  // own vertices, so a vertex's slot is its command's texture's slot.
  using Batch = Batch2D;
  std::vector<Batch>& batches = batches_;
  batches.clear();
  uiScratch_.resize(list.vertices.size());
  for (size_t i = 0; i < list.vertices.size(); ++i) {
    const DrawVertex& v = list.vertices[i];
    uiScratch_[i] = {v.position, v.uv, v.color, -1.0f};
  }
  for (size_t c = from; c < list.commands.size(); ++c) {
    const DrawCommand& cmd = list.commands[c];
    // Nothing to see (a finished fade, a hidden panel): a software rasteriser would
    // still blend every pixel of it.
    if (Invisible(list, cmd)) continue;
    bool join = false;
    int slot = -1;
    if (!batches.empty()) {
      const Batch& b = batches.back();
      const DrawCommand& prev = list.commands[b.endCommand - 1];
      join = prev.clip == cmd.clip && prev.clipRect == cmd.clipRect &&
             prev.additive == cmd.additive && prev.firstIndex + prev.indexCount == cmd.firstIndex;
      if (join && cmd.texture) {
        for (int t = 0; t < b.textureCount; ++t)
          if (*b.textures[t] == cmd.texture) slot = t;
        join = slot >= 0 || b.textureCount < kSlots;
      }
    }
    if (!join) batches.push_back({c, c, {}, 0});
    Batch& b = batches.back();
    if (slot < 0 && cmd.texture) {
      slot = b.textureCount;
      b.textures[b.textureCount++] = &cmd.texture;
    }
    b.endCommand = c + 1;
    glm::vec2 part(1.0f);
    if (cmd.texture) {
      Bind(cmd.texture);
      part = boundUvScale_;
    }
    for (unsigned k = 0; k < cmd.indexCount; ++k) {
      unsigned vi = list.indices[cmd.firstIndex + k];
      if (vi >= uiScratch_.size()) continue;
      uiScratch_[vi].slot = static_cast<float>(slot);
      uiScratch_[vi].uv = list.vertices[vi].uv * part;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glm::mat4 ortho =
      glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -1.0f, 1.0f);
  glm::vec4 white(1.0f);
  for (const SpriteProgram* p : {&sprite_}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->mvp, 1, GL_FALSE, glm::value_ptr(ortho));
    glUniform4fv(p->tint, 1, glm::value_ptr(white));
  }
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiScratch_.size() * sizeof(UiVertex)),
               uiScratch_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(unsigned)), list.indices.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : batches) {
    const DrawCommand& first = list.commands[b.firstCommand];
    const DrawCommand& last = list.commands[b.endCommand - 1];
    unsigned count = last.firstIndex + last.indexCount - first.firstIndex;
    if (count == 0) continue;
    if (first.clip || limit) {
      PixelRect r = limit ? *limit : PixelRect{0, 0, width_, height_};
      if (first.clip) {
        const int x = static_cast<int>(std::floor(first.clipRect.x));
        const int y = static_cast<int>(std::floor(first.clipRect.y));
        r.x0 = std::max(r.x0, x);
        r.y0 = std::max(r.y0, y);
        r.x1 = std::min(r.x1, x + std::max(0, static_cast<int>(std::ceil(first.clipRect.z))));
        r.y1 = std::min(r.y1, y + std::max(0, static_cast<int>(std::ceil(first.clipRect.w))));
      }
      if (r.Empty()) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    SetBlend(true, first.additive);
    glUseProgram(sprite_.id);
    for (int t = 0; t < b.textureCount; ++t) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(t));
      Bind(*b.textures[t]);
    }
    glActiveTexture(GL_TEXTURE0);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(first.firstIndex) * sizeof(unsigned)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

namespace {
bool SameCommand(const DrawList& a, const DrawCommand& ca, uint64_t va, const DrawList& b,
                 const DrawCommand& cb, uint64_t vb) {
  if (ca.texture != cb.texture || va != vb || ca.clip != cb.clip || ca.additive != cb.additive ||
      ca.indexCount != cb.indexCount || (ca.clip && ca.clipRect != cb.clipRect))
    return false;
  for (unsigned k = 0; k < ca.indexCount; ++k) {
    const unsigned ia = a.indices[ca.firstIndex + k], ib = b.indices[cb.firstIndex + k];
    if (ia >= a.vertices.size() || ib >= b.vertices.size()) return false;
    if (std::memcmp(&a.vertices[ia], &b.vertices[ib], sizeof(DrawVertex)) != 0) return false;
  }
  return true;
}
}  // namespace

GlRenderer::PixelRect GlRenderer::CommandBox(const DrawList& list, const DrawCommand& cmd) const {
  PixelRect box;
  for (unsigned k = 0; k < cmd.indexCount; ++k) {
    const unsigned vi = list.indices[cmd.firstIndex + k];
    if (vi >= list.vertices.size()) continue;
    const glm::vec2 p = glm::clamp(list.vertices[vi].position, glm::vec2(-1e6f), glm::vec2(1e6f));
    box.Add({static_cast<int>(std::floor(p.x)) - 1, static_cast<int>(std::floor(p.y)) - 1,
             static_cast<int>(std::ceil(p.x)) + 1, static_cast<int>(std::ceil(p.y)) + 1});
  }
  return box.Within(width_, height_);
}

void GlRenderer::DrawChanged() {
  const PixelRect screen{0, 0, width_, height_};
  PixelRect dirty = box_;
  dirty.Add(lastBox_);
  dirty.Add(opaqueBox_);
  bool all = listCount_ != lastListCount_ || listCount_ > kLists;
  for (int k = 0; !all && k < listCount_; ++k) {
    const DrawList& a = lists_[k];
    const DrawList& b = lastLists_[k];
    if (a.commands.size() != b.commands.size()) {
      all = true;
      break;
    }
    for (size_t c = 0; c < a.commands.size(); ++c)
      if (!SameCommand(a, a.commands[c], versions_[k][c], b, b.commands[c], lastVersions_[k][c])) {
        dirty.Add(CommandBox(a, a.commands[c]));
        dirty.Add(CommandBox(b, b.commands[c]));
      }
  }
  // Most of the screen: drawing it whole costs the same and skips the box's edges.
  if (all || dirty.Area() * 5 > screen.Area() * 4) dirty = screen;
  if (dirty.Empty()) {
    ++skippedFrames_;
    return;
  }
  if (dirty.Area() < screen.Area()) ++partialFrames_;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  glEnable(GL_SCISSOR_TEST);
  if (!opaqueBox_.Empty()) {
    // The changed meshes' boxes: the pass drawn again there, and kept.
    const PixelRect& b = opaqueBox_;
    glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    // This frame's pass, moved into last* when it was compared.
    ClearAndDrawOpaque(lastClear_, lastOpaqueRuns_, lastOpaqueInstances_);
    CopyColour(DrawFbo(), cacheFbo_, b);
  }
  glScissor(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
  CopyColour(cacheFbo_, DrawFbo(), dirty);
  DrawOverlay3D();
  for (int k = 0; k < std::min(listCount_, kLists); ++k) DrawList2D(lists_[k], &dirty);
  glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::CoversScreen(const DrawList& list, const DrawCommand& cmd) {
  if (cmd.additive || cmd.indexCount % 6 != 0) return false;
  const glm::vec4& c = cmd.clipRect;
  if (cmd.clip && (c.x > 0.0f || c.y > 0.0f || c.x + c.z < static_cast<float>(width_) ||
                   c.y + c.w < static_cast<float>(height_)))
    return false;
  for (unsigned q = 0; q < cmd.indexCount; q += 6) {
    const unsigned* ix = &list.indices[cmd.firstIndex + q];
    // A quad as DrawList::AddQuad makes it: corners 0 1 2 3, triangles 0 1 2 and 0 2 3.
    if (ix[3] != ix[0] || ix[4] != ix[2] ||
        std::max({ix[0], ix[1], ix[2], ix[5]}) >= list.vertices.size())
      continue;
    const DrawVertex* v[4] = {&list.vertices[ix[0]], &list.vertices[ix[1]], &list.vertices[ix[2]],
                              &list.vertices[ix[5]]};
    // A white fade's first frames start a hair under full alpha: what lets less than half
    // a level of colour through leaves the frame as it would be drawn.
    constexpr float kOpaque = 1.0f - 0.5f / 255.0f;
    bool opaque = true;
    for (const DrawVertex* p : v) opaque = opaque && p->color.a >= kOpaque;
    const glm::vec2 a = v[0]->position, b = v[2]->position;
    // Opposite corners at 0 and 2, the others at the remaining two: an upright rectangle.
    const bool upright =
        (v[1]->position == glm::vec2(b.x, a.y) && v[3]->position == glm::vec2(a.x, b.y)) ||
        (v[1]->position == glm::vec2(a.x, b.y) && v[3]->position == glm::vec2(b.x, a.y));
    if (!opaque || !upright || std::min(a.x, b.x) > 0.0f || std::min(a.y, b.y) > 0.0f ||
        std::max(a.x, b.x) < static_cast<float>(width_) ||
        std::max(a.y, b.y) < static_cast<float>(height_))
      continue;
    if (!cmd.texture) return true;
    // Asked only of a quad over the whole screen: uploads a picture not drawn yet, which
    // tells whether it is opaque.
    Bind(cmd.texture);
    return boundOpaque_;
  }
  return false;
}

bool GlRenderer::FindCover(int& list, size_t& command) {
  if (!cacheAllowed_ || listCount_ > kLists) return false;
  for (int k = listCount_ - 1; k >= 0; --k)
    for (size_t c = lists_[k].commands.size(); c-- > 0;)
      if (CoversScreen(lists_[k], lists_[k].commands[c])) {
        list = k;
        command = c;
        return true;
      }
  return false;
}

void GlRenderer::ClearAndDrawOpaque(const glm::vec4& clear, const std::vector<MeshRun>& runs,
                                    const std::vector<GlMeshInstance>& instances) {
  glViewport(overlayViewport_[0], overlayViewport_[1], overlayViewport_[2], overlayViewport_[3]);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  UseMeshProgram();
  DrawMeshRuns(opaque_, runs, instances, false);
}

void GlRenderer::DrawHeld() {
  held_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  glDisable(GL_SCISSOR_TEST);
  ClearAndDrawOpaque(heldClear_, opaqueRuns_, opaqueInstances_);
  // The depth now is this pass's, not the kept one's: the next frame draws its pass whole.
  cacheValid_ = false;
  DrawOverlay3D();
  for (int k = 0; k < std::min(listCount_, kLists); ++k) DrawList2D(lists_[k], nullptr);
}

void GlRenderer::EndFrame() {
  if (!ok_) return;
  int coverList = 0;
  size_t coverCommand = 0;
  const bool covered = FindCover(coverList, coverCommand);
  if (held_) {
    if (covered) {
      // Only the cover and what lies on it; the target under it is left as it was.
      held_ = false;
      ++coveredFrames_;
      glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
      for (int k = coverList; k < listCount_; ++k)
        DrawList2D(lists_[k], nullptr, k == coverList ? coverCommand : 0);
    } else {
      DrawHeld();
    }
  }
  coveredLast_ = covered;
  if (deferring_) DrawChanged();
  deferring_ = false;
  if (cacheAllowed_) {
    // What the next frame compares itself with.
    lastFrameKept_ = frameComparable_ && listCount_ <= kLists;
    for (int k = 0; k < std::min(listCount_, kLists); ++k) {
      std::swap(lists_[k], lastLists_[k]);
      std::swap(versions_[k], lastVersions_[k]);
    }
    lastListCount_ = listCount_;
    lastBox_ = box_;
  }
  listCount_ = 0;
  frameComparable_ = false;
  if (direct_ || !resolveFbo_ || samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present(int drawableWidth, int drawableHeight) {
  if (ok_ && direct_ && windowKeepsFrames_ && cacheAllowed_ && backBufferProbe_ == 0 &&
      lastFrameKept_)
    ProbeBackBuffer(true);
  if (!ok_ || direct_ || !resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                    drawableWidth == width_ && drawableHeight == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::ProbeBackBuffer(bool beforeSwap) {
  Color32 now[16];
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(width_ / 2 - 2, height_ / 2 - 2, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, now);
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
  if (beforeSwap) {
    // Black would read the same from a cleared buffer: look again on a later frame.
    bool black = true;
    for (const Color32& c : now) black = black && c.r == 0 && c.g == 0 && c.b == 0;
    if (black) return;
    std::copy(std::begin(now), std::end(now), probePixels_);
    backBufferProbe_ = 1;
    return;
  }
  bool same = true;
  for (int i = 0; i < 16; ++i)
    same = same && now[i].r == probePixels_[i].r && now[i].g == probePixels_[i].g &&
           now[i].b == probePixels_[i].b;
  backBufferProbe_ = same ? 2 : 3;
  if (!same) Debug::Log("Render: the window does not keep its last frame; each is drawn whole");
}

bool GlRenderer::ReadPixels(int x, int y, int w, int h, std::vector<Color32>& out) {
  if (!ok_ || !HasTarget() || w <= 0 || h <= 0) return false;
  out.assign(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
  // Only the part inside the frame is read; the rest stays black.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return true;
  std::vector<Color32> part(static_cast<size_t>(x1 - x0) * (y1 - y0));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, direct_ ? 0 : resolveFbo_);
  if (direct_) glReadBuffer(GL_BACK);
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

// Blocks until the GPU has completed all commands issued so far.
void GlRenderer::Finish() {
  if (ok_) glFinish();
}
