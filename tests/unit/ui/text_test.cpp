/*
 * Checks the text layer from measuring and wrapping, through font choice and markup, to the
 * finished pictures and the quads that show them. Some tests put a Text on a canvas and call
 * Draw(), which runs the UI update and then fills the fixture's list; the rest hand a TextSettings
 * or a string straight to TextSystem, Font or TextMarkup. The language, the render count, the live
 * texture count and the remembered widths are reached through static calls, not through the
 * fixture. Tests on counts therefore compare with a number read earlier in the same test, and the
 * order of Draw() calls matters.
 */
#include "engine/ui/text.h"

#include "engine/render/gui.h"
#include "engine/ui/font.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/text_system.h"
#include "tests/unit/ui/ui_fixture.h"

namespace ember::test {
namespace {

class TextTest : public UiFixture {
 protected:
  // Each call builds its own canvas, so two texts in one test do not share a parent. The size of
  // 32 is what the pixel bounds in the tests below are based on.
  Text* MakeText(const std::string& s, glm::vec2 size = {600, 100}) {
    Canvas* canvas = MakeCanvas();
    Node* n = MakeBox(canvas->node(), "Text", size);
    auto* t = n->AddComponent<Text>();
    t->text = s;
    t->fontSize = 32;
    return t;
  }
  // Pixels with visible coverage in a texture.
  static int InkPixels(const Texture2D& tex) {
    int n = 0;
    // Only pixels more than half opaque count, so faint antialiased edges add nothing and a blank
    // picture gives 0.
    for (const Color32& c : tex.GetPixels32()) n += c.a > 128 ? 1 : 0;
    return n;
  }
};

TEST_F(TextTest, PreferredWidthGrowsWithTheStringAndIsNonZeroForJapanese) {
  Text* t = MakeText("Hi");
  const float two = t->preferredWidth();
  t->text = "Hi there";
  const float eight = t->preferredWidth();
  EXPECT_GT(two, 0.0f);
  // Four times the characters, but letter widths differ, so only a bit more than double is asked
  // for.
  EXPECT_GT(eight, two * 2.0f);
  t->text = "こんにちは";
  const float ja = t->preferredWidth();
  // Five full-width characters at 32 px are close to 160 px wide.
  EXPECT_GT(ja, 120.0f);
  // The upper bound catches a string measured per byte: these five characters are 15 bytes in
  // UTF-8, which would come out far wider.
  EXPECT_LT(ja, 200.0f);
  EXPECT_GT(t->preferredHeight(), 30.0f);
}

TEST_F(TextTest, EveryCjkLanguageRendersGlyphs) {
  const struct {
    const char* language;
    const char* text;
  } cases[] = {{"en", "Hello"},
               {"ja", "日本語の文章"},
               {"zh-Hans", "简体中文"},
               {"zh-Hant", "繁體中文"},
               {"ko", "한국어 문장"}};
  for (auto& c : cases) {
    // The settings below carry no language, so the global one has to be set before Render.
    Font::SetLanguage(c.language);
    TextSettings s;
    s.text = c.text;
    s.fontSize = 32;
    auto tex = TextSystem::Render(s);
    ASSERT_TRUE(tex) << c.language;
    EXPECT_GT(InkPixels(*tex), 100) << c.language;
    // A missing glyph would render as a box, so coverage is checked on its own.
    TTF_Font* f = Font::ForText("", c.language, c.text, 32, FontStyle::Normal);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Font::Covers(f, c.text)) << c.language;
  }
}

TEST_F(TextTest, LanguagePicksTheRegionalFaceAndANamedLatinFontGivesWayForCjk) {
  EXPECT_EQ(Font::FamilyForLanguage("ja"), "Noto Sans CJK JP");
  EXPECT_EQ(Font::FamilyForLanguage("ko"), "Noto Sans CJK KR");
  EXPECT_EQ(Font::FamilyForLanguage("zh-Hans"), "Noto Sans CJK SC");
  EXPECT_EQ(Font::FamilyForLanguage("zh-Hant"), "Noto Sans CJK TC");
  // French has no regional face of its own here and gets the Japanese family.
  EXPECT_EQ(Font::FamilyForLanguage("fr"), "Noto Sans CJK JP");
  std::string jp, kr;
  // Both start at the same value, so the check that they differ also fails if Resolve leaves them
  // unset.
  int jpIndex = -1, krIndex = -1;
  ASSERT_TRUE(Font::Resolve("Noto Sans CJK JP", jp, jpIndex));
  ASSERT_TRUE(Font::Resolve("Noto Sans CJK KR", kr, krIndex));
  EXPECT_EQ(jp, kr);            // one collection...
  EXPECT_NE(jpIndex, krIndex);  // ...with a face per region

  // Comparing pointers works because Font hands out the same handle for the same family, language,
  // size and style. Latin text keeps the named font; katakana gets what an empty family name gives
  // for Japanese.
  TTF_Font* dejavu = Font::Get("DejaVu Sans", "en", 24, FontStyle::Normal);
  ASSERT_NE(dejavu, nullptr);
  EXPECT_EQ(Font::ForText("DejaVu Sans", "en", "Score", 24, FontStyle::Normal), dejavu);
  EXPECT_EQ(Font::ForText("DejaVu Sans", "ja", "スコア", 24, FontStyle::Normal),
            Font::Get("", "ja", 24, FontStyle::Normal));
}

TEST_F(TextTest, PicturesAreCachedUntilTheTextChanges) {
  Text* t = MakeText("Score 10");
  Draw();
  // Read after the first Draw, so the picture made there is already counted and later differences
  // come only from the changes below.
  const long after = TextSystem::RenderCount();
  auto first = t->texture();
  ASSERT_TRUE(first);
  Draw();
  Draw();
  EXPECT_EQ(TextSystem::RenderCount(), after);
  EXPECT_EQ(t->texture(), first);
  t->text = "Score 20";
  Draw();
  EXPECT_EQ(TextSystem::RenderCount(), after + 1);
  t->color = {1, 0, 0, 1};  // a tint is a vertex colour, not a new picture
  Draw();
  EXPECT_EQ(TextSystem::RenderCount(), after + 1);
  Font::SetLanguage("ko");
  Draw();
  // Counted from the start: one render for the new string and one for the language, which redraws
  // even a text whose characters stay the same.
  EXPECT_EQ(TextSystem::RenderCount(), after + 2);
}

// A text rewritten in place (its texture and pixel memory reused, the layout buffers
// left from whatever was laid out before) shows what a text made fresh shows.
TEST_F(TextTest, ARewrittenTextKeepsItsTextureAndMatchesAFreshOne) {
  const std::vector<std::string> texts = {
      "a long line of words that wraps onto more lines",
      "hi",
      "<color=red>red</color> and <b>bold</b> <size=20>small</size>",
      "日本語の文章、折り返し。",
      "tab\tand  spaces",
      "hi"};
  // Fresh pictures, made in the other order so each follows another text than below.
  std::vector<std::shared_ptr<Texture2D>> fresh(texts.size());
  // The test runs before the decrement, so the body sees 5 down to 0 and the unsigned index never
  // wraps inside it.
  for (size_t i = texts.size(); i-- > 0;) {
    Text* f = MakeText(texts[i], {300, 100});
    Draw();
    // The shared pointer keeps the picture alive after its text is destroyed below.
    fresh[i] = f->texture();
    ASSERT_TRUE(fresh[i]) << texts[i];
    scene().Destroy(f->node());
    // Destroy only marks the node; flushing removes it before the next text is laid out.
    scene().FlushDestroyed();
  }
  Text* t = MakeText("", {300, 100});
  std::shared_ptr<Texture2D> kept;
  uint64_t version = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    t->text = texts[i];
    Draw();
    ASSERT_TRUE(t->texture()) << texts[i];
    // Nothing to compare on the first pass. From the second on, the same texture object must come
    // back even though the strings need different sizes.
    if (kept) {
      EXPECT_EQ(t->texture(), kept) << texts[i];
      EXPECT_GT(t->texture()->Version(), version) << texts[i];  // so the renderer uploads it
    }
    kept = t->texture();
    version = kept->Version();
    EXPECT_EQ(kept->width(), fresh[i]->width()) << texts[i];
    EXPECT_EQ(kept->height(), fresh[i]->height()) << texts[i];
    EXPECT_TRUE(kept->GetPixels32() == fresh[i]->GetPixels32()) << texts[i];
  }
  // The picture goes with its text (once the draw list no longer shows it).
  fresh.clear();
  // The test's own references have to go first, or the live count could not fall when the text is
  // destroyed. The Draw that follows leaves the list holding only what is on screen when the count
  // is read.
  kept.reset();
  Draw();
  const long alive = Texture2D::LiveCount();
  scene().Destroy(t->node());
  scene().FlushDestroyed();
  Draw();
  EXPECT_EQ(Texture2D::LiveCount(), alive - 1);
}

