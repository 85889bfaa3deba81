/*
 * Checks how comment text with bracketed face tokens becomes a laid-out rich text, and how these
 * layouts and their heights are cached. A text is split into plain runs and tokens, tokens found
 * in the face table become picture attachments, and the result is kept under a key of text, width
 * and spacing. Cells and headers mark the layout they show as in use, which keeps it from being
 * handed to a second row. Prebuilding and clearing run as queued work, so tests call drain()
 * before they look at the results. Most tests go through the shared instance, whose caches the
 * fixture empties before and after each test.
 */
#include "app/General/Utility/SelectFaceString.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "app/General/Utility/FacingViewBaseHeader.h"
#include "platform/foundation/DebugLog.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ViewAttachment.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/MainLoopFixture.h"
#include "testing/ScreenExpectations.h"
#include "testing/TemporarySandbox.h"

namespace {

using graphics::AttributedString;

class SelectFaceStringTest : public MainLoopFixture {
 protected:
  // The static calls work on the shared instance, so entries left by an earlier test would change
  // counts and cache hits here.
  SelectFaceStringTest() { SelectFaceString::shareInstance().clearCaches(); }
  ~SelectFaceStringTest() override {
    // Queued work has to finish before the caches are cleared, or it could fill them again
    // afterwards for the next test.
    drain();
    SelectFaceString::shareInstance().clearCaches();
  }

  static std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> result;
    SelectFaceString::getImageRange(text, result);
    return result;
  }
  static std::size_t attachmentCount(const AttributedString& text) { return text.attachments().size(); }
  // Reference height measured by the graphics layer directly, with the comment font and no face
  // handling. The default spacing of 5 matches the one used when getHeightByCommentStr gets no
  // spacing.
  static double plainHeight(const std::string& text, double width, double spacing = 5) {
    graphics::ParagraphStyle style;
    style.lineSpacing = spacing;
    return graphics::TextMeasure::boundingSize(text, SelectFaceString::commentFont(),
                                               {width, graphics::TextMeasure::kUnbounded}, style)
        .height;
  }
};

TEST_F(SelectFaceStringTest, KeysJoinTextWidthAndSpacing) {
  // Width and spacing are written with six decimals, so a text laid out at two widths or spacings
  // gets separate entries.
  EXPECT_EQ(SelectFaceString::layoutKey("abc", 300, 5), "abc{<!!>}300.000000<>5.000000");
}

TEST_F(SelectFaceStringTest, TextSplitsIntoPlainRunsAndTokensNearestTheirClosingBracket) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // A closing bracket pairs with the nearest opening one before it, so in "a[b[c]d" the token is
  // "[c]" and "[b" stays plain. A closing bracket with no opening one is plain text too. A text
  // that ends in a token yields an empty last piece, while one without a full token comes back
  // whole.
  const Case cases[] = {
      {"plain words", {"plain words"}},
      {"a[b[c]d", {"a", "[b", "[c]", "d"}},
      {"x]y[z]", {"x]y", "[z]", ""}},
      {"[Zibb子-晕]", {"[Zibb子-晕]", ""}},
      {"hi [Zibb子-晕] there", {"hi ", "[Zibb子-晕]", " there"}},
      {"[]", {"[]", ""}},
      {"open [ only", {"open [ only"}},
  };
  for (const auto& item : cases) EXPECT_EQ(pieces(item.text), item.pieces) << item.text;
}

TEST_F(SelectFaceStringTest, OnlyTokensOfTheDisplayTableBecomePictures) {
  // Two of the tokens are in the table. An unknown name, empty brackets and a token that is never
  // closed must stay in the string as typed.
  auto text = SelectFaceString::_faceStringByCommentStr("好[Zibb子-大哭]和[喵-开心]与[unknown][]和[Zibb子-晕");
  ASSERT_EQ(attachmentCount(text), 2u);
  EXPECT_EQ(text.attachments()[0].second->text(), "[Zibb子-大哭]");
  EXPECT_EQ(text.attachments()[0].second->size(), foundation::Size(24, 24));
  EXPECT_EQ(text.attachments()[1].second->text(), "[喵-开心]") << "the packages' tokens show too";
  EXPECT_NE(text.string().find("[unknown][]"), std::string::npos);
  EXPECT_NE(text.string().find("[Zibb子-晕"), std::string::npos);
}

