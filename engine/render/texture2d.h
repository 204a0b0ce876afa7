#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/core/resources.h"

namespace ember {

using Color32 = glm::u8vec4;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA8 picture; the renderer uploads it when its version changes. Row 0 of the pixel
// array is the bottom row, as in screen points. A PNG loaded from a file reads only its
// header at load and decodes on first use; once uploaded, the renderer drops the CPU copy
// of a picture nobody changed (ReleasePixels), and reading it again decodes the file again.
class Texture2D : public Resource {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  // Textures alive in the process.
  static long LiveCount() { return LiveCount_t::Now(); }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  const std::vector<Color32>& GetPixels32() const { return Pixels(); }
  std::vector<glm::vec4> GetPixels() const;
  Color32 GetPixel32(int x, int y) const;  // clamped to the edges
  glm::vec4 GetPixel(int x, int y) const;
  // Bilinear sample at uv in [0, 1].
  glm::vec4 GetPixelBilinear(float u, float v) const;
  void SetPixels32(const std::vector<Color32>& pixels);  // size must be width x height
  void SetPixels(const std::vector<glm::vec4>& pixels);
  void SetPixel(int x, int y, const glm::vec4& color);
  void Resize(int width, int height);
  // Marks the pixels changed so the renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t Version() const { return version_; }

  // Copies a w x h block of the finished frame at (x, y) (origin bottom left) into this
  // texture at (destX, destY). Uses the renderer's read-back; black when there is none.
  void ReadPixels(int x, int y, int w, int h, int destX = 0, int destY = 0);

  // PNG bytes of the picture (empty on failure).
  std::vector<uint8_t> EncodeToPNG() const;
  bool SavePNG(const std::string& file) const;
  // Replaces the picture by decoded image bytes (PNG, JPEG...). False if not an image.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  bool LoadImageFile(const std::string& file);

  static std::vector<std::string> Extensions();
  static std::shared_ptr<Texture2D> LoadFromFile(const std::string& file, const std::string&);

  // Frees the pixels of a picture that can be decoded from its file again (loaded and
  // never changed); false when they must stay. The renderer calls it after uploading.
  bool ReleasePixels() const;
  // Whether the pixels are in memory (for tests and figures).
  bool PixelsHeld() const { return held_; }

  // Renderer-owned GPU object (0 = not uploaded); only the renderer touches these.
  unsigned gpuId = 0;
  uint64_t gpuVersion = 0;

  // The frame read-back the renderer provides: fills w*h pixels (bottom row first) of
  // the finished frame. Without one, ReadPixels yields black.
  using ReadBack = bool (*)(int x, int y, int w, int h, std::vector<Color32>& out);
  static void SetReadBack(ReadBack fn);

 private:
  const std::vector<Color32>& Pixels() const;  // decodes when not held
  std::vector<Color32>& OwnPixels();           // for writers: the file no longer tells them
  static bool ReadPngSize(const std::string& file, int& w, int& h);

  using LiveCount_t = ember::LiveCount<Texture2D>;
  LiveCount_t live_;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<Color32> pixels_;
  mutable bool held_ = true;
  std::string file_;  // the pixels can be decoded from here again (empty once changed)
  uint64_t version_ = 1;
};

}  // namespace ember
