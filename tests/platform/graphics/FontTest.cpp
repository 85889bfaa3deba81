/*
 * Checks which installed font files and faces the graphics text code chooses, and the weights,
 * metrics and widths that result. The configuration and locator tests query fontconfig directly
 * and compare its answers with FontConfiguration and FontFileLocator, while the font tests go
 * through Font, TextLayout and TextMeasure. They run against the fonts really installed, so
 * expectations are mostly relations between two results, not fixed numbers. Configurations
 * obtained from FontFileLocator are destroyed by the test that asked for them; the one from
 * FontConfiguration::config() is borrowed and left alone.
 */
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/FontFileLocator.h"
#include "platform/graphics/FontMetricsReader.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"

namespace graphics {
namespace {

TEST(FontConfigurationTest, PinsOneCjkFamily) {
  // Fatal, because the checks below mean nothing on a machine without the pinned family.
  ASSERT_TRUE(FontConfiguration::hasPinnedFamily()) << "fonts-noto-cjk must be installed";
  EXPECT_EQ(FontConfiguration::familyName(), "Noto Sans CJK SC");
  EXPECT_FALSE(FontConfiguration::fontFiles().empty());
  EXPECT_NE(FontConfiguration::config(), nullptr);
}

// Thai, Arabic and dingbats come from fallback faces; a character no face has
// shows as a box, which the layout counts.
TEST(FontConfigurationTest, FallbackFacesDrawWhatTheCjkFamilyLacks) {
  const TextAttributes attributes = TextAttributes().withFont(Font::systemFont(15));
  struct Case {
    const char* text;
    std::size_t missing;
  };
  for (const Case& c : {Case{"收藏可以第一时间得知更新(๑•̀ㅂ•́)و✧", 0}, Case{"ภาษาไทย العربية", 0},
                        Case{"正序 Latin 123", 0}, Case{"\xF4\x8F\xBF\xBD", 1}}) {
    auto layout = TextLayout::create(AttributedString(c.text, attributes), 0);
    EXPECT_EQ(layout->missingGlyphCount(), c.missing) << c.text;
  }
}

// A fallback face never changes what the CJK family draws itself, nor the
// line metrics of an attachment's placeholder character.
TEST(FontConfigurationTest, TheCjkFamilyComesFirst) {
  const auto& files = FontConfiguration::fontFiles();
  ASSERT_FALSE(files.empty());
  // The front entry has to be a CJK file, as the order of this list puts the pinned family ahead
  // of the fallbacks. Looking at the file name alone keeps a folder name from satisfying the
  // check.
  EXPECT_NE(files.front().filename().string().find("CJK"), std::string::npos) << files.front();
  const TextAttributes attributes = TextAttributes().withFont(Font::systemFont(15));
  auto plain = TextLayout::create(AttributedString("字", attributes), 0);
  auto placeholder = TextLayout::create(AttributedString("字\uFFFC", attributes), 0);
  // If a fallback face with a taller ascent supplied U+FFFC, the second line would be taller than
  // the first although both hold the same visible character.
  EXPECT_DOUBLE_EQ(placeholder->lines()[0].ascent, plain->lines()[0].ascent);
}

// The face of the configuration's font files that draws a character, for a
// request of the pinned family at a weight: the first face of the sorted set
// that has it, as Pango picks it.
std::string faceDrawing(FcConfig* config, int weight, FcChar32 character) {
  FcPattern* request = FcPatternCreate();
  // The std::string gives fontconfig a null-terminated copy of the name. It is a temporary that
  // dies at the end of this statement, which is fine because the pattern stores its own copy.
  FcPatternAddString(request, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(std::string(FontConfiguration::kPinnedFamily).c_str()));
  FcPatternAddInteger(request, FC_WEIGHT, weight);
  FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // Both substitutions have to come before the sort: they apply the configuration's rules and fill
  // in the properties the request leaves unset, and FcFontSort ranks faces by the completed
  // pattern.
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off, so faces that add no new characters stay in the list. The set is
  // ordered by closeness to the request, which is why the first face holding the character is the
  // answer.
  FcFontSet* sorted = FcFontSort(config, request, FcFalse, nullptr, &result);
  std::string face = "none";
  // A null set skips the loop and leaves the result at "none", the same answer as when no face has
  // the character.
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch) continue;
    if (!FcCharSetHasChar(characters, character)) continue;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
    // The index tells apart the faces of one collection file: face 2 of /a/x.ttc becomes
    // "/a/x.ttc#2". The file pointer belongs to the pattern, so the text is copied here before the
    // set is destroyed below.
    face = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
    break;
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(request);
  return face;
}

// The configuration leaves out the other faces of the CJK family's
// collections; every character at every weight is still drawn by the face
// that draws it when they are all there.
TEST(FontConfigurationTest, LeavingOutTheCollectionsOtherFacesChangesNoFaceDrawn) {
  const auto& files = FontConfiguration::fontFiles();
  ASSERT_FALSE(files.empty());
  FcConfig* machine = FontFileLocator::mainFileFolders();
  ASSERT_NE(machine, nullptr);
  // Builds a second configuration over the same files but with all their faces. A file /a/x.ttc
  // contributes the folder /a to scan and the glob /a/x.ttc to accept.
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const auto& file : files) xml += "<dir>" + file.parent_path().string() + "</dir>\n";
  // Naming the machine's cache folders lets fontconfig reuse existing scan results. The strings
  // belong to the list, so each is copied into the text before FcStrListDone frees them.
  if (FcStrList* cacheDirs = FcConfigGetCacheDirs(machine)) {
    while (FcChar8* dir = FcStrListNext(cacheDirs)) {
      xml += "<cachedir>" + std::string(reinterpret_cast<const char*>(dir)) + "</cachedir>\n";
    }
    FcStrListDone(cacheDirs);
  }
  xml += "<selectfont><acceptfont>";
  for (const auto& file : files) xml += "<glob>" + file.string() + "</glob>";
  // Fontconfig tests accept globs before reject globs, so rejecting * drops the neighbours found
  // in the same folders and keeps the listed files.
  xml += "</acceptfont><rejectfont><glob>*</glob></rejectfont></selectfont>\n</fontconfig>\n";
  FcConfig* allFaces = FontFileLocator::fromText(xml);
  ASSERT_NE(allFaces, nullptr);
  // Both sets are owned by their configurations: they must not be destroyed here, nor used after
  // the configuration is gone.
  FcFontSet* everyFace = FcConfigGetFonts(allFaces, FcSetSystem);
  FcFontSet* kept = FcConfigGetFonts(FontConfiguration::config(), FcSetSystem);
  ASSERT_NE(everyFace, nullptr);
  ASSERT_NE(kept, nullptr);
  // Strictly fewer faces proves that something was left out; with equal sets the comparisons below
  // would pass without testing anything.
  EXPECT_LT(kept->nfont, everyFace->nfont);
  // Shows that the helper can tell faces apart: the Chinese character comes from a CJK file and
  // the Thai one from a different face.
  const std::string cjkFace = faceDrawing(FontConfiguration::config(), FC_WEIGHT_REGULAR, U'字');
  EXPECT_NE(cjkFace.find("CJK"), std::string::npos) << cjkFace;
  EXPECT_NE(faceDrawing(FontConfiguration::config(), FC_WEIGHT_REGULAR, U'ไ'), cjkFace);