TEST_F(SelectFaceStringTest, TableDecidesAloneAndAnEntryWithoutSizeGivesAZeroSizePicture) {
  // A separate instance with a table of one entry. The entry has a picture name but no size, so
  // its token still becomes an attachment, measuring zero by zero.
  SelectFaceString service(foundation::Value{{"[only]", {{"name", "BrimelFace_1.webp"}}}});
  auto text = service.faceStringByCommentStr("[only][Zibb子-大哭]");
  ASSERT_EQ(attachmentCount(text), 1u) << "a face of the panel that the table lacks stays text";
  EXPECT_EQ(text.attachments()[0].second->size(), foundation::Size(0, 0));
  EXPECT_NE(text.string().find("[Zibb子-大哭]"), std::string::npos);
}

// The face view of a layout, made as a label shows it.
std::shared_ptr<ui::AnimatedImageView> shownFace(const std::shared_ptr<FacingCacheObject>& object) {
  auto label = ui::RichTextLabel::create({0, 0, 300, 60});
  label->setTextLayout(object->layout, object->attr);
  // Returns null unless the layout holds exactly one attachment, so callers assert on the result
  // before using it.
  if (label->attachmentContentViews().size() != 1) return nullptr;
  return std::dynamic_pointer_cast<ui::AnimatedImageView>(label->attachmentContentViews()[0]);
}

// A layout built for a row on the main thread decodes no face there: the
// face's view gets its picture from the workers.
TEST_F(SelectFaceStringTest, FaceViewsAreMadeOnTheMainThreadWhenShownAndFacesDecodedOnTheWorkers) {
  auto object = SelectFaceString::getFacingCacheObject("看[Zibb子-大笑]", 300);
  const auto attachments = object->layout->attachments();
  ASSERT_EQ(attachments.size(), 1u);
  auto content = ui::ViewAttachment::of(*attachments[0].attachment);
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->hasMadeView()) << "building the layout makes no view";
  // Showing the layout in a label is what makes the view. The view has its size at once but no
  // picture until drain() lets the decoding finish.
  auto face = shownFace(object);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->frame().size, foundation::Size(24, 24));
  EXPECT_EQ(face->runloopMode(), foundation::RunLoopMode::Default) << "faces pause while a list is dragged";
  EXPECT_FALSE(face->animatedImage()) << "decoded on the main thread";
  drain();
  ASSERT_TRUE(face->animatedImage());
  EXPECT_FALSE(face->animatedImage()->isEmpty());
  EXPECT_TRUE(face->isPlaying());
}

// A page pre-built in the background carries its decoded faces: its rows
// show them at once.
TEST_F(SelectFaceStringTest, APreBuiltLayoutShowsItsFacesAtOnce) {
  bool done = false;
  SelectFaceString::asynAdvanceFacingCacheObject(std::vector<std::string>{"看[Zibb子-大笑]"}, 300, [&] { done = true; });
  drain();
  ASSERT_TRUE(done);
  // Text, width and default spacing equal those of the prebuild, so the lookup finds the prebuilt
  // layout with its decoded faces. No drain() follows, so the picture must be there already.
  auto face = shownFace(SelectFaceString::getFacingCacheObject("看[Zibb子-大笑]", 300));
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->animatedImage());
  EXPECT_FALSE(face->animatedImage()->isEmpty());
}

TEST_F(SelectFaceStringTest, HeightsMatchTheGraphicsLayersOwnMeasure) {
  const std::string texts[] = {"一行", "这是一条很长的评论，它会在较窄的宽度上折成好几行，每行之间有五点的行距。",
                               "English words wrap at spaces when the row is narrow enough"};
  for (const auto& text : texts) {
    // The narrow width makes the longer texts wrap, so line spacing enters the height; the wide
    // one covers texts with fewer breaks.
    for (double width : {120.0, 300.0}) {
      EXPECT_NEAR(SelectFaceString::getHeightByCommentStr(text, width), plainHeight(text, width), 0.01)
          << text << " at " << width;
    }
  }
  EXPECT_NEAR(SelectFaceString::getHeightByCommentStr(texts[1], 120, 10), plainHeight(texts[1], 120, 10), 0.01);
}

