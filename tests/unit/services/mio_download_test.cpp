/*
 * Drives MIO's download calls over real connections to a LoopbackServer whose Mode picks the
 * behaviour under test: a whole answer, a redirect loop, a bad certificate, silence or endless
 * data. Download yields the answer or nothing, DownloadSave puts the body into the app's data
 * folder, and DownloadToTexture decodes it as a picture. Failures are judged by the empty result
 * together with the error lines that LogLines collects, and the server's request count shows how
 * far a call got.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/system/mio.h"
#include "engine/render/texture2d.h"
#include "tests/unit/services/loopback_server.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

namespace fs = std::filesystem;
using Mode = LoopbackServer::Mode;

TEST(MioDownload, AGoodAnswerComesBackWhole) {
  // The explicit length 11 keeps the NUL inside the string; the plain constructor would stop after
  // "hello". 11 + 3000 gives the 3011 bytes expected below, so a body cut at the NUL fails the
  // size check.
  LoopbackServer server(Mode::Answer, std::string("hello\0world", 11) + std::string(3000, 'z'));
  auto req = MIO::Download(server.Url("/file.bin"));
  ASSERT_TRUE(req);
  EXPECT_EQ(req->responseCode, 200);
  EXPECT_EQ(req->data.size(), 3011u);
  EXPECT_EQ(req->text().substr(0, 5), "hello");
}

TEST(MioDownload, FailuresGiveNoneAndALogLine) {
  LoopbackServer loop(Mode::RedirectLoop);
  LoopbackServer tls(Mode::SelfSignedTls);
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
  const std::pair<const char*, std::string> rows[] = {
      {"refused", refused},
      {"redirect loop", loop.Url("/again")},
      {"self-signed certificate", tls.Url("/")},
      {"not a web address", "file:///etc/hostname"},
      {"another scheme", "ftp://127.0.0.1/x"},
  };
  for (const auto& [what, url] : rows) {
    SCOPED_TRACE(what);
    // Created anew for each row, so the count below belongs to one download: a failure logs
    // exactly one error, not one per redirect or retry.
    LogLines log;
    EXPECT_FALSE(MIO::Download(url, 2.0f));
    EXPECT_EQ(log.errors.size(), 1u);
  }
  // The first request plus at most DOWNLOAD_MAX_REDIRECTS followed ones; a higher count means the
  // limit is not kept.
  EXPECT_LE(loop.requests(), 1 + MIO::DOWNLOAD_MAX_REDIRECTS);
  EXPECT_GE(tls.requests(), 1);  // the handshake was tried and refused
}

TEST(MioDownload, AServerThatNeverAnswersTimesOut) {
  LoopbackServer silent(Mode::Silent);
  LogLines log;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(MIO::Download(silent.Url("/"), 0.3f));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 3.0);  // bounded by the time-out, not by the server
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(MioDownload, AnAnswerLargerThanTheLimitIsRefused) {
  LoopbackServer endless(Mode::Endless);
  // The limit is shared static state. It is put back before ASSERT_EQ, because a failing ASSERT
  // leaves the test at once and would carry the small limit into later tests.
  const size_t limit = MIO::downloadMaxBytes;
  MIO::downloadMaxBytes = 256 * 1024;
  LogLines log;
  EXPECT_FALSE(MIO::Download(endless.Url("/"), 5.0f));
  MIO::downloadMaxBytes = limit;
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("larger than the limit"), std::string::npos);
}

TEST(MioDownloadSave, WritesIntoTheDataFolderAndNothingOnFailure) {
  ServicesApp s;
  LoopbackServer server(Mode::Answer, "payload");
  ASSERT_TRUE(MIO::DownloadSave(server.Url("/"), "got.bin"));
  EXPECT_EQ(*MIO::FileLoadText(s.app.dataDir() + "/got.bin"), "payload");

  LogLines log;
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
  // The first failure aims at a file that exists, the second at a new name: the one must keep its
  // old content, the other must leave neither the file nor its .tmp behind.
  EXPECT_FALSE(MIO::DownloadSave(refused, "got.bin"));
  EXPECT_EQ(*MIO::FileLoadText(s.app.dataDir() + "/got.bin"), "payload");  // old file kept
  EXPECT_FALSE(MIO::DownloadSave(refused, "new.bin"));
  EXPECT_FALSE(fs::exists(s.app.dataDir() + "/new.bin"));
  EXPECT_FALSE(fs::exists(s.app.dataDir() + "/new.bin.tmp"));
}

TEST(MioDownloadSave, AFileNameNeverLeavesItsFolder) {
  ServicesApp s;
  LoopbackServer server(Mode::Answer, "payload");
  // The folder exists beforehand, so the "sub/" rows are refused for their names and not for a
  // missing folder. "a/./b" would stay inside and is refused all the same.
  fs::create_directories(s.app.dataDir() + "/sub");
  for (const char* bad : {"../escape.bin", "/tmp/escape.bin", "sub/../../escape.bin", "", ".",
                          "sub/", "a/./b"}) {
    SCOPED_TRACE(bad);
    LogLines log;
    EXPECT_FALSE(MIO::DownloadSave(server.Url("/"), bad));
  }
  EXPECT_EQ(server.requests(), 0);  // refused before anything was fetched
  EXPECT_FALSE(fs::exists(fs::path(s.app.dataDir()).parent_path() / "escape.bin"));
  ASSERT_TRUE(MIO::DownloadSave(server.Url("/"), "sub/inside.bin"));
  EXPECT_TRUE(fs::exists(s.app.dataDir() + "/sub/inside.bin"));
}

TEST(MioDownloadToTexture, APictureOrThePlaceholder) {
  ember::Texture2D red(3, 2, ember::Color32(255, 0, 0, 255));
  const auto png = red.EncodeToPNG();
  LoopbackServer server(Mode::Answer, std::string(png.begin(), png.end()));
  std::shared_ptr<ember::Texture2D> tex;
  ASSERT_TRUE(MIO::DownloadToTexture(server.Url("/red.png"), tex));
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->GetPixel32(1, 1), ember::Color32(255, 0, 0, 255));

  LoopbackServer text(Mode::Answer, "not a picture");
  LogLines log;
  // The body arrives intact but does not decode. The call returns false and still replaces the
  // 3-pixel-wide texture from above with a 256 x 256 one, so the caller has something to draw.
  EXPECT_FALSE(MIO::DownloadToTexture(text.Url("/"), tex));
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 256);
  EXPECT_EQ(tex->height(), 256);
}

}  // namespace
}  // namespace common::test
