/*
 * Turns a sprite into quads: the whole rect, a strip of it, or a pie swept around its centre.
 * OnPopulateMesh first shrinks the rect if the aspect must hold, then picks the shape from type,
 * fillMethod and fillAmount. Positions and UVs are cut by the same fraction, so a partly filled
 * picture is cropped, not squeezed. An override sprite replaces the normal one for texture, mesh
 * and sizes alike.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ember;

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the rect's centre at angle a leaves the rect.
glm::vec2 EdgePoint(const Rect& r, float a) {
  const glm::vec2 c = r.center();
  const glm::vec2 d(std::cos(a), std::sin(a));
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Of the distances to the vertical and horizontal sides, the smaller is where the ray leaves
  // first. A direction nearly parallel to a side skips it, which avoids dividing by almost zero.
  float t = 1e30f;
  if (std::abs(d.x) > 1e-6f) t = std::min(t, hw / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, hh / std::abs(d.y));
  return c + d * t;
}

// Derives the UV from where p lies in the rect, so the slices of a pie join into one undistorted
// picture. A rect without width or height uses the start of the UV range.
UIVertex MakeVertex(const glm::vec2& p, const Rect& r, const glm::vec4& uv, Color32 col) {
  const float u = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
  const float v = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
  return {{p.x, p.y, 0.0f}, {uv.x + u * uv.z, uv.y + v * uv.w}, col};
}

// A pie of the rect swept from the origin; each slice between two edge points (rect
// corners included) is a triangle stored as a quad with its last corner repeated.
void AddRadial(VertexHelper& vh, const Rect& r, const glm::vec4& uv, Color32 col, float fill,
               int origin, bool clockwise) {
  // Start angles for origins 0 to 3: bottom, right, top, left. Other values are clamped into the
  // table.
  static const float kStart[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
  const float a0 = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 2.0f * kPi * fill * (clockwise ? -1.0f : 1.0f);
  std::vector<float> angles{0.0f};
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  for (float corner :
       {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    // The corner's offset along the sweep, in [0, 2pi).
    float off = (corner - a0) * (clockwise ? -1.0f : 1.0f);
    off = std::fmod(off, 2.0f * kPi);
    if (off < 0) off += 2.0f * kPi;
    // Only corners strictly inside the sweep split it. A quarter fill of a square from the bottom,
    // clockwise, has one at 45 degrees, so the angles 0, 45 and 90 give two triangles.
    if (off > 0 && off < std::abs(sweep)) angles.push_back(off);
  }
  angles.push_back(std::abs(sweep));
  // Corners were added in a fixed order, not sweep order; neighbouring angles must be adjacent to
  // form slices.
  std::sort(angles.begin(), angles.end());
  const glm::vec2 c = r.center();
  const float dir = clockwise ? -1.0f : 1.0f;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    glm::vec2 p0 = EdgePoint(r, a0 + dir * angles[i]);
    glm::vec2 p1 = EdgePoint(r, a0 + dir * angles[i + 1]);
    const UIVertex quad[4] = {MakeVertex(c, r, uv, col), MakeVertex(p0, r, uv, col),
                              MakeVertex(p1, r, uv, col), MakeVertex(p1, r, uv, col)};
    vh.AddQuad(quad);
  }
}

}  // namespace

std::shared_ptr<Texture2D> Image::mainTexture() const {
  const auto& s = activeSprite();
  return s ? s->texture : nullptr;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  const auto& s = activeSprite();
  const glm::vec4 uv = s ? s->uvRect() : glm::vec4(0, 0, 1, 1);
  const Color32 col = ToColor32(color);
  if (s && preserveAspect && s->rect.height > 0 && r.height > 0) {
    const float spriteAspect = s->rect.width / s->rect.height;
    const float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
      const float h = r.width / spriteAspect;
      // Sharing the freed room by pivot keeps the pivot point in place: a 2:1 sprite in a 100 by
      // 100 rect gets height 50, and pivot 0.5 raises the bottom by 25.
      r.y += (r.height - h) * rectTransform().pivot().y;
      r.height = h;
    } else {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * rectTransform().pivot().x;
      r.width = w;
    }
  }
  if (type == Type::Simple) {
    vh.AddRect({r.x, r.y, r.width, r.height}, uv, col);
    return;
  }
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // An empty fill adds no quad at all.
  if (fill <= 0.0f) return;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * fill;
      // Filling from the right moves both the left edge and the UV start: width 100 at fill 0.25
      // draws the last 25 units with the last quarter of the sprite.
      const float x = fillOrigin == ORIGIN_RIGHT ? r.xMax() - w : r.x;
      const float u = fillOrigin == ORIGIN_RIGHT ? uv.x + uv.z * (1 - fill) : uv.x;
      vh.AddRect({x, r.y, w, r.height}, {u, uv.y, uv.z * fill, uv.w}, col);
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.height * fill;
      const float y = fillOrigin == ORIGIN_TOP ? r.yMax() - h : r.y;
      const float v = fillOrigin == ORIGIN_TOP ? uv.y + uv.w * (1 - fill) : uv.y;
      vh.AddRect({r.x, y, r.width, h}, {uv.x, v, uv.z, uv.w * fill}, col);
      break;
    }
    case FillMethod::Radial360:
      // A full circle covers the whole rect, so one quad replaces the slices.
      if (fill >= 1.0f)
        vh.AddRect({r.x, r.y, r.width, r.height}, uv, col);
      else
        AddRadial(vh, r, uv, col, fill, fillOrigin, fillClockwise);
      break;
  }
}

float Image::preferredWidth() const {
  const auto& s = activeSprite();
  return s ? s->rect.width : 0.0f;
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  return s ? s->rect.height : 0.0f;
}

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  if (!s) return;
  RectTransform rt = rectTransform();
  // Goes through the current anchors, so a stretched rect also ends up at the sprite's size.
  rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, s->rect.width);
  rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, s->rect.height);
}