  // Mixes characters of the CJK family with ones for the fallbacks, plus a private-use code point,
  // for which "none" on both sides also counts as agreement. Eleven characters at five weights
  // make 55 comparisons.
  const FcChar32 characters[] = {U'字', U'漫', U'骨', U'A', U'1', U'，', U'ไ', U'ع', U'✧', U'•', U'\U0010FFFD'};
  for (int weight : {FC_WEIGHT_LIGHT, FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM, FC_WEIGHT_SEMIBOLD, FC_WEIGHT_BOLD}) {
    for (FcChar32 character : characters) {
      EXPECT_EQ(faceDrawing(FontConfiguration::config(), weight, character), faceDrawing(allFaces, weight, character))
          << "weight " << weight << ", U+" << std::hex << character;
    }
  }
  FcConfigDestroy(allFaces);
  FcConfigDestroy(machine);
}

// The quick configuration finds every family's files where the whole machine
// configuration does, so the fonts chosen do not change.
TEST(FontFileLocatorTest, MainFileFoldersFindTheFilesTheWholeConfigurationFinds) {
  FcConfig* quick = FontFileLocator::mainFileFolders();
  ASSERT_NE(quick, nullptr) << "the machine's fontconfig file must be readable";
  FcConfig* whole = FontFileLocator::machineConfiguration();
  ASSERT_NE(whole, nullptr);

  // The order matters: the pinned family leads and the fallbacks follow, and the comparison with
  // fontFiles() below relies on it.
  std::vector<std::string_view> appFamilies = {FontConfiguration::kPinnedFamily};
  appFamilies.insert(appFamilies.end(), FontConfiguration::kFallbackFamilies.begin(),
                     FontConfiguration::kFallbackFamilies.end());
  for (std::string_view family : appFamilies) {
    const auto files = FontFileLocator::familyFiles(quick, family);
    EXPECT_FALSE(files.empty()) << family;
    EXPECT_EQ(files, FontFileLocator::familyFiles(whole, family)) << family;
  }
  EXPECT_EQ(FontFileLocator::familiesFiles(quick, appFamilies), FontFileLocator::familiesFiles(whole, appFamilies));
  EXPECT_EQ(FontFileLocator::familiesFiles(quick, appFamilies), FontConfiguration::fontFiles());
  // A family nobody has: nothing, and nothing for a list it leads.
  EXPECT_TRUE(FontFileLocator::familyFiles(quick, "No Such Family Anywhere").empty());
  // The second family does have files, as the loop above checked, so a missing first family
  // empties the whole result instead of being skipped.
  EXPECT_TRUE(FontFileLocator::familiesFiles(quick, {"No Such Family Anywhere", appFamilies.front()}).empty());

  FcConfigDestroy(whole);
  FcConfigDestroy(quick);
  // A text that does not parse gives no configuration.
  EXPECT_EQ(FontFileLocator::fromText("<fontconfig><dir>/usr/share/fonts</fontconfig>"), nullptr);
}

