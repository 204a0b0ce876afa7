// The button spec strings: how each entry is read, and the rows a dialog builds from them.
#include <gtest/gtest.h>

#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/unit/menu/menu_fixture.h"

using namespace ember;

namespace common::test {
namespace {

using ICON = MyCanvas::ICON;

// One spec string with what the parser must read from it. Every row of the table goes through
// ReadButtonSpecs as a list of its own, while the tests further down feed longer lists to the
// parser or open a real dialog and inspect the rows, names and pad map built from them. Button
// names are numbered in build order, so a test can tell from a name which entry was placed where.
struct EntryCase {
  const char* entry;
  const char* key;
  ICON icon;
  bool label;
  bool lineEnd;
  int height;  // of the entry's line
};

class ButtonSpecGrammar : public MenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ButtonSpecGrammar, ReadsOneEntry) {
  const EntryCase& c = GetParam();
  auto list = MyCanvas::ReadButtonSpecs({c.entry});
  ASSERT_EQ(list.entries.size(), 1u);
  const auto& e = list.entries[0];
  EXPECT_EQ(e.key, c.key);
  EXPECT_EQ(e.icon, c.icon);
  EXPECT_EQ(e.label, c.label);
  EXPECT_EQ(e.lineEnd, c.lineEnd);
  EXPECT_EQ(list.lineHeight[0], c.height);
  EXPECT_EQ(list.lineEntries[0], 1);
  // An icon-only entry has no caption; others show their key when it has no translation.
  EXPECT_EQ(e.caption, c.icon == ICON::CENTER ? "" : c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ButtonSpecGrammar,
    ::testing::Values(EntryCase{"OK", "OK", ICON::NON, false, false, 0},
                      EntryCase{"@No(120)|", "No", ICON::CENTER, false, true, 120},
                      EntryCase{"{Yes", "Yes", ICON::LEFT, false, false, 0},
                      EntryCase{"}Next", "Next", ICON::RIGHT, false, false, 0},
                      EntryCase{"#Both|", "Both", ICON::LEFT_RIGHT, false, true, 0},
                      EntryCase{"Yes_", "Yes", ICON::NON, true, false, 0},
                      EntryCase{"No_|", "No", ICON::NON, true, true, 0},
                      EntryCase{"{Help_(80)|", "Help", ICON::LEFT, true, true, 80},
                      // Heights count only on a line end.
                      EntryCase{"No(120)", "No(120)", ICON::NON, false, false, 0},
                      // Empty parentheses are part of the key.
                      EntryCase{"Odd()|", "Odd()", ICON::NON, false, true, 0},
                      // Malformed heights are logged and dropped; the entry stays usable.
                      EntryCase{"Tall(abc)|", "Tall", ICON::NON, false, true, 0},
                      EntryCase{"Tall(-5)|", "Tall", ICON::NON, false, true, 0},
                      EntryCase{"@|", "", ICON::CENTER, false, true, 0},
                      EntryCase{"", "", ICON::NON, false, false, 0}));

TEST_F(MenuTest, SpecLinesCountEntriesSeparatorsAndHeights) {
  auto list = MyCanvas::ReadButtonSpecs(
      {"{Back", "{Help(120)|", "-", "@BrindleReview", "@PrivacyPolicy(120)|"});
  // The two "|" and the lone "-" give three lines. The separator counts as an entry of its own
  // line, with its own fixed height, and therefore stands at entries[2].
  EXPECT_EQ(list.lineEntries[0], 2);
  EXPECT_EQ(list.lineEntries[1], 1);
  EXPECT_EQ(list.lineEntries[2], 2);
  EXPECT_EQ(list.lineHeight[0], 120);
  EXPECT_EQ(list.lineHeight[1], MyCanvas::SEPARATOR_HEIGHT);
  EXPECT_EQ(list.lineHeight[2], 120);
  EXPECT_TRUE(list.entries[2].separator);

  // A separator that does not stand alone ends the line before it.
  auto odd = MyCanvas::ReadButtonSpecs({"A", "-", "B|"});
  EXPECT_EQ(odd.entries[0].line, 0);
  EXPECT_EQ(odd.entries[1].line, 1);
  EXPECT_EQ(odd.entries[2].line, 2);
}

TEST_F(MenuTest, IconPicturesByKey) {
  // Different keys may share one picture, as these two do, and a key such as "Yes" comes back
  // unchanged as the picture name.
  EXPECT_EQ(MyCanvas::IconPicture("Cancel"), "Back");
  EXPECT_EQ(MyCanvas::IconPicture("Close"), "Back");
  EXPECT_EQ(MyCanvas::IconPicture("Share"), "Share(Android)");
  EXPECT_EQ(MyCanvas::IconPicture("BrindleCatalogApp"), "BrindleApp");
  EXPECT_EQ(MyCanvas::IconPicture("Yes"), "Yes");
}

// --- rows built from the entries --------------------------------------------------------

Node* Row(MyCanvas* c, int line) {
  return c->node()->FindDescendant(fmt::format("PanelLine_{:02d}", line));
}

// A null row gives an empty list, just like a row without children, so a test that must tell them
// apart checks Row itself. Children already marked for destruction are left out because they can
// still hang in the tree at this point.
std::vector<std::string> Names(Node* row) {
  std::vector<std::string> out;
  if (row)
    for (auto& ch : row->Children())
      if (!ch->IsDestroyRequested()) out.push_back(ch->name);
  return out;
}

TEST_F(MenuTest, IconButtonsAndCaptionLabels) {
  // The second line has no "|"; the end of the list closes it, and its two entries still get a row
  // of their own.
  MyCanvas* c = Open({"@Yes", "@No(120)|", "Yes_", "No_"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Names(Row(c, 0)), (std::vector<std::string>{"Button_00", "Button_01"}));
  EXPECT_EQ(Names(Row(c, 1)), (std::vector<std::string>{"Button_02", "Button_03"}));
  EXPECT_FLOAT_EQ(Row(c, 0)->GetComponent<LayoutElement>()->preferredHeight, 120.0f);
  // The rows nobody used are gone.
  EXPECT_EQ(Row(c, 2), nullptr);

  Node* yes = Row(c, 0)->FindChild("Button_00");
  EXPECT_EQ(yes->FindChild("Text"), nullptr);  // icon only
  ASSERT_NE(yes->FindChild("Icon"), nullptr);
  EXPECT_EQ(yes->GetChild(0)->name, "Icon");

  Node* label = Row(c, 1)->FindChild("Button_02");
  // A label keeps its Button but cannot be pressed and has no Image. It still takes a number and
  // is still found by name.
  EXPECT_FALSE(label->GetComponent<Button>()->interactable());
  EXPECT_EQ(label->GetComponent<Image>(), nullptr);
  EXPECT_EQ(label->FindChild("Text")->GetComponent<Text>()->text, "Yes");

  // The pad map holds every button, labels included, [x][y].
  const auto& map = c->PadMap();
  // The first index is the column: map[1][0] is the second button of the first row, map[0][1] the
  // first button of the second row.
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[1][0], "Button_01");
  EXPECT_EQ(map[0][1], "Button_02");
}

TEST_F(MenuTest, SeparatorTakesNoButtonNumber) {
  MyCanvas* c = Open({"{Back", "{Help(120)|", "-", "@BrindleReview", "@PrivacyPolicy(120)|"});
  EXPECT_EQ(Names(Row(c, 0)), (std::vector<std::string>{"Button_00", "Button_01"}));
  EXPECT_EQ(Names(Row(c, 1)), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(Row(c, 1)->GetComponent<LayoutElement>()->preferredHeight, 10.0f);
  // Numbering runs on across the separator: 00 and 01 above it, 02 and 03 below, although the
  // separator is itself an entry in the spec list.
  EXPECT_EQ(Names(Row(c, 2)), (std::vector<std::string>{"Button_02", "Button_03"}));
  // Left icons sit first, under the caption.
  Node* back = Row(c, 0)->FindChild("Button_00");
  EXPECT_EQ(back->GetChild(0)->name, "IconL");
  EXPECT_EQ(back->FindChild("Text")->GetComponent<Text>()->text, "Back");
  // The pad map skips the empty separator row.
  ASSERT_EQ(c->PadMap().size(), 2u);
  // Column 0 has two buttons from three panel rows, so panel row 2 becomes y = 1 in the map.
  EXPECT_EQ(c->PadMap()[0].size(), 2u);
  EXPECT_EQ(c->PadMap()[1][1], "Button_03");
}

TEST_F(MenuTest, ButtonsPastTwentyReportNothing) {
  std::vector<std::string> btn;
  // Every third entry ends its line, so 21 entries fill seven lines of three and the last one,
  // "B20|", closes the seventh.
  for (int i = 0; i < 21; ++i) btn.push_back(fmt::format("B{}{}", i, i % 3 == 2 ? "|" : ""));
  MyCanvas* c = Open(btn);
  UntilInput(c);
  Click(c, "Button_19");
  EXPECT_EQ(c->GetPushButton(), "Button_19");
  ASSERT_NE(c->node()->FindDescendant("Button_20"), nullptr);
  Click(c, "Button_20");
  EXPECT_EQ(c->GetPushButton(), "");
}

TEST_F(MenuTest, EntriesOfAMissingRowAreSkippedWithoutANumber) {
  Node* n = Instantiate(Resources::Load<NodeTemplate>("Menu/MyDialog"));
  ASSERT_NE(n, nullptr);
  // Removed at once and before Setup, so Setup meets a panel with a gap between rows 00 and 02.
  DestroyImmediate(n->FindDescendant("PanelLine_01"));
  MyCanvas* c = n->GetComponent<MyCanvas>();
  c->Setup("", {"A|", "B", "C|", "D|"});
  EXPECT_EQ(Names(Row(c, 0)), std::vector<std::string>{"Button_00"});
  // Line 1 has no row: B and C take no number, and line 2 still lands in its own row.
  EXPECT_EQ(Names(Row(c, 2)), std::vector<std::string>{"Button_01"});
  // The caption proves that Button_01 was made from the fourth entry and not from the skipped "B".
  EXPECT_EQ(Row(c, 2)->FindChild("Button_01")->FindChild("Text")->GetComponent<Text>()->text, "D");
}

TEST_F(MenuTest, PictureMessageAndNoMessage) {
  // A message that starts with "Texture:" goes to the picture node and hides the text node; an
  // empty one hides both, and any other text is shown as it is.
  MyCanvas* c = Open({"OK|"}, "Texture:Signboard/StageClear");
  Node* image = c->node()->FindDescendant("MainImage");
  Node* text = c->node()->FindDescendant("TextMessage");
  EXPECT_TRUE(image->activeSelf());
  EXPECT_FALSE(text->activeSelf());
  EXPECT_NE(image->GetComponent<RawImage>()->texture, nullptr);

  MyCanvas* empty = Open({"OK|"}, "");
  EXPECT_FALSE(empty->node()->FindDescendant("MainImage")->activeSelf());
  EXPECT_FALSE(empty->node()->FindDescendant("TextMessage")->activeSelf());

  MyCanvas* plain = Open({"OK|"}, "Hello");
  EXPECT_EQ(plain->node()->FindDescendant("TextMessage")->GetComponent<Text>()->text, "Hello");
  EXPECT_FALSE(plain->node()->FindDescendant("MainImage")->activeSelf());
}

}  // namespace
}  // namespace common::test
