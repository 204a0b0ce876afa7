/*
 * Keeps a picture's pixels in memory and converts them to and from image files, SDL surfaces and
 * the rendered frame. The pixels may be absent: a PNG loaded from a file has only its size until
 * Pixels() decodes it, and ReleasePixels can drop them again while file_ still names their source.
 * Readers go through Pixels(); writers go through OwnPixels(), which forgets the file so that
 * edits cannot be dropped. The pixel setters and ReadPixels do not raise the version, so callers
 * follow them with Apply(), while Resize and LoadImage call it themselves.
 */
#include "engine/render/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace ember {

namespace {
// One hook shared by all textures; null until SetReadBack installs one.
Texture2D::ReadBack readBack = nullptr;

glm::vec4 ToFloat(Color32 c) { return glm::vec4(c) / 255.0f; }
// Clamping keeps values above 1 from wrapping round, and adding 0.5 rounds to the nearest byte:
// 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
Color32 ToByte(const glm::vec4& c) {
  return Color32(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Converts any SDL surface to our layout: RGBA bytes, bottom row first.
bool FromSurface(SDL_Surface* src, int& w, int& h, std::vector<Color32>& out) {
  // On a little-endian machine this packed format lies in memory as R, G, B, A, matching Color32.
  // Only the converted copy is freed here; src stays the caller's.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return false;
  w = rgba->w;
  h = rgba->h;
  out.resize(static_cast<size_t>(w) * h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    // Copied row by row because pitch may be wider than w * 4 bytes, and to flip the picture: with
    // h = 4, surface row 0 lands in our row 3.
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
  // The picture no longer matches its file, so it must not be decoded from there again.
  file_.clear();
  held_ = true;
  const size_t count = static_cast<size_t>(width_) * height_;
  // A picture resized larger again and again (a text being rewritten) doubles its memory,
  // so the sizes that follow fit in what it has; a new picture takes its size exactly.
  if (count > pixels_.capacity() && pixels_.capacity() > 0)
    pixels_.reserve(std::max(count, pixels_.capacity() * 2));
  // The old picture is neither kept nor scaled; all pixels become transparent. With room for 100
  // pixels, a request for 120 reserves 200, and a later 150 then allocates nothing.
  pixels_.assign(count, Color32(0));
  Apply();
}

const std::vector<Color32>& Texture2D::Pixels() const {
  if (held_) return pixels_;
  // Set before decoding, so a file that fails is not read again on each access; the transparent
  // result stays until ReleasePixels drops it. This const method writes mutable members, so
  // concurrent readers need a lock.
  held_ = true;
  std::string data;
  int w = 0, h = 0;
  std::vector<Color32> px;
  SDL_RWops* rw = nullptr;
  SDL_Surface* s = nullptr;
  // The decoder's limit, as at a first load (not the text one).
  if (ReadFile(file_, data, file_limit::IMAGE))
    rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 makes SDL_image close the stream, even on failure. The stream reads straight from data,
  // which must therefore live until decoding is done.
  if (rw) s = IMG_Load_RW(rw, 1);
  // The size must match because the rest of the class indexes pixels_ by width_ and height_.
  bool ok = s && FromSurface(s, w, h, px) && w == width_ && h == height_;
  if (s) SDL_FreeSurface(s);
  if (ok) {
    pixels_ = std::move(px);
  } else {
    // Its header read well at load; a picture broken further in (or changed on disk)
    // shows as transparent at the size the game already laid out.
    Debug::LogError("Texture2D: {} cannot be decoded{}", file_, s ? " (its size changed)" : "");
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0));
  }
  return pixels_;
}

std::vector<Color32>& Texture2D::OwnPixels() {
  // Decode first, then forget the file: in the other order Pixels() would have no path to read,
  // and an edit of one pixel would lose the rest of the picture.
  Pixels();
  file_.clear();
  return pixels_;
}

bool Texture2D::ReleasePixels() const {
  if (file_.empty() || !held_) return false;
  // Swapping with an empty vector gives the memory back, which clear() would not. Size and version
  // stay, so the picture does not count as changed.
  std::vector<Color32>().swap(pixels_);
  held_ = false;
  return true;
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
  const auto& pixels = Pixels();
  std::vector<glm::vec4> out(pixels.size());
  std::transform(pixels.begin(), pixels.end(), out.begin(), ToFloat);
  return out;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  const auto& pixels = Pixels();
  // Has to precede the clamps: with a width of 0 the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (pixels.empty()) return Color32(0);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels[static_cast<size_t>(y) * width_ + x];
}

glm::vec4 Texture2D::GetPixel(int x, int y) const { return ToFloat(GetPixel32(x, y)); }

glm::vec4 Texture2D::GetPixelBilinear(float u, float v) const {
  if (Pixels().empty()) return glm::vec4(0.0f);
  // Pixel centres lie at half steps. In a texture 4 wide, u = 0.5 gives fx = 1.5, an equal mix of
  // columns 1 and 2. At u = 0, fx is -0.5 and floor gives column -1, which GetPixel clamps to 0,
  // whatever wrapMode says.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  glm::vec4 a = glm::mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  glm::vec4 b = glm::mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return glm::mix(a, b, ty);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  // A wrong size changes nothing; pixels_ must keep exactly width_ * height_ entries.
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Debug::LogError("Texture2D::SetPixels: {} pixels given for a {}x{} texture", pixels.size(),
                    width_, height_);
    return;
  }
  OwnPixels() = pixels;
}

void Texture2D::SetPixels(const std::vector<glm::vec4>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Debug::LogError("Texture2D::SetPixels: {} pixels given for a {}x{} texture", pixels.size(),
                    width_, height_);
    return;
  }
  std::transform(pixels.begin(), pixels.end(), OwnPixels().begin(), ToByte);
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
  // Writes outside the picture are ignored, unlike reads, which clamp to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  OwnPixels()[static_cast<size_t>(y) * width_ + x] = ToByte(color);
}