TEST(FontFileLocatorTest, IncludesAreLeftOutOfAConfigurationText) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  // Just the element itself is cut: the line breaks on both sides of an include survive, hence the
  // blank line in the second case. Attributes, repeated elements and the self-closing form are
  // handled, and the name must match whole, so <includes> stays.
  for (const Case& c : {
           Case{"<fontconfig><dir>/a</dir></fontconfig>", "<fontconfig><dir>/a</dir></fontconfig>"},
           Case{"<dir>/a</dir>\n<include ignore_missing=\"yes\">conf.d</include>\n<cachedir>/c</cachedir>",
                "<dir>/a</dir>\n\n<cachedir>/c</cachedir>"},
           Case{"<include>one</include><dir>/a</dir><include>two</include>", "<dir>/a</dir>"},
           Case{"<dir>/a</dir><include/><dir>/b</dir>", "<dir>/a</dir><dir>/b</dir>"},
           Case{"<includes>kept</includes>", "<includes>kept</includes>"},
           // An unclosed element is left as it is, for fontconfig to reject.
           Case{"<dir>/a</dir><include>never closed", "<dir>/a</dir><include>never closed"},
       }) {
    EXPECT_EQ(FontFileLocator::withoutIncludes(c.text), c.expected) << c.text;
  }
}