TEST_F(SelectFaceStringTest, AFaceMakesItsLineAtLeastAsTallAsThePicture) {
  // The size is given as a string, "{40, 40}", and is read into the size of the attachment. At 40
  // points the face is taller than the text around it and sets the height of the one line.
  SelectFaceString service(foundation::Value{{"[big]", {{"name", "LoliFace_0.webp"}, {"size", "{40, 40}"}}}});
  auto object = service.facingCacheObject("a[big]b", 300, 5);
  ASSERT_EQ(object->layout->rowCount(), 1u);
  EXPECT_GE(object->height(), 40);
  EXPECT_GT(object->height(), plainHeight("ab", 300));
}

TEST_F(SelectFaceStringTest, HeightIsBuiltOnceThenReadFromTheCacheInSinglePrecision) {
  const std::string text = "一条评论[Zibb子-开心]";
  const double first = SelectFaceString::getHeightByCommentStr(text, 123.4);
  const std::string key = SelectFaceString::layoutKey(text, 123.4, 5);
  auto& service = SelectFaceString::shareInstance();
  ASSERT_NE(service.heightCache().objectForKey(key), nullptr);
  ASSERT_NE(service.faceObjectCache().objectForKey(key), nullptr);
  // With the layouts gone, the second call can answer only from the height cache or by building
  // again. The zero count checked below rules out building.
  service.faceObjectCache().removeAllObjects();
  const double second = SelectFaceString::getHeightByCommentStr(text, 123.4);
  // The height cache stores single precision, so the second answer is the first one rounded to a
  // float. Code that compares a fresh height with a cached one must allow for this difference.
  EXPECT_EQ(second, static_cast<double>(static_cast<float>(first)));
  EXPECT_EQ(service.faceObjectCache().totalCount(), 0u) << "a cached height builds nothing";
}

TEST_F(SelectFaceStringTest, AnObjectInUseIsNotHandedOutTwiceUntilItsRowIsReused) {
  auto cell = FacingViewBaseCell::create("row");
  auto first = SelectFaceString::getFacingCacheObject("同一条", 200);
  // Handing the object to a cell marks it as in use. Nothing else in this test does so: getting it
  // from the cache leaves the mark unset.
  cell->setMainCommentCacheObject(first);
  EXPECT_TRUE(first->isUsing());
  // While the cached object is in use, the same request builds another one. That one is not
  // cached, so the key keeps pointing to the first object.
  auto second = SelectFaceString::getFacingCacheObject("同一条", 200);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->isUsing());
  EXPECT_EQ(SelectFaceString::shareInstance().faceObjectCache().objectForKey(SelectFaceString::layoutKey("同一条", 200, 5)),
            first)
      << "only the first is cached";
  // Reuse releases the mark, and from then on the first object is handed out again.
  cell->prepareForReuse();
  EXPECT_FALSE(first->isUsing());
  EXPECT_EQ(SelectFaceString::getFacingCacheObject("同一条", 200), first);
  EXPECT_EQ(SelectFaceString::_igonreIsUsingGetFacingCacheObject("同一条", 200), first);
}

TEST_F(SelectFaceStringTest, LayoutCacheKeepsTheSixtyMostRecentlyUsed) {
  // One more than the limit of sixty: "comment 0" has gone unused the longest and is dropped,
  // while "comment 60" stays.
  for (int i = 0; i < 61; ++i) SelectFaceString::getFacingCacheObject("comment " + std::to_string(i), 200);
  auto& cache = SelectFaceString::shareInstance().faceObjectCache();
  EXPECT_EQ(cache.totalCount(), 60u);
  EXPECT_EQ(cache.objectForKey(SelectFaceString::layoutKey("comment 0", 200, 5)), nullptr);
  EXPECT_NE(cache.objectForKey(SelectFaceString::layoutKey("comment 60", 200, 5)), nullptr);
}

