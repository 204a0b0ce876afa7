/*
 * Checks MIO's local storage from raw bytes up to whole objects. The lower tests cover files,
 * float conversion, path checks and Base64; the later ones build on them, since a serialized value
 * is CBOR wrapped in Base64 text in Prefs, while SaveToBinaryFile writes an object to a file. Bad
 * input has to end in an empty result or a default value, and where LogLines is present the number
 * of error lines is checked as well. Tests that need a data folder use the FilesTest fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "common/system/base64.h"
#include "common/system/mio.h"
#include "common/system/mio_serialize.h"
#include "engine/platform/prefs.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

namespace fs = std::filesystem;

struct Record {
  std::string name;
  int stage = 0;
  std::vector<float> times;
  bool operator==(const Record&) const = default;
};
// Has to stand in Record's own namespace, where the JSON library finds the conversions by
// argument-dependent lookup. Reading requires each listed key, so a field added here makes values
// stored without it fail to convert.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, stage, times)

struct FilesTest : ::testing::Test {
  std::string Path(const std::string& n) const { return app.dataDir() + "/" + n; }
  ember::test::TestApp app;
};

TEST_F(FilesTest, BytesAndTextRoundTripExactly) {
  // Zero, 13 and 10 are the bytes that string handling or text-mode newline translation would cut
  // or change.
  const std::vector<uint8_t> bytes = {0, 255, 13, 10, 0, 7};
  ASSERT_TRUE(MIO::FileSaveBinary(Path("b.bin"), bytes));
  EXPECT_EQ(*MIO::FileLoadBinary(Path("b.bin")), bytes);
  EXPECT_EQ(fs::file_size(Path("b.bin")), 6u);  // no header, no length
  // Saving nothing over the six bytes must truncate the file, and an empty file loads as an empty
  // vector, not as a failure.
  ASSERT_TRUE(MIO::FileSaveBinary(Path("b.bin"), {}));
  EXPECT_TRUE(MIO::FileLoadBinary(Path("b.bin"))->empty());

  ASSERT_TRUE(MIO::FileSaveText(Path("t.txt"), "火 fire\n"));
  EXPECT_EQ(*MIO::FileLoadText(Path("t.txt")), "火 fire\n");
  // Three bytes for the character, one for the space, four for "fire" and one for the newline make
  // 9.
  EXPECT_EQ(fs::file_size(Path("t.txt")), 9u);  // UTF-8, no byte-order mark
  MIO::FileSaveBinary(Path("bom.txt"), {0xEF, 0xBB, 0xBF, 'o', 'k'});
  EXPECT_EQ(*MIO::FileLoadText(Path("bom.txt")), "ok");
  EXPECT_FALSE(fs::exists(Path("t.txt.tmp")));
}

TEST_F(FilesTest, MissingFilesAndUnwritablePlacesAreLoggedFailures) {
  LogLines log;
  EXPECT_FALSE(MIO::FileLoadBinary(Path("none.bin")));
  EXPECT_FALSE(MIO::FileLoadText(Path("none.txt")));
  EXPECT_FALSE(MIO::FileSaveBinary(Path("no/such/folder/x.bin"), {1}));
  EXPECT_FALSE(MIO::FileSaveText("", "x"));
  EXPECT_TRUE(MIO::OpenReadToken(Path("none.txt")).empty());
  // One error for each of the five calls above, including the empty path and OpenReadToken, whose
  // failure otherwise looks like an empty list.
  EXPECT_EQ(log.errors.size(), 5u);
}

TEST_F(FilesTest, OpenReadTokenSplitsAtEveryCarriageReturnAndLineFeed) {
  // CR and LF each end a token, so a Windows line end leaves an empty one between "a" and "b". In
  // the same way the closing newline of the second text gives a last empty token.
  MIO::FileSaveText(Path("lines.txt"), "a\r\nb");
  EXPECT_EQ(MIO::OpenReadToken(Path("lines.txt"), 3, true, true),
            (std::vector<std::string>{"a", "", "b"}));
  MIO::FileSaveText(Path("lines.txt"), "x\ny\rz\n");
  EXPECT_EQ(MIO::OpenReadToken(Path("lines.txt")), (std::vector<std::string>{"x", "y", "z", ""}));
}

TEST(MioConvert, FloatsAndBytesAreLittleEndianInverses) {
  const std::vector<float> fl = {0.0f, -1.5f, 3.14159f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), -0.0f};
  const auto bytes = MIO::ConvertFloatsToBytes(fl);
  ASSERT_EQ(bytes.size(), 24u);
  // -1.5f is 0xBFC00000; stored lowest byte first it reads 00 00 C0 BF, at offsets 4 to 7 as the
  // second float.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8)),
            (std::vector<uint8_t>{0x00, 0x00, 0xC0, 0xBF}));  // -1.5
  const auto back = MIO::ConvertBytesToFloats(bytes);
  ASSERT_EQ(back.size(), fl.size());
  // Compares signs because -0.0f == 0.0f is true, so plain equality would not notice a lost minus
  // sign.
  for (size_t i = 0; i < fl.size(); ++i) EXPECT_EQ(std::signbit(back[i]), std::signbit(fl[i]));
  EXPECT_EQ(back[3], fl[3]);
  // Seven bytes hold one whole float, 0x3F800000 or 1.0, and the three left over are dropped.
  EXPECT_EQ(MIO::ConvertBytesToFloats({0, 0, 128, 63, 1, 2, 3}), std::vector<float>{1.0f});
  EXPECT_TRUE(MIO::ConvertBytesToFloats({1, 2, 3}).empty());
  // NaN keeps its bits.
  const auto nan = MIO::ConvertBytesToFloats(MIO::ConvertFloatsToBytes({std::nanf("")}));
  EXPECT_TRUE(std::isnan(nan[0]));
}

TEST(MioPaths, NamesStayInsideTheirFolder) {
  const std::string dir = ember::test::MakeTempDir();
  fs::create_directories(dir + "/inner");
  // "link/a.png" has no ".." and looks harmless as text, but leads to /tmp, so checking the text
  // alone would let it through.
  fs::create_symlink("/tmp", dir + "/link");
  EXPECT_EQ(*MIO::PathInFolder(dir, "a.png"), dir + "/a.png");
  EXPECT_EQ(*MIO::PathInFolder(dir, "inner/a.png"), dir + "/inner/a.png");
  for (const char* bad : {"", "..", "../a", "inner/../../a", "/etc/passwd", "link/a.png",
                          "inner/", "./a"})
    EXPECT_FALSE(MIO::PathInFolder(dir, bad)) << bad;
  // The length argument keeps the NUL in the name; the system's file calls would stop there and
  // see just "a".
  EXPECT_FALSE(MIO::PathInFolder(dir, std::string("a\0b", 3)));
  EXPECT_FALSE(MIO::PathInFolder("", "a"));
  fs::remove_all(dir);
}

TEST(MioBase64, KnownVectorsAndStrictDecoding) {
  const std::pair<std::string, std::string> rows[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, enc] : rows) {
    const std::vector<uint8_t> b(plain.begin(), plain.end());
    EXPECT_EQ(Base64::Encode(b), enc);
    EXPECT_EQ(*Base64::Decode(enc), b) << enc;
  }
  // "Zh==" differs from "Zg==" only in the unused low bits of its second character. A lenient
  // decoder would give "f" for both; here those bits must be zero.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9v!", "Zm=v", "====", "Zm9v\n"})
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST_F(FilesTest, SerializedValuesRoundTripThroughTheSettingsStore) {
  const Record r{"Ann", 3, {1.5f, 2.25f}};
  MIO::Serialize::Save("Rec", r);
  EXPECT_EQ(MIO::Serialize::Load<Record>("Rec"), r);
  MIO::Serialize::Save("Map", std::map<std::string, int>{{"a", 1}, {"b", -2}});
  EXPECT_EQ((MIO::Serialize::Load<std::map<std::string, int>>("Map")),
            (std::map<std::string, int>{{"a", 1}, {"b", -2}}));
  MIO::Serialize::Save("Int", 42);
  EXPECT_EQ(MIO::Serialize::Load<int>("Int"), 42);
  // Stored as text, written with the next save.
  EXPECT_FALSE(ember::Prefs::GetString("Rec").empty());
  // Save has to run before Reset, so that the record can still be loaded afterwards.
  EXPECT_TRUE(ember::Prefs::Save());
  ember::Prefs::Reset();
  EXPECT_EQ(MIO::Serialize::Load<Record>("Rec"), r);
  EXPECT_EQ(MIO::Serialize::Load<Record>("Missing"), Record{});
}

TEST_F(FilesTest, BrokenStoredValuesGiveTheDefault) {
  LogLines log;
  // Each row breaks at a different stage: Base64, CBOR structure, a CBOR tag, conversion to
  // Record, and depth, where 100000 nested one-element arrays could exhaust the stack of a
  // recursive reader.
  const std::pair<const char*, std::string> rows[] = {
      {"not base64", "@@@@"},
      {"truncated cbor", Base64::Encode({0x82, 0x01})},  // array of two, one given
      {"a tag", Base64::Encode({0xC1, 0x01})},
      {"wrong type", MioSerialize::Encode(nlohmann::json("text"))},
      {"deep nesting", Base64::Encode(std::vector<uint8_t>(100000, 0x81))},
  };
  for (const auto& [what, text] : rows) {
    SCOPED_TRACE(what);
    ember::Prefs::SetString("Bad", text);
    EXPECT_EQ(MIO::Serialize::Load<Record>("Bad"), Record{});
  }
  EXPECT_EQ(log.errors.size(), 5u);
  // Nesting within the limit still reads.
  std::vector<uint8_t> nested(MioSerialize::MAX_DEPTH - 1, 0x81);
  // Each 0x81 opens an array of one element, so the innermost one needs this value to be complete.
  nested.push_back(0x01);
  EXPECT_TRUE(MioSerialize::FromCbor(nested));
}

TEST_F(FilesTest, ObjectsRoundTripThroughBinaryFiles) {
  const nlohmann::json obj = {{"name", "Ann"}, {"scores", {1, 2, 3}}, {"ok", true}, {"f", 0.5}};
  ASSERT_TRUE(MIO::SaveToBinaryFile(obj, Path("obj.cbor")));
  EXPECT_EQ(*MIO::LoadFromBinaryFile(Path("obj.cbor")), obj);
  LogLines log;
  // 0xBF opens a map of open length and 0x61 announces a one-byte key that never comes, so the
  // input ends too early.
  MIO::FileSaveBinary(Path("bad.cbor"), {0xBF, 0x61});
  EXPECT_FALSE(MIO::LoadFromBinaryFile(Path("bad.cbor")));
  EXPECT_FALSE(MIO::LoadFromBinaryFile(Path("none.cbor")));
  EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace common::test
