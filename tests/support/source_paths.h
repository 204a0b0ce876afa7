#pragma once

// Where the sources, the build and the test fixtures are. The build writes them into one
// file of its own (source_paths.cpp in the build folder), so no other compiled file
// carries a path: a clone elsewhere then compiles the same files and the compiler
// cache can serve them.
namespace ember::test {
extern const char* const kSourceDir;
extern const char* const kBinaryDir;
extern const char* const kFixturesDir;
}  // namespace ember::test

#define EMBERFALL_SOURCE_DIR ::ember::test::kSourceDir
#define EMBERFALL_BINARY_DIR ::ember::test::kBinaryDir
#define EMBERFALL_TEST_FIXTURES ::ember::test::kFixturesDir