// Widths are remembered by face, size and string: each must be what it is when measured
// with nothing remembered, in any order and after many other strings have pushed it out.
TEST_F(TextTest, RememberedWidthsMatchFreshOnesAtEverySizeAndStyle) {
  // Most entries differ from the first in one property, so a lookup that ignored size, style, font
  // or language of script would return another entry's width. "Scor" does the same for a prefix.
  const struct {
    const char* text;
    int size;
    FontStyle style;
    const char* font;
  } cases[] = {{"Score", 20, FontStyle::Normal, ""},
               {"Score", 40, FontStyle::Normal, ""},
               {"Score", 20, FontStyle::Bold, ""},
               {"Score", 20, FontStyle::Italic, ""},
               {"Score", 20, FontStyle::Normal, "DejaVu Sans"},
               {"スコア", 20, FontStyle::Normal, ""},
               {"Scor", 20, FontStyle::Normal, ""}};
  // The parameter is generic because the struct of the cases has no name.
  auto settings = [](const auto& c) {
    TextSettings s;
    s.text = c.text;
    s.fontSize = c.size;
    s.fontStyle = c.style;
    s.font = c.font;
    s.wrapWidth = 1000.0f;  // words are measured for wrapping as well as the line
    return s;
  };
  std::vector<float> fresh;
  for (auto& c : cases) {
    // Forgets all widths, so each value here is measured from nothing.
    TextSystem::Reset();
    fresh.push_back(TextSystem::Measure(settings(c)).x);
    EXPECT_GT(fresh.back(), 0.0f) << c.text;
  }
  auto expectRemembered = [&](const char* when) {
    // Compared exactly, without a tolerance: a remembered width must be the very same float.
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(TextSystem::Measure(settings(cases[i])).x, fresh[i]) << cases[i].text << when;
  };
  expectRemembered(" in order");
  TextSettings other;
  for (int i = 0; i < 3000; ++i) {
    other.text = "word" + std::to_string(i);
    TextSystem::Measure(other);
  }
  expectRemembered(" after 3000 other words");
}

