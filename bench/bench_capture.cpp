// The pixel work of a screen capture at 1080 x 1920 (a portrait phone screen): the
// watermark blend, the framed 1024 x 1024 picture, and the PNG the share sheet gets.
#include <benchmark/benchmark.h>

#include "common/system/my_capture.h"
#include "engine/render/texture2d.h"

namespace {

using ember::Color32;
using ember::Texture2D;

Texture2D Frame() {
  Texture2D t(1080, 1920);
  std::vector<Color32> px(1080u * 1920u);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = Color32(i & 255, (i >> 8) & 255, (i >> 16) & 255, 255);
  t.SetPixels32(px);
  return t;
}

void BM_CaptureWaterMark1080x1920(benchmark::State& state) {
  Texture2D cap = Frame();
  Texture2D wm(192, 48, Color32(255, 200, 100, 180));
  for (auto _ : state) {
    common::MyCapture::BlendWaterMark(cap, wm);
    benchmark::DoNotOptimize(cap.GetPixels32().data());
  }
}
BENCHMARK(BM_CaptureWaterMark1080x1920)->Unit(benchmark::kMillisecond);

void BM_CapturePicture1080x1920(benchmark::State& state) {
  const Texture2D cap = Frame();
  for (auto _ : state) benchmark::DoNotOptimize(common::MyCapture::MakePicture(cap, 4));
}
BENCHMARK(BM_CapturePicture1080x1920)->Unit(benchmark::kMillisecond);

void BM_CapturePng1080x1920(benchmark::State& state) {
  const Texture2D cap = Frame();
  for (auto _ : state) benchmark::DoNotOptimize(cap.EncodeToPNG());
}
BENCHMARK(BM_CapturePng1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
