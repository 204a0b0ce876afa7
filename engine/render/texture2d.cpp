#include "engine/render/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace ember {

namespace {
Texture2D::ReadBack readBack = nullptr;

glm::vec4 ToFloat(Color32 c) { return glm::vec4(c) / 255.0f; }
Color32 ToByte(const glm::vec4& c) {
  return Color32(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Converts any SDL surface to our layout: RGBA bytes, bottom row first.
bool FromSurface(SDL_Surface* src, int& w, int& h, std::vector<Color32>& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return false;
  w = rgba->w;
  h = rgba->h;
  out.resize(static_cast<size_t>(w) * h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&out[static_cast<size_t>(h - 1 - y) * w], row, static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color32 fill) {
  Resize(width, height);
  pixels_.assign(pixels_.size(), fill);
}

void Texture2D::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0));
  Apply();
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
  std::vector<glm::vec4> out(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), out.begin(), ToFloat);
  return out;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return Color32(0);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

glm::vec4 Texture2D::GetPixel(int x, int y) const { return ToFloat(GetPixel32(x, y)); }

glm::vec4 Texture2D::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return glm::vec4(0.0f);
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  glm::vec4 a = glm::mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  glm::vec4 b = glm::mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return glm::mix(a, b, ty);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Debug::LogError("Texture2D::SetPixels: {} pixels given for a {}x{} texture", pixels.size(),
                    width_, height_);
    return;
  }
  pixels_ = pixels;
}

void Texture2D::SetPixels(const std::vector<glm::vec4>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Debug::LogError("Texture2D::SetPixels: {} pixels given for a {}x{} texture", pixels.size(),
                    width_, height_);
    return;
  }
  std::transform(pixels.begin(), pixels.end(), pixels_.begin(), ToByte);
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = ToByte(color);
}

void Texture2D::SetReadBack(ReadBack fn) { readBack = fn; }

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
  std::vector<Color32> frame;
  if (w <= 0 || h <= 0) return;
  if (!readBack || !readBack(x, y, w, h, frame) || frame.size() != static_cast<size_t>(w) * h)
    frame.assign(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      int tx = destX + col, ty = destY + row;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      pixels_[static_cast<size_t>(ty) * width_ + tx] = frame[static_cast<size_t>(row) * w + col];
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ <= 0 || height_ <= 0) return out;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return out;
  SDL_LockSurface(s);
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                &pixels_[static_cast<size_t>(height_ - 1 - y) * width_],
                static_cast<size_t>(width_) * 4);
  SDL_UnlockSurface(s);
  // Encode into a growing memory buffer.
  size_t cap = static_cast<size_t>(width_) * height_ * 4 + 4096;
  std::vector<uint8_t> buf(cap);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
    Sint64 size = SDL_RWtell(rw);
    if (size > 0) out.assign(buf.begin(), buf.begin() + size);
  } else {
    Debug::LogError("Texture2D::EncodeToPNG failed: {}", SDL_GetError());
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

bool Texture2D::SavePNG(const std::string& file) const {
  std::vector<uint8_t> png = EncodeToPNG();
  if (png.empty()) return false;
  std::string tmp = file + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Debug::LogError("Texture2D: cannot write {}", file);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    Debug::LogError("Texture2D: writing {} failed", file);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return false;
  int w = 0, h = 0;
  std::vector<Color32> px;
  bool ok = FromSurface(s, w, h, px);
  SDL_FreeSurface(s);
  if (!ok) return false;
  width_ = w;
  height_ = h;
  pixels_ = std::move(px);
  Apply();
  return true;
}

bool Texture2D::LoadImageFile(const std::string& file) {
  std::string data, why;
  if (!ReadFile(file, data, file_limit::IMAGE, &why)) {
    Debug::LogError("Texture2D: cannot read {}: {}", file, why);
    return false;
  }
  return LoadImage(std::vector<uint8_t>(data.begin(), data.end()));
}

std::vector<std::string> Texture2D::Extensions() { return {".png", ".jpg", ".jpeg"}; }

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& file, const std::string&) {
  auto t = std::make_shared<Texture2D>();
  if (!t->LoadImageFile(file)) {
    Debug::LogError("Texture2D: {} is not a readable image", file);
    return nullptr;
  }
  return t;
}

}  // namespace ember