TEST_F(TextTest, WrapsAtTheRectWidthAndHonoursLineBreaks) {
  Text* t = MakeText("one two three four five six seven eight", {150, 400});
  // A short word in the default 600 wide rect cannot wrap, so its height serves as the unit of one
  // line below.
  const float oneLine = MakeText("one")->preferredHeight();
  EXPECT_GT(t->preferredHeight(), oneLine * 3);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_NEAR(t->preferredHeight(), oneLine, 1.0f);
  t->text = "a\nb\n\nc";
  // Overflow is still on, so only the line breaks count: a, b, an empty line and c make four
  // lines. Dropping the empty one would give about three and fail the 3.5 bound.
  EXPECT_GT(t->preferredHeight(), oneLine * 3.5f);
  t->lineSpacing = 2.0f;
  EXPECT_GT(t->preferredHeight(), oneLine * 6.5f);  // three doubled advances and a line

  // CJK breaks between characters; closing marks stay with the character before.
  Text* ja = MakeText("あいうえおかきくけこ。さしすせそ", {100, 400});
  // Sixteen characters of about 32 px need some 512 px, so a 100 px rect takes about six lines.
  // There are no spaces, so breaking only at spaces would leave a single line.
  EXPECT_GT(ja->preferredHeight(), oneLine * 3);
}

TEST_F(TextTest, TruncatedTextDropsLinesBelowTheRect) {
  Text* t = MakeText("line one\nline two\nline three", {400, 50});
  Draw();
  ASSERT_TRUE(t->texture());
  // Kept as a number before the mode changes. Three lines against one give a ratio near 3, while
  // two kept lines would give only 1.5, so the 2.5 bound also shows that a single line survived.
  const float truncated = t->textureSize().y;
  t->verticalOverflow = VerticalWrapMode::Overflow;
  Draw();
  EXPECT_GT(t->textureSize().y, truncated * 2.5f);
}