TEST(FontTest, SystemFontsBySizeAndWeight) {
  Font regular = Font::systemFont(17);
  EXPECT_EQ(regular.pointSize(), 17);
  EXPECT_EQ(regular.weight(), FontWeight::regular);
  EXPECT_FALSE(regular.isBold());
  EXPECT_EQ(regular.familyName(), FontConfiguration::familyName());

  Font bold = Font::boldSystemFont(15);
  EXPECT_EQ(bold.weight(), FontWeight::bold);
  EXPECT_TRUE(bold.isBold());
  // The boundary for isBold lies between medium and semibold.
  EXPECT_TRUE(Font::systemFont(15, FontWeight::semibold).isBold());
  EXPECT_FALSE(Font::systemFont(15, FontWeight::medium).isBold());

  EXPECT_EQ(Font(), Font::systemFont(12));
  // Zero and negative sizes fall back to the default size.
  EXPECT_EQ(Font::systemFont(0).pointSize(), Font::kDefaultSize);
  EXPECT_EQ(Font::systemFont(-3).pointSize(), Font::kDefaultSize);
  // Changing the size keeps the weight.
  EXPECT_EQ(bold.withSize(20), Font::boldSystemFont(20));
  EXPECT_FALSE(Font::systemFont(15) == Font::boldSystemFont(15));
}

TEST(FontTest, NamedFontsMapToThePinnedFamilyWithTheirWeight) {
  struct Case {
    const char* name;
    FontWeight weight;
  };
  // The weight comes from the name: Semibold is not taken for Bold, Bold is found before Oblique
  // or MT, Thin becomes light, and a name without a known weight is regular.
  const Case cases[] = {
      {"Helvetica", FontWeight::regular},          {"Helvetica-Bold", FontWeight::bold},
      {"Helvetica-BoldOblique", FontWeight::bold}, {"PingFangSC-Regular", FontWeight::regular},
      {"PingFangSC-Medium", FontWeight::medium},   {"PingFangSC-Semibold", FontWeight::semibold},
      {"STHeitiSC-Light", FontWeight::light},      {"PingFangSC-Thin", FontWeight::light},
      {"Arial-BoldMT", FontWeight::bold},          {"NoSuchFont", FontWeight::regular},
  };
  for (const Case& c : cases) {
    Font font = Font::named(c.name, 14);
    // The requested name is kept for the caller even though the family drawn is the pinned one.
    EXPECT_EQ(font.fontName(), c.name);
    EXPECT_EQ(font.weight(), c.weight) << c.name;
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(font.familyName(), FontConfiguration::familyName());
  }
  EXPECT_EQ(Font::named("", 14), Font::systemFont(14));
}

TEST(FontTest, MetricsFollowThePlatformSigns) {
  Font font = Font::systemFont(17);
  const FontMetrics& metrics = font.metrics();
  EXPECT_GT(metrics.ascender, 0);
  EXPECT_LT(metrics.descender, 0);
  EXPECT_GE(metrics.leading, 0);
  // The descender is negative, so subtracting it adds its depth: ascender 16, descender -4 and
  // leading 1 would give 21.
  EXPECT_DOUBLE_EQ(metrics.lineHeight, metrics.ascender - metrics.descender + metrics.leading);
  EXPECT_GT(metrics.lineHeight, 17);
  // With the check above, this holds the line height of a 17-point font between 17 and 27.2.
  EXPECT_LT(metrics.lineHeight, 17 * 1.6);
  EXPECT_GT(metrics.capHeight, 0);
  EXPECT_LT(metrics.capHeight, metrics.ascender);
  EXPECT_GT(metrics.xHeight, 0);
  EXPECT_LT(metrics.xHeight, metrics.capHeight);
  EXPECT_GT(metrics.underlineThickness, 0);
  EXPECT_LT(metrics.underlinePosition, 0);

  // Unhinted metrics scale with the size instead of snapping to whole points.
  Font twice = Font::systemFont(34);
  EXPECT_NEAR(twice.lineHeight(), 2 * font.lineHeight(), 0.01);
  EXPECT_NEAR(twice.ascender(), 2 * font.ascender(), 0.01);
  EXPECT_NE(font.lineHeight(), std::round(font.lineHeight()));
}

