/*
 * Builds sprites as a texture plus a pixel rectangle and shares those loaded by path through one
 * process-wide cache. Sprites made with Create stay out of that cache.
 */
#include "engine/ui/sprite.h"

#include <map>

#include "engine/core/resources.h"

using namespace ember;

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture,
                                       const std::string& name) {
  if (!texture) return nullptr;
  return Create(
      texture,
      Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
      name);
}

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture, const Rect& rect,
                                       const std::string& name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = texture;
  s->rect = rect;
  s->name = name;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto& cache = Cache();
  // A cached null is returned as well, so a path that failed isn't tried again until ResetCache.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto sprite = Create(Resources::Load<Texture2D>(path), path);
  cache[path] = sprite;  // a miss is kept too: Resources logs it once
  return sprite;
}

glm::vec4 Sprite::uvRect() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  // On a 256 x 128 texture, the rect (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5): origin
  // first, then size.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void Sprite::ResetCache() {
  // Drops only the cache's references; sprites still held elsewhere live on, and a later Load
  // makes a new object.
  Cache().clear();
}
