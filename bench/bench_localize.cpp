// Language tables: a full load (parse, references, both tables) and lookups, over
// generated files the size of a whole game's texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "common/system/localize.h"
#include "engine/platform/application.h"
#include "tests/support/test_app.h"

namespace {

// 600 primary and 600 multi-language records; every tenth refers to another text and
// every fifth carries a placeholder.
std::string WriteLanguageFiles() {
  const std::string dir = ember::test::MakeTempDir("emberfall-bench-localize");
  std::filesystem::create_directories(dir + "/Localize");
  std::ofstream primary(dir + "/Localize/Primary.txt"), multi(dir + "/Localize/PrimaryMulti.txt");
  multi << "Key\tJapanese\tEnglish\tSpanish\tIndonesian\tCN\tTW\tKorean\tFrench\n";
  for (int i = 0; i < 600; ++i) {
    std::string extra = i % 10 == 0 ? " <%Key" + std::to_string(i + 1) + "%>" : "";
    extra += i % 5 == 0 ? " <%%Score>" : "";
    primary << "Key" << i << "\t日本語のテキスト" << i << extra << "\tEnglish text number " << i
            << extra << "\n";
    multi << "Multi" << i;
    for (int c = 1; c <= 8; ++c) multi << "\tColumn " << c << " text " << i << extra;
    multi << "\n";
  }
  return dir;
}

void BM_LocalizeLoad(benchmark::State& state) {
  const std::string dir = WriteLanguageFiles();
  {
    ember::test::TestApp::Config config;
    config.assetsDir = dir;
    ember::test::TestApp app(config);
    ember::Application::SetSystemLanguageOverride(ember::SystemLanguage::Spanish);
    for (auto _ : state) {
      common::Localize::LoadLanguageFile(true);
      benchmark::DoNotOptimize(common::Localize::textTable->size());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LocalizeLoad)->Unit(benchmark::kMillisecond);

void BM_LocalizeGetText(benchmark::State& state) {
  const std::string dir = WriteLanguageFiles();
  {
    ember::test::TestApp::Config config;
    config.assetsDir = dir;
    ember::test::TestApp app(config);
    common::Localize::LoadLanguageFile(false);
    int i = 0;
    for (auto _ : state) {
      // Misses the multi table, hits the primary one, fills a placeholder.
      std::string text = common::Localize::GetText("Key" + std::to_string(i++ % 600), "Score,120");
      benchmark::DoNotOptimize(text.data());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LocalizeGetText);

}  // namespace