// A minimal data model for cells and headers. Reply text and reply width are optional on their
// own, so a test can leave out either one.
struct TestCommentModel : FacingViewBaseDataModelProtocol {
  double width = 200;
  std::string main = "主评论";
  std::optional<std::string> reply;
  std::optional<double> replyWidth;
  double maxWidth() const override { return width; }
  void setMaxWidth(double value) override { width = value; }
  std::string mainCommentStr() const override { return main; }
  void setMainCommentStr(const std::string& value) override { main = value; }
  std::optional<std::string> replyCommentStr() const override { return reply; }
  std::optional<double> replyMaxWidth() const override { return replyWidth; }
};

TEST_F(SelectFaceStringTest, CellsTakeTheReplyLayoutOnlyWithAReplyTextAndWidth) {
  struct Case {
    std::optional<std::string> reply;
    std::optional<double> width;
    bool takesReply;
  };
  // The reply layout needs both a text and a width above zero. A missing text, a width of 0 and a
  // missing width each leave it null, while the main layout is set in all four rows.
  const Case cases[] = {{"回复", 150.0, true}, {std::nullopt, 150.0, false}, {"回复", 0.0, false},
                        {"回复", std::nullopt, false}};
  for (const auto& item : cases) {
    auto cell = FacingViewBaseCell::create();
    TestCommentModel model;
    model.reply = item.reply;
    model.replyWidth = item.width;
    cell->configFaceObjectWithDataModel(model);
    ASSERT_NE(cell->mainCommentCacheObject(), nullptr);
    EXPECT_TRUE(cell->mainCommentCacheObject()->isUsing());
    EXPECT_EQ(cell->replyCommentCacheObject() != nullptr, item.takesReply);
    if (item.takesReply) {
      EXPECT_TRUE(cell->replyCommentCacheObject()->isUsing());
    }
    // Releases the layouts, since the next row asks for the same main text and width.
    cell->prepareForReuse();
  }
}

TEST_F(SelectFaceStringTest, HeadersHoldTheirMainLayoutInUseUntilReused) {
  auto header = FacingViewBaseHeader::create();
  TestCommentModel model;
  model.reply = "回复";
  model.replyWidth = 150;
  header->configFaceObjectWithDataModel(model);
  auto object = header->mainCommentCacheObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->isUsing());
  // The header holds the cached layout, so another request for the same text and width must get a
  // different object.
  EXPECT_NE(SelectFaceString::getFacingCacheObject(model.main, model.width), object);
  header->prepareForReuse();
  EXPECT_FALSE(object->isUsing());
  EXPECT_EQ(SelectFaceString::getFacingCacheObject(model.main, model.width), object);
  // The base classes answer 0 for a height.
  EXPECT_EQ(FacingViewBaseHeader::heightForCellMainStr(model.main, 200), 0);
  EXPECT_EQ(FacingViewBaseCell::heightForCellMainStr(model.main, 200, model), 0);
}

TEST_F(SelectFaceStringTest, BatchPrebuildCachesEveryTextThenReportsOnTheMainQueueOnce) {
  // Captures the log, since the prebuild writes one line per text and the lines are checked below.
  foundation::DebugLog::Capture log;
  int calls = 0;
  SelectFaceString::asynAdvanceFacingCacheObject(std::vector<std::string>{"一", "二[Zibb子-晕]"}, 180,
                                                 [&] { ++calls; });
  // Nothing has run yet: the completion waits for the queued work, and then comes once for the
  // whole batch, not once per text.
  EXPECT_EQ(calls, 0);
  drain();
  EXPECT_EQ(calls, 1);
  auto& service = SelectFaceString::shareInstance();
  EXPECT_NE(service.heightCache().objectForKey(SelectFaceString::layoutKey("一", 180, 5)), nullptr);
  EXPECT_NE(service.faceObjectCache().objectForKey(SelectFaceString::layoutKey("二[Zibb子-晕]", 180, 5)), nullptr);
  ASSERT_EQ(log.lines().size(), 2u);
  // The line counts texts from 1 and contains the full layout key, with the width and spacing in
  // six decimals.
  EXPECT_NE(log.lines()[0].find("预加载1: key一{<!!>}180.000000<>5.000000>>>>>>>height"), std::string::npos);

  int emptyCalls = 0;
  // An empty list still reports, but through the queue like a full one. The form that takes a
  // dictionary array differs: it reports an empty list before returning.
  SelectFaceString::asynAdvanceFacingCacheObject(std::vector<std::string>{}, 180, [&] { ++emptyCalls; });
  EXPECT_EQ(emptyCalls, 0) << "the one-width form reports on the main queue";
  drain();
  EXPECT_EQ(emptyCalls, 1);
}

