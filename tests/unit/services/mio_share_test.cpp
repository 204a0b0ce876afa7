/*
 * Follows a share from MIO to the share sheet. ServicesApp records what would be shared, so the
 * tests can check the text, the link and whether a picture goes along, which depends on a
 * screenshot taken and a frame stepped beforehand. The DesktopShare tests call the desktop sheet
 * directly for its clipboard text, log line and toast.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/system/desktop_share_sheet.h"
#include "common/system/mio.h"
#include "common/ui/my_toast.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "tests/unit/services/services_fixture.h"

namespace common::test {
namespace {

TEST(MioShare, WithoutAScreenshotOnlyTextAndLinkGoOut) {
  ServicesApp s;
  MIO::ShareImage("Emberfall", "Stage 2: 1200 https://s.example");
  ASSERT_EQ(s.shared.size(), 1u);
  EXPECT_EQ(s.shared[0].text, "Emberfall");
  EXPECT_EQ(s.shared[0].url, "Stage 2: 1200 https://s.example");
  EXPECT_EQ(s.shared[0].imagePath, "");
  EXPECT_FALSE(std::filesystem::exists(MIO::captureFileName));
}

TEST(MioShare, WithAScreenshotThePictureIsSavedAndShared) {
  ServicesApp s;
  MIO::TakeScreenShot();
  s.app.Step();
  EXPECT_FALSE(std::filesystem::exists(MIO::captureFileName));  // written when shared
  // Stores the text and link that the calls without arguments use, here ShareImage and later
  // Share.
  MIO::ShareReady("T", "U");
  MIO::ShareImage();
  ASSERT_EQ(s.shared.size(), 1u);
  EXPECT_EQ(s.shared[0].imagePath, s.app.dataDir() + "/screenshot.png");
  EXPECT_TRUE(std::filesystem::exists(s.shared[0].imagePath));
  EXPECT_EQ(s.shared[0].text, "T");
  // Text-only sharing never attaches the picture.
  MIO::Share();
  EXPECT_EQ(s.shared.back().imagePath, "");
  EXPECT_EQ(s.shared.back().url, "U");
}

TEST(MioShare, SharingMakesTheShareButtonClickableAgain) {
  ServicesApp s;
  // The button is never handed to MIO, which has to find it in the scene by itself.
  auto* button = s.app.scene().CreateNode("Share")->AddComponent<ember::Button>();
  button->SetInteractable(false);
  MIO::Share("a", "b");
  EXPECT_TRUE(button->interactable());
  // Disabled again, so that the next check proves ShareImage re-enables it too and does not just
  // see the effect of Share.
  button->SetInteractable(false);
  MIO::ShareImage("a", "b");
  EXPECT_TRUE(button->interactable());
}

TEST(DesktopShare, ClipboardTextIsTheTextThenTheLink) {
  // The newline is a separator, so it appears only when both parts are present; a lone text or
  // link stays as it is.
  EXPECT_EQ(DesktopShareSheet::ClipboardText("Emberfall", "https://s.example"),
            "Emberfall\nhttps://s.example");
  EXPECT_EQ(DesktopShareSheet::ClipboardText("Emberfall", ""), "Emberfall");
  EXPECT_EQ(DesktopShareSheet::ClipboardText("", "https://s.example"), "https://s.example");
}

TEST(DesktopShare, WithoutAWindowItSaysSoAndStillShowsTheToast) {
  ember::test::TestApp app;
  LogLines log;
  DesktopShareSheet().Share("T", "U", "/data/screenshot.png");
  EXPECT_TRUE(log.Has(
      "Share: the clipboard is not available (no video subsystem); picture /data/screenshot.png"));
  // Share creates the toast itself, and it is found by its node name in the running scene, so this
  // test needs a TestApp.
  ember::Node* toast = ember::Find("Toast");
  ASSERT_TRUE(toast);
  ASSERT_TRUE(toast->GetComponent<MyToast>());
  EXPECT_EQ(toast->GetComponent<MyToast>()->message, "Text and link copied to the clipboard");
}

}  // namespace
}  // namespace common::test