TEST_F(TextTest, AlignmentPlacesThePictureInTheRect) {
  Text* t = MakeText("Hi", {400, 200});
  const struct {
    TextAnchor anchor;
    int h, v;  // 0 left/top, 1 centre, 2 right/bottom
  } cases[] = {{TextAnchor::UpperLeft, 0, 0},
               {TextAnchor::MiddleCenter, 1, 1},
               {TextAnchor::LowerRight, 2, 2},
               {TextAnchor::UpperRight, 2, 0}};
  for (auto& c : cases) {
    t->alignment = c.anchor;
    const DrawList& list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the one quad: lowest x and y, then highest.
    const glm::vec2 lo = list.vertices[0].position, hi = list.vertices[2].position;
    const Rect r = RectTransform(t->node()).WorldRect();
    const float dx[3] = {lo.x - r.x, (lo.x + hi.x) * 0.5f - r.center().x, hi.x - r.xMax()};
    // World y grows upwards, so index 0, the top, compares with yMax. Each array holds the offset
    // for all three placements, and only the one the anchor selects has to be near zero.
    const float dy[3] = {hi.y - r.yMax(), (lo.y + hi.y) * 0.5f - r.center().y, lo.y - r.y};
    EXPECT_NEAR(dx[c.h], 0.0f, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(dy[c.v], 0.0f, 1.0f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, RichTextTags) {
  std::vector<TextRun> runs;
  TextMarkup::Parse("a<b>b<i>c</i></b><color=#ff000080>d</color><size=40>e</size>", 20,
                    FontStyle::Normal, runs);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].style, FontStyle::Bold);
  EXPECT_EQ(runs[2].style, FontStyle::BoldAndItalic);
  EXPECT_TRUE(runs[3].hasColor);
  EXPECT_EQ(runs[3].color, Color32(255, 0, 0, 128));
  EXPECT_EQ(runs[4].size, 40);
  // Both nested closings have been undone by now, so the last run is back to the base style.
  EXPECT_EQ(runs[4].style, FontStyle::Normal);

  // Tags that are not ours, or unbalanced closings, stay as text.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"<u>x</u>", "<u>x</u>"},
               {"</b>x", "</b>x"},
               {"1 < 2", "1 < 2"},
               {"<color=nope>x</color>", "<color=nope>x</color>"},
               {"<size=-3>x", "<size=-3>x"},
               {"<color=red>x", "x"},
               {"<b>unclosed", "unclosed"},
               {"<B>x</b>", "x"},
               {"<COLOR=Red>x</Color>", "x"},
               {"<size='12'>x</size>", "x"},
               {"<size= 12>x", "x"},
               {"<size=12px>x", "<size=12px>x"},
               {"<color=#0f0>x", "<color=#0f0>x"}};
  // Tag names match in any case, and quotes or a leading space around a size are accepted. A value
  // that does not parse, such as 12px or a three-digit colour, leaves the whole tag as text, and
  // its closing tag then stays too.
  for (auto& c : cases) EXPECT_EQ(TextMarkup::StripTags(c.in), c.out) << c.in;
}

TEST_F(TextTest, RichColourShowsInThePictureAndPlainTextIsWhite) {
  TextSettings s;
  s.text = "<color=#00ff00ff>██</color>";
  s.fontSize = 32;
  auto green = TextSystem::Render(s);
  s.text = "██";
  auto plain = TextSystem::Render(s);
  ASSERT_TRUE(green && plain);
  // Takes the most opaque pixel, so soft edges do not decide the colour. The first one wins a tie.
  auto strongest = [](const Texture2D& t) {
    Color32 best{0, 0, 0, 0};
    for (const Color32& c : t.GetPixels32())
      if (c.a > best.a) best = c;
    return best;
  };
  EXPECT_EQ(strongest(*green).g, 255);
  EXPECT_LT(strongest(*green).r, 10);
  EXPECT_EQ(strongest(*plain), Color32(255, 255, 255, 255));
  s.richText = false;
  s.text = "<b>";
  // Parsed as markup this string would leave nothing to measure, so a width above zero shows the
  // tag was kept.
  EXPECT_GT(TextSystem::Measure(s).x, 0.0f);  // shown as written
}

TEST_F(TextTest, EmptyTextsAndBadBytesDrawNothingAndDoNotCrash) {
  Text* t = MakeText("");
  EXPECT_EQ(Draw().vertices.size(), 0u);
  EXPECT_EQ(t->preferredWidth(), 0.0f);
  // 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte sequence that is cut off. The
  // valid "ok" must still give a picture.
  t->text = std::string("ok\xff\xfe\xc3", 5);
  Draw();
  EXPECT_TRUE(t->texture());
  TextSettings s;
  s.text = "x";
  s.fontSize = 0;  // clamped to one pixel
  TextSystem::Measure(s);
  EXPECT_TRUE(TextSystem::RasterizeLabel("Label", 20, {1, 0, 0, 1}));
  // A picture too wide for any GPU is cut, not lost.
  s.text = std::string(3000, 'W');
  s.fontSize = 40;
  auto wide = TextSystem::Render(s);
  ASSERT_TRUE(wide);
  // The width cap: 3000 letters pass it as soon as each is wider than about 2.7 px.
  EXPECT_EQ(wide->width(), 8192);
  TextSystem::PrepareFace("ja");
}

TEST_F(TextTest, ImmediateModeLabelsUseTheTextLayer) {
  // This list is global, so it is emptied first to make the count of one command hold, and again
  // at the end so the label does not stay behind.
  DrawLists::gui.Clear();
  GUI::Label({0, 0, 300, 40}, "Score 120");
  ASSERT_EQ(DrawLists::gui.commands.size(), 1u);
  auto tex = DrawLists::gui.commands[0].texture;
  ASSERT_TRUE(tex);
  EXPECT_GT(InkPixels(*tex), 50);
  DrawLists::gui.Clear();
}

}  // namespace
}  // namespace ember::test