TEST_F(SelectFaceStringTest, DictionaryPrebuildReadsWidthsInSinglePrecision) {
  int emptyCalls = 0;
  SelectFaceString::asynAdvanceFacingCacheObject(foundation::Value::array(), [&] { ++emptyCalls; });
  EXPECT_EQ(emptyCalls, 1) << "at once, on the calling thread";
  EXPECT_EQ(executor().pendingCount(), 0u);
  // A null completion must be accepted when there is nothing to build.
  SelectFaceString::asynAdvanceFacingCacheObject(foundation::Value::array(), nullptr);

  int calls = 0;
  // The width is read as a float, and 100.1 becomes about 100.099998. The key therefore holds
  // "100.099998" and not "100.100000", so a lookup with the double 100.1 misses and one with the
  // float value hits.
  SelectFaceString::asynAdvanceFacingCacheObject(
      foundation::Value::array({{{"commentStr", "宽度"}, {"width", 100.1}}}), [&] { ++calls; });
  drain();
  EXPECT_EQ(calls, 1);
  auto& cache = SelectFaceString::shareInstance().faceObjectCache();
  EXPECT_EQ(cache.objectForKey(SelectFaceString::layoutKey("宽度", 100.1, 5)), nullptr);
  EXPECT_NE(cache.objectForKey(SelectFaceString::layoutKey("宽度", static_cast<float>(100.1), 5)), nullptr);
}

TEST_F(SelectFaceStringTest, ClearingRunsInTheBackground) {
  // This call builds on the calling thread, so the entry is there without a drain().
  SelectFaceString::advanceFacingCacheObject("要清掉", 200);
  auto& service = SelectFaceString::shareInstance();
  EXPECT_EQ(service.faceObjectCache().totalCount(), 1u);
  SelectFaceString::clearAllCache();
  // Clearing is only queued at this point, so the entry can still be found until drain() runs it.
  EXPECT_EQ(service.faceObjectCache().totalCount(), 1u);
  drain();
  EXPECT_EQ(service.faceObjectCache().totalCount(), 0u);
  EXPECT_EQ(service.heightCache().totalCount(), 0u);
  EXPECT_EQ(service.faceImageCache().totalCount(), 0u);
}

TEST_F(SelectFaceStringTest, ACommentWithFacesRendersToAPicture) {
  testsupport::TemporarySandbox sandbox;
  auto object = SelectFaceString::getFacingCacheObject(
      "今天更新了！[Zibb子-开心][Zibb娘-好顶赞] 作者辛苦了[喵-爱心]，下一章[Zibb子-想要]快点来吧[团子-加油]", 280);
  // The colour is set on the object's text after the layout was built, and the label is given
  // both.
  object->attr.setForegroundColor(object->attr.fullRange(), graphics::Color::hex(0x333333));
  auto root = ui::View::create({0, 0, 300, object->height() + 20});
  root->setBackgroundColor(graphics::Color::whiteColor());
  auto label = ui::RichTextLabel::create({10, 10, 280, object->height()});
  root->addSubview(label);
  label->setTextLayout(object->layout, object->attr);
  // All five tokens have their views at once, before their pictures exist, so the screenshot has
  // to wait for the drain() below.
  EXPECT_EQ(label->attachmentContentViews().size(), 5u);
  // The faces arrive from the workers.
  drain();
  const auto path = sandbox.path("comment-with-faces.png");
  ASSERT_TRUE(ui::testing::renderToPNG(root, path, 2));
  EXPECT_TRUE(testsupport::viewTreeLooksRight(root));
  for (const auto& face : label->attachmentContentViews()) {
    EXPECT_TRUE(testsupport::seesPicture(std::dynamic_pointer_cast<ui::ImageView>(face), root));
  }
  ui::testing::keepScreenshot(path, "comment-with-faces");
}

}  // namespace