// The line metrics read from the face are the ones Pango's own font metrics
// give, for every weight at small, odd and large sizes.
TEST(FontTest, MetricsReadFromTheFaceAreThoseOfPangosFontMetrics) {
  for (FontWeight weight :
       {FontWeight::light, FontWeight::regular, FontWeight::medium, FontWeight::semibold, FontWeight::bold}) {
    for (double size : {1.0, 9.0, 10.5, 12.0, 13.0, 14.0, 15.0, 16.5, 17.0, 18.0, 20.0, 24.0, 36.0, 72.0, 200.0}) {
      const Font font = Font::systemFont(size, weight);
      SCOPED_TRACE(::testing::Message() << "size " << size << " weight " << static_cast<int>(weight));
      const FontMetrics face = FontMetricsReader::fromFace(font);
      const FontMetrics pango = FontMetricsReader::fromPangoMetrics(font);
      // Keeps two all-zero results from passing as a match. The comparisons that follow are exact,
      // so both readers have to arrive at identical doubles, not merely close ones.
      EXPECT_GT(face.ascender, 0);
      EXPECT_EQ(face.ascender, pango.ascender);
      EXPECT_EQ(face.descender, pango.descender);
      EXPECT_EQ(face.leading, pango.leading);
      EXPECT_EQ(face.lineHeight, pango.lineHeight);
      EXPECT_EQ(face.underlinePosition, pango.underlinePosition);
      EXPECT_EQ(face.underlineThickness, pango.underlineThickness);
      EXPECT_EQ(face.capHeight, pango.capHeight);
      EXPECT_EQ(face.xHeight, pango.xHeight);
      EXPECT_EQ(font.metrics().lineHeight, face.lineHeight);
    }
  }
}

TEST(FontTest, MetricsFromAnotherThreadMatchTheLinesLaidOutHere) {
  // A size first met on another thread: its metrics there are what a line of
  // that font measures here, through this thread's own font map.
  const Font font = Font::systemFont(13.5, FontWeight::bold);
  FontMetrics there;
  // The join makes the write to the captured variable complete and visible before it is read
  // below.
  std::thread([&] { there = font.metrics(); }).join();
  auto layout = TextLayout::create(AttributedString("字", TextAttributes().withFont(font)), 0);
  ASSERT_EQ(layout->rowCount(), 1u);
  EXPECT_DOUBLE_EQ(layout->lines()[0].ascent, there.ascender);
  // The layout reports descent as a positive distance while the font's descender is negative,
  // hence the sign change.
  EXPECT_DOUBLE_EQ(layout->lines()[0].descent, -there.descender);
  EXPECT_DOUBLE_EQ(layout->lines()[0].rect.height(), there.lineHeight);
}

TEST(FontTest, BoldDrawsWithTheBoldFace) {
  // A zero size sets no limit, so the widths are those of the unwrapped text.
  const foundation::Size unbounded{0, 0};
  double regular = TextMeasure::boundingSize("Hello World", Font::systemFont(17), unbounded).width;
  double bold = TextMeasure::boundingSize("Hello World", Font::boldSystemFont(17), unbounded).width;
  double named = TextMeasure::boundingSize("Hello World", Font::named("Helvetica-Bold", 17), unbounded).width;
  // Equal widths would suggest that the bold request was measured with the regular face's
  // advances.
  EXPECT_GT(bold, regular);
  // Exact equality holds because the named font maps to the same family, weight and size as the
  // bold system font.
  EXPECT_EQ(named, bold);
}

}  // namespace
}  // namespace graphics