void Texture2D::SetReadBack(ReadBack fn) { readBack = fn; }

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
  std::vector<Color32> frame;
  if (w <= 0 || h <= 0) return;
  // With no hook, a failed read or a frame of the wrong size, the block turns opaque black. The
  // loop below relies on exactly w * h entries.
  if (!readBack || !readBack(x, y, w, h, frame) || frame.size() != static_cast<size_t>(w) * h)
    frame.assign(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
  std::vector<Color32>& pixels = OwnPixels();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      int tx = destX + col, ty = destY + row;
      // Clips the block to this texture: 4 columns placed at destX = -1 lose the first, and the
      // others land in columns 0 to 2.
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      pixels[static_cast<size_t>(ty) * width_ + tx] = frame[static_cast<size_t>(row) * w + col];
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ <= 0 || height_ <= 0) return out;
  const auto& pixels = Pixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return out;
  SDL_LockSurface(s);
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                &pixels[static_cast<size_t>(height_ - 1 - y) * width_],
                static_cast<size_t>(width_) * 4);
  SDL_UnlockSurface(s);
  // Encode into a growing memory buffer.
  size_t cap = static_cast<size_t>(width_) * height_ * 4 + 4096;
  // The stream over this buffer cannot grow, so the room is fixed in advance: a 64x64 picture gets
  // 64 * 64 * 4 + 4096 = 20480 bytes. A PNG that does not fit ends in the error branch.
  std::vector<uint8_t> buf(cap);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 leaves the stream open, since SDL_RWtell below needs it to learn how many bytes were
  // written.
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
  // Written beside the target and renamed at the end, so a failed write does not damage a file
  // already there.
  std::string tmp = file + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Debug::LogError("Texture2D: cannot write {}", file);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose stands first so that it runs even after a short write; it also flushes, so a full disk
  // may show only here.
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
  // Decoded into locals, so a failure leaves the current picture untouched. On success file_ is
  // cleared, as these bytes cannot be fetched again, and ReleasePixels will then refuse.
  int w = 0, h = 0;
  std::vector<Color32> px;
  bool ok = FromSurface(s, w, h, px);
  SDL_FreeSurface(s);
  if (!ok) return false;
  width_ = w;
  height_ = h;
  file_.clear();
  held_ = true;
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

// The size from a PNG's signature and IHDR chunk (the first 24 bytes); false when the
// file is not a PNG.
bool Texture2D::ReadPngSize(const std::string& file, int& w, int& h) {
  unsigned char head[24];
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  const bool got = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!got || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  // Joins four bytes with the highest first, whatever the machine's own order: 0, 0, 1, 0 gives
  // 256. Each byte is widened to unsigned before the shift, so a high top bit cannot overflow an
  // int.
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
           (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]};
  };
  const uint32_t pw = be32(16), ph = be32(20);
  // A size of zero or above 16384 counts as unreadable here, and LoadFromFile then tries a full
  // decode. w and h are written only on success.
  if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& file, const std::string&) {
  auto t = std::make_shared<Texture2D>();
  // Only the header has been read at this point, so a PNG damaged further in still loads, and its
  // error appears at the first Pixels() call.
  if (ReadPngSize(file, t->width_, t->height_)) {
    t->file_ = file;
    t->held_ = false;
    return t;
  }
  // Other formats are decoded at once and keep no file path, so their pixels stay in memory for
  // good.
  if (!t->LoadImageFile(file)) {
    Debug::LogError("Texture2D: {} is not a readable image", file);
    return nullptr;
  }
  return t;
}

}  // namespace ember
