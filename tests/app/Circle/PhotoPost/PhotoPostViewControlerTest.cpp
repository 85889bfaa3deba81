#include "app/Circle/PhotoPost/PhotoPostViewControler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Circle/PhotoPost/DragCellReorder.h"
#include "app/Circle/PhotoPost/DragCollectionCell.h"
#include "app/Circle/PhotoPost/ObjectStorageUploader.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/PhotoPicker/JKAssetsViewCell.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Circle/PhotoPost/PhotoPostTestSupport.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

// One flag per thread, so a block marks only the thread it runs on. The thread alone would not
// tell the two kinds of work apart, since runOneOnCaller lets a background block run on the thread
// that calls it.
thread_local bool runningBackgroundBlock = false;

// The test's background executor, marking the blocks it runs as background
// work, so a decoder can tell where it was called from.
class MarkingExecutor final : public foundation::dispatch::Executor {
 public:
  explicit MarkingExecutor(std::shared_ptr<foundation::dispatch::Executor> inner) : _inner(std::move(inner)) {}
  // The mark has to travel inside the block, because the inner executor decides when and on which
  // thread it runs. Lowering the flag afterwards keeps later work on the same thread from counting
  // as background work.
  void execute(foundation::dispatch::Block block, foundation::dispatch::Priority priority) override {
    _inner->execute(
        [block = std::move(block)] {
          runningBackgroundBlock = true;
          block();
          runningBackgroundBlock = false;
        },
        priority);
  }
  // Blocks were wrapped when they were handed in, so the mark also holds for those run from here.
  bool runOneOnCaller() override { return _inner->runOneOnCaller(); }
  std::size_t blocksInFlight() const override { return _inner->blocksInFlight(); }

 private:
  std::shared_ptr<foundation::dispatch::Executor> _inner;
};

// Counts the pictures decoded while it lives, in background work and not.
struct DecodeCount {
  DecodeCount() {
    // The observer captures this, so the object must not be copied and has to take the observer
    // away before it dies. The destructor clears it whoever set it, which means two counts must
    // not overlap.
    graphics::ImageCodec::setDecodeObserverForTesting(
        [this] { ++(runningBackgroundBlock ? inBackground : elsewhere); });
  }
  ~DecodeCount() { graphics::ImageCodec::setDecodeObserverForTesting(nullptr); }
  DecodeCount(const DecodeCount&) = delete;
  DecodeCount& operator=(const DecodeCount&) = delete;
  int inBackground = 0;
  int elsewhere = 0;
};

// Clears the static state a composer works with, the uploader and the logged-in user. The
// fixture's base class receives it as a function and chooses when to call it.
void resetComposerState() {
  ObjectStorageUploader::resetForTesting();
  UserManager::resetForTesting();
}

class PhotoPostViewControlerTest : public NavigationWindowFixture {
 protected:
  PhotoPostViewControlerTest() : NavigationWindowFixture(resetComposerState) {}
  ~PhotoPostViewControlerTest() override {
    // The composer's completion captures this and writes to results. The window is closed here
    // while the members still exist; by the time the base destructor runs they are gone.
    closeNavigationWindow();
    MHXfrSettings::resetToDefaults();
  }
  void SetUp() override {
    server = apptest::startStandInServers();
    // A fatal assertion needs a function returning void, so this can't sit in the constructor.
    // When it fails, the test body is not run without a server.
    ASSERT_TRUE(server);
    apptest::logIn(photopost_test::kPoster);
    assets = photopost_test::libraryWithPictures(4);
    showNavigationWindow("圈子");
    composer = PhotoPostViewControler::create(photopost_test::kPosterCircle, [this](bool posted) { results.push_back(posted); });
    push(composer);
  }

  // Goes through focus and keystrokes; tests that only need some text to be there call setText on
  // the text view instead.
  void type(const std::string& text) {
    ASSERT_TRUE(ui::testing::focus(composer->textView()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }
  void send() { ASSERT_TRUE(ui::testing::tap(composer->sendButton())); }
  // Picks the first count photos of the camera roll in the picker.
  void pickPhotos(int count) {
    ASSERT_TRUE(ui::testing::tap(composer->btnAddPhone()));
    settle();
    auto picker = std::dynamic_pointer_cast<JKImagePickerController>(visible());
    ASSERT_TRUE(picker);
    drain();
    // The photos are counted from the picker's cell 1, so cell 0 is passed over.
    for (int index = 1; index <= count; ++index) {
      ASSERT_TRUE(ui::testing::tap(picker->cells().at(static_cast<std::size_t>(index))->checkButton()));
    }
    ASSERT_TRUE(ui::testing::tap(picker->finishButton()));
    settle();
    drain();
  }
  // The first post of the circle page's list.
  Value newestCirclePost() {
    std::optional<Value> reply;
    photopost_test::requestCirclePosts(photopost_test::kPoster, photopost_test::kPosterCircle, &reply);
    EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
    // A refused reply and an empty list both come back as a null Value, so a test that expects a
    // post fails on the fields it compares.
    if (!reply || !MHXfrReply::isCodeZero(*reply)) return Value();
    const Value& posts = foundation::arrayValue((*reply)["data"], "data");
    return posts.empty() ? Value() : posts[0];
  }
  // A finger held on a photo of the strip until the long press lifts it.
  ui::testing::Finger liftPhoto(std::size_t index) {
    auto finger = ui::testing::Finger::down(_window, ui::testing::tapPoint(*composer->cells().at(index)));
    // Moving to where the finger already is lets 0.4 seconds pass in four steps without any
    // travel, which the long press needs. The finger is returned still down, so the caller drags
    // it and lets go with up().
    finger.moveTo(finger.location(), 0.4, 4);
    return finger;
  }
  // Where each photo of the strip stands, by its photo id.
  std::vector<std::string> shownOrder() const {
    auto cells = composer->cells();
    // Sorts a copy of the cells by where they stand on the strip, whereas stripIDs reads them in
    // list order. The two need agree only once the finger is up and the slides are over.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    std::vector<std::string> ids;
    for (const auto& cell : cells) ids.push_back(cell->imgID);
    return ids;
  }
  static ui::Rect place(std::size_t index) {
    // The 30 points are 8 at either end and two gaps of 7. On a screen 375 points wide the side is
    // 115 and the places start at 8, 130, 252 and 374. The layout is worked out here independently
    // of the composer, so a change to its spacing must be made here as well.
    const double side = (ui::Screen::mainScreen().bounds().width() - 30) / 3;
    return {8 + static_cast<double>(index) * (side + 7), 8, side, side};
  }
  std::vector<std::string> stripIDs() const {
    std::vector<std::string> ids;
    for (const auto& cell : composer->cells()) ids.push_back(cell->imgID);
    return ids;
  }

  std::unique_ptr<devserver::DevServer> server;
  std::vector<std::shared_ptr<sdk::PhotoAsset>> assets;
  std::shared_ptr<PhotoPostViewControler> composer;
  std::vector<bool> results;
};

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(PhotoPostViewControlerTest, TheTextMustHaveFiveToEightHundredCharactersOnceTrimmed) {
  struct Case {
    std::string text;
    const char* toast;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // A null toast marks a text that must be accepted. The first text is 8 units long with its
  // blanks and would pass; only trimming brings it down to 4.
  const Case cases[] = {
      {"  四个字呢  ", PhotoPostViewControler::kTooShortText},
      {std::string(801, 'a'), PhotoPostViewControler::kTooLongText},
      {emoji + emoji + "a", nullptr},  // five units
      {std::string(800, 'a'), nullptr},
      {repeated(emoji, 399) + "aa", nullptr},  // 800 units
      {repeated(emoji, 400) + "a", PhotoPostViewControler::kTooLongText},  // 801 units
  };
  std::size_t accepted = 0;
  for (const auto& entry : cases) {
    // A post sent closes the composer: the next text goes into a new one.
    if (visible() != composer) {
      composer = PhotoPostViewControler::create(photopost_test::kPosterCircle, [this](bool posted) { results.push_back(posted); });
      push(composer);
    }
    composer->textView()->setText(entry.text);
    send();
    if (entry.toast) {
      EXPECT_TRUE(toast(entry.toast)) << entry.text.size();
    } else {
      waitForRequests();
      ++accepted;
      // Trimming serves the length check alone: what is sent is compared with the text as it was
      // entered.
      EXPECT_EQ(server->lastCall("prepare_plaza_works").parameter("content"), entry.text);
      drain();
      settle();
    }
    // The total is compared after every case, accepted or not, so a refused text that reached the
    // server all the same shows up at once.
    EXPECT_EQ(server->calls("prepare_plaza_works").size(), accepted) << entry.text.size();
    // Gives a toast time to go, so the next case does not find the one from this case.
    advance(2);
  }
}

// The poster's first two posts of the day in the circle earn a ticket each
// (one was made before); only a post that earned one says so.
TEST_F(PhotoPostViewControlerTest, TheSuccessNamesATicketOnlyWhenOneWasEarned) {
  struct Case {
    const char* text;
    bool ticket;
  };
  for (const Case& c : {Case{"今天的圈子真热闹", true}, Case{"今天的圈子还是很热闹", false}}) {
    SCOPED_TRACE(c.text);
    if (visible() != composer) {
      composer = PhotoPostViewControler::create(photopost_test::kPosterCircle, [this](bool posted) { results.push_back(posted); });
      push(composer);
    }
    composer->textView()->setText(c.text);
    send();
    waitForRequests();
    drain();
    settle();
    EXPECT_TRUE(shows("发布成功"));
    EXPECT_EQ(shows("发帖成功，Zibb票+1"), c.ticket);
    EXPECT_NE(visible(), composer);
    advance(3);
  }
  // The second composer reports into the same vector as the first, hence two entries.
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(PhotoPostViewControlerTest, OfflineShowsTheNetworkToastBeforeTheLengthRule) {
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // Two characters break the length rule as well, so the toast that appears tells which check ran
  // first.
  composer->textView()->setText("ab");
  send();
  EXPECT_TRUE(toast(UIViewControllerKP_helper::kOfflineText));
  EXPECT_TRUE(server->calls("prepare_plaza_works").empty());
}

TEST_F(PhotoPostViewControlerTest, APostWithoutPhotosIsAnnouncedAndCloses) {
  // The blanks at both ends show that the text is sent and stored untrimmed.
  composer->textView()->setText("  今天的圈子真热闹  ");
  send();
  waitForRequests();
  drain();
  settle();
  EXPECT_EQ(results, std::vector<bool>{true});
  const auto call = server->lastCall("prepare_plaza_works");
  EXPECT_EQ(call.parameter("page_count"), "0");
  EXPECT_EQ(call.parameter("content"), "  今天的圈子真热闹  ");
  EXPECT_EQ(call.parameter("thid"), photopost_test::kPosterCircle);
  EXPECT_EQ(call.parameter("arr_tag"), "");
  EXPECT_TRUE(shows("发帖成功，Zibb票+1"));
  EXPECT_NE(visible(), composer);
  const Value newest = newestCirclePost();
  EXPECT_EQ(foundation::stringValue(newest, "content"), "  今天的圈子真热闹  ");
  EXPECT_EQ(foundation::stringValue(newest, "userid"), photopost_test::kPoster);
  EXPECT_TRUE(foundation::arrayValue(newest, "works_pic").empty());
}

TEST_F(PhotoPostViewControlerTest, PickedPhotosAreUploadedInTheStripsOrder) {
  pickPhotos(3);
  ASSERT_EQ(composer->cells().size(), 3u);
  const auto picked = stripIDs();
  // The photo is taken out and put in at the new index, so the others keep their order: a, b, c
  // becomes c, a, b, where a swap would give c, b, a.
  composer->moveItem(2, 0);
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{picked[2], picked[0], picked[1]}));
  EXPECT_EQ(composer->selectedAssetArray().front()->identity(), picked[2]);

  composer->textView()->setText("三张图片的帖子");
  send();
  ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
  const Value newest = newestCirclePost();
  EXPECT_EQ(foundation::stringValue(newest, "content"), "三张图片的帖子");
  EXPECT_EQ(foundation::arrayValue(newest, "works_pic").size(), 3u);
  const auto stored = server->context().uploads();
  ASSERT_EQ(stored.size(), 3u);
  // Page 1 is the photo dragged to the front.
  auto first = graphics::Image::decode(stored[0].content);
  // The asset is built anew from its identity, which is also its file name in the library's
  // folder, so the expected picture does not come from the composer's own arrays.
  auto expected = sdk::PhotoAsset(picked[2], sdk::PhotoLibrary::shared().folder() / picked[2]).fullImage();
  ASSERT_TRUE(first && expected);
  EXPECT_EQ(first->size().width, expected->size().width);
  EXPECT_EQ(first->size().height, expected->size().height);

  // What the circle lists show for page 1 is the photo uploaded for it.
  const auto pageOne = std::find_if(stored.begin(), stored.end(),
                                    [](const auto& file) { return file.fileName.ends_with("_1.jpg"); });
  ASSERT_NE(pageOne, stored.end());
  // Follows the list's thumb back to the server's picture and compares bytes, because two
  // different photos could well have the same size.
  const std::string thumb = foundation::stringValue(foundation::arrayValue(newest, "works_pic")[0], "thumb");
  const auto served = server->context().pictures().picture(thumb);
  ASSERT_TRUE(served) << thumb;
  EXPECT_EQ(served->bytes, pageOne->content);
}

TEST_F(PhotoPostViewControlerTest, ALiftedPhotoTakesEachPlaceItIsDraggedOverWhileTheFingerMoves) {
  composer->takeSelection({assets.at(0), assets.at(1), assets.at(2), assets.at(3)});
  drain();
  // Lets the strip's own scrolling end first; otherwise it could work against the scroll back to
  // the start.
  advance(1);
  // The strip scrolled on to its add button; the user scrolls back to the start.
  ASSERT_TRUE(ui::testing::scrollTo(composer->collectionView(), {0, 0}));
  ASSERT_EQ(composer->collectionView()->contentOffset().x, 0);
  const auto picked = stripIDs();
  // One step is a thumbnail and a gap, 122 points on a screen 375 wide. The lifted photo changes
  // places halfway, at 61, so the two moves below go 51 and 71 points.
  const double step = place(1).x() - place(0).x();
  const auto lifted = composer->cells().at(0);

  auto finger = liftPhoto(0);
  const ui::Point start = finger.location();
  // Short of half a thumbnail from the next place: nothing moves yet.
  finger.moveTo({start.x + step / 2 - 10, start.y}, 0.1, 4);
  EXPECT_EQ(stripIDs(), picked);
  EXPECT_NEAR(lifted->center().x, place(0).center().x + step / 2 - 10, 1e-6) << "the photo follows the finger";

  // Past it: the first step, while the finger is still down.
  finger.moveTo({start.x + step / 2 + 10, start.y}, 0.1, 4);
  advance(DragCellReorder::kSlideDuration);
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{picked[1], picked[0], picked[2], picked[3]}));
  EXPECT_EQ(composer->selectedAssetArray().front()->identity(), picked[1]);
  EXPECT_EQ(composer->cells().at(0)->frame(), place(0)) << "the second photo slid into the first place";
  // The list is already in the new order while the finger is down: the lifted cell is at index 1,
  // though its frame is still under the finger and not at place 1.
  EXPECT_EQ(composer->cells().at(1), lifted);
  EXPECT_NEAR(lifted->frame().x(), place(0).x() + step / 2 + 10, 1e-6) << "the lifted photo stays under the finger";

  // On over the third place: a second step.
  finger.moveTo({start.x + step * 2, start.y}, 0.2, 8);
  advance(DragCellReorder::kSlideDuration);
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{picked[1], picked[2], picked[0], picked[3]}));
  EXPECT_EQ(composer->cells().at(1)->frame(), place(1));
  EXPECT_EQ(composer->cells().at(3)->frame(), place(3)) << "the last photo never moved";

  finger.up();
  advance(DragCellReorder::kSlideDuration);
  EXPECT_EQ(lifted->frame(), place(2)) << "dropped into its place";
  EXPECT_EQ(shownOrder(), stripIDs());
  // The ids are handed out by place, so the photo that began as number 0 now answers to number 2.
  EXPECT_EQ(find("photoPost.photo.2"), lifted) << "the ids follow the places";
  std::vector<std::string> assetOrder;
  for (const auto& asset : composer->selectedAssetArray()) assetOrder.push_back(asset->identity());
  EXPECT_EQ(assetOrder, stripIDs()) << "the upload order is the order shown";
  EXPECT_TRUE(testsupport::screenLooksRight());

  // A tap on the first thumbnail now previews the photo that stands there.
  ASSERT_TRUE(ui::testing::tap(find("photoPost.photo.0.picture")));
  advance(KPPhotoBrowser::kSlideDuration);  // the browser slides in
  auto browser = ui::testing::findFirst<KPPhotoBrowser>(_window);
  ASSERT_TRUE(browser);
  ASSERT_EQ(browser->currentPage(), 0);
  ASSERT_FALSE(browser->assetsArray().empty());
  EXPECT_EQ(browser->assetsArray().front()->identity(), picked[1]);
}

TEST_F(PhotoPostViewControlerTest, HoldingALiftedPhotoAtTheStripsEndScrollsTheStripAndCarriesItAlong) {
  composer->takeSelection({assets.at(0), assets.at(1), assets.at(2), assets.at(3)});
  drain();
  const auto strip = composer->collectionView();
  advance(1);
  const double scrolled = strip->contentOffset().x;
  ASSERT_GT(scrolled, 0) << "the strip shows its add button";
  const auto picked = stripIDs();
  const auto lifted = composer->cells().at(3);

  auto finger = liftPhoto(3);
  // While the strip scrolls, a photo that stands still on the screen changes its frame within the
  // strip, so its centre is read in window coordinates.
  const auto onScreen = [&] { return lifted->convertRect(lifted->bounds(), nullptr).center().x; };
  // The distance between the photo's centre and the finger at the moment of lifting; it has to
  // stay the same however far the strip scrolls.
  const double grab = onScreen() - finger.location().x;
  // 20 points inside the strip's left end, at the height where the finger already is.
  const ui::Point edge{strip->convertRect(strip->bounds(), nullptr).minX() + 20, finger.location().y};
  finger.moveTo(edge, 0.05, 2);
  const double before = strip->contentOffset().x;
  // A few frames at the edge: the strip scrolls and the photo goes with it.
  finger.moveTo(edge, 0.1, 3);
  const double after = strip->contentOffset().x;
  EXPECT_LT(after, before);
  // The strip must not have reached its start yet, or the next check would not cover a photo
  // carried along by a strip in motion.
  EXPECT_GT(after, 0);
  EXPECT_NEAR(onScreen() - finger.location().x, grab, 1e-6) << "the photo stays under the finger";

  // Held on, the strip reaches its start and the photo passes every place.
  finger.moveTo(edge, 1.0, 10);
  EXPECT_EQ(strip->contentOffset().x, 0);
  advance(DragCellReorder::kSlideDuration);
  EXPECT_EQ(stripIDs(), (std::vector<std::string>{picked[3], picked[0], picked[1], picked[2]}));
  // The three photos the lifted one passed have each moved one place to the right. Index 0 is left
  // out because the lifted photo is still under the finger.
  for (std::size_t index = 1; index < 4; ++index) EXPECT_EQ(composer->cells().at(index)->frame(), place(index));

  finger.up();
  advance(DragCellReorder::kSlideDuration);
  EXPECT_EQ(lifted->frame(), place(0));
  EXPECT_EQ(shownOrder(), stripIDs());
}

TEST_F(PhotoPostViewControlerTest, AFailedUploadKeepsThePostAndASecondSendStartsOver) {
  pickPhotos(2);
  composer->textView()->setText("第二次才能发出去");
  // Page 2's callback is refused after the post has been announced, so the failure comes late,
  // when the server already knows of the post.
  server->context().setSetting("photoPost.callback.failPage", "2");
  send();
  ASSERT_TRUE(runUntil([&] { return toast("发布失败"); }));
  // A failed upload is not reported as false: the completion stays silent and the composer stays
  // open with its photos for another try.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(visible(), composer);
  EXPECT_EQ(composer->cells().size(), 2u);

  advance(2);
  server->context().setSetting("photoPost.callback.failPage", "");
  send();
  ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  // Each send announces a post of its own; the second does not go on with the one that failed.
  EXPECT_EQ(server->calls("prepare_plaza_works").size(), 2u);
}

TEST_F(PhotoPostViewControlerTest, NinePhotosHideTheAddButtonAndDeletingOneShowsItAgain) {
  // This resets and refills the library, so the fixture's assets belong to the earlier filling and
  // the new list is fetched below.
  photopost_test::libraryWithPictures(9);
  const auto all = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image).front()->assets();
  composer->takeSelection(all);
  drain();
  EXPECT_TRUE(composer->btnAddPhone()->isHidden());
  ASSERT_TRUE(ui::testing::tap(composer->cells().at(1)->delBtn()));
  drain();
  EXPECT_EQ(composer->cells().size(), 8u);
  EXPECT_FALSE(composer->btnAddPhone()->isHidden());
}

TEST_F(PhotoPostViewControlerTest, NinePickedPhotosAreDecodedOnceEachInTheBackgroundAndKeptThroughMovesAndDeletes) {
  photopost_test::libraryWithPictures(9);
  // Wraps the fixture's executor instead of replacing it, so background work is still run the way
  // the fixture runs it and only gains the mark.
  foundation::dispatch::setGlobalExecutorForTesting(std::make_shared<MarkingExecutor>(executorShared()));
  ASSERT_TRUE(ui::testing::tap(composer->btnAddPhone()));
  settle();
  auto picker = std::dynamic_pointer_cast<JKImagePickerController>(visible());
  ASSERT_TRUE(picker);
  drain();
  for (std::size_t index = 1; index <= 9; ++index) {
    ASSERT_TRUE(ui::testing::tap(picker->cells().at(index)->checkButton()));
  }
  std::vector<std::string> picked;
  // The picker's own order is noted before the finish button closes it, as the order the strip
  // must take over.
  for (const auto& asset : *picker->selectedAssetArray) picked.push_back(asset->identity());
  {
    // Counting starts after the picker has been opened and drained, so its thumbnails are not
    // included. The block ends the count before the second one below sets its observer.
    DecodeCount count;
    ASSERT_TRUE(ui::testing::tap(picker->finishButton()));
    settle();
    drain();
    EXPECT_EQ(count.elsewhere, 0) << "decoded on the main thread";
    EXPECT_EQ(count.inBackground, 9);
  }
  ASSERT_EQ(stripIDs(), picked);
  const double side = (ui::Screen::mainScreen().bounds().width() - 30) / 3;
  // The pictures are made in the size they are shown at: a side of 115 points at scale 2 gives 230
  // pixels. Rounding is needed because the width less 30 need not divide by 3.
  const int pixels = static_cast<int>(std::lround(side * ui::Screen::mainScreen().scale()));
  for (const auto& cell : composer->cells()) {
    const auto image = cell->imageView()->image();
    ASSERT_TRUE(image) << cell->imgID;
    EXPECT_EQ(image->pixelWidth(), pixels);
    EXPECT_EQ(image->pixelHeight(), pixels);
  }
  EXPECT_TRUE(testsupport::screenLooksRight());

  // Moving and deleting photos shows the pictures already made.
  DecodeCount count;
  composer->moveItem(8, 0);
  // After the move the strip holds 8, 0, 1, 2, 3, 4, 5, 6, 7, so index 7 is picked[6], the one
  // missing from the expected list.
  ASSERT_TRUE(ui::testing::tap(composer->cells().at(7)->delBtn()));
  drain();
  // Neither change may decode again, in the background or elsewhere, so the images must have
  // stayed with their photos.
  EXPECT_EQ(count.elsewhere + count.inBackground, 0);
  const std::vector<std::string> expected = {picked[8], picked[0], picked[1], picked[2],
                                             picked[3], picked[4], picked[5], picked[7]};
  EXPECT_EQ(stripIDs(), expected);
  for (const auto& cell : composer->cells()) EXPECT_TRUE(cell->imageView()->image()) << cell->imgID;
}

TEST_F(PhotoPostViewControlerTest, TheAddTileIsOnePlusInADashedGreySquare) {
  const auto add = find("photoPost.addPhoto");
  ASSERT_TRUE(add);
  ASSERT_TRUE(ui::testing::isVisible(*add));
  EXPECT_TRUE(ui::testing::visibleTexts(add).empty()) << "the plus is the picture alone";
  const auto drawn = ui::testing::snapshot(add, 2);
  ASSERT_TRUE(drawn);
  // Along the top edge the border runs in grey dashes with clear gaps.
  int dashes = 0;
  bool inDash = false;
  for (int x = 0; x < drawn->pixelWidth(); ++x) {
    const bool grey = drawn->colorAt(x, 0).alpha > 0.5;
    // A dash is counted where the row turns from clear to covered, so its length does not matter.
    if (grey && !inDash) ++dashes;
    inDash = grey;
  }
  // Allows 20 pixels, 10 points at this scale, for a dash and its gap, less one for the ends: a
  // tile 230 pixels wide needs at least 10 dashes. An unbroken line would count as one.
  EXPECT_GE(dashes, static_cast<int>(drawn->pixelWidth() / 20) - 1);
  EXPECT_NEAR(drawn->colorAt(4, 0).red, 217 / 255.0, 0.03);
  ASSERT_TRUE(ui::testing::tap(add));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<JKImagePickerController>(visible()));
}

TEST_F(PhotoPostViewControlerTest, EveryPhotoOfTheStripAndItsDeleteButtonHaveTheirOwnIds) {
  composer->takeSelection({assets.at(0), assets.at(1), assets.at(2)});
  drain();
  for (int index = 0; index < 3; ++index) {
    EXPECT_TRUE(find("photoPost.photo." + std::to_string(index) + ".picture")) << index;
    EXPECT_TRUE(find("photoPost.photo." + std::to_string(index) + ".delete")) << index;
  }
  ASSERT_TRUE(ui::testing::tap(find("photoPost.photo.1.delete")));
  drain();
  ASSERT_EQ(composer->selectedAssetArray().size(), 2u);
  EXPECT_EQ(composer->selectedAssetArray()[0]->identity(), assets.at(0)->identity());
  EXPECT_EQ(composer->selectedAssetArray()[1]->identity(), assets.at(2)->identity());
  // The remaining photos are numbered afresh after a deletion: the third asset is now photo.1, and
  // the last number is no longer in use.
  EXPECT_TRUE(find("photoPost.photo.1"));
  EXPECT_FALSE(find("photoPost.photo.2"));
}

TEST_F(PhotoPostViewControlerTest, TagsFromThePickerShowAsChipsAndTravelWhole) {
  Value tags = Value::array();
  // Each tag is an object with a single entry whose key is the tag's index.
  tags.push_back(Value{{"0", "一个很长很长的标签"}});
  tags.push_back(Value{{"1", "短"}});
  composer->takeTags(tags);
  // The title has nine characters and the chip shows the first six and dots. The cut is for
  // display only; the full title is what gets sent.
  EXPECT_TRUE(shows("一个很长很长..."));
  EXPECT_TRUE(shows("短"));
  composer->textView()->setText("带着标签的帖子");
  send();
  waitForRequests();
  // The one-entry objects travel as one JSON object that holds both keys.
  const auto sent = foundation::parseJSON(server->lastCall("prepare_plaza_works").parameter("arr_tag"));
  ASSERT_TRUE(sent);
  EXPECT_EQ((*sent)["0"], "一个很长很长的标签");
  EXPECT_EQ((*sent)["1"], "短");
}

// A chip is an outline 5 points out from its title, square at the top-left
// with a ring on the title's corner, rounded at the other three corners.
TEST_F(PhotoPostViewControlerTest, ATagChipIsSquareAtTheTopLeftWithADot) {
  Value tags = Value::array();
  tags.push_back(Value{{"0", "标签"}});
  composer->takeTags(tags);
  EXPECT_TRUE(testsupport::screenLooksRight());
  const auto chip = find("photoPost.chip");
  ASSERT_TRUE(chip);
  const auto bar = chip->superview();
  ASSERT_TRUE(bar);
  constexpr double scale = 2;
  const auto drawn = ui::testing::snapshot(bar, scale);
  ASSERT_TRUE(drawn);
  const ui::Rect frame = chip->frame();
  // Takes a point in the bar's coordinates, where the chip's frame is given, and scales it to the
  // snapshot's pixel. White and greys have equal red and blue and so never count as chip colour.
  const auto inChipColour = [&](double x, double y) {
    const auto colour = drawn->colorAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
    // "ffada7": far more red than blue.
    return colour.red - colour.blue > 0.1;
  };
  EXPECT_TRUE(inChipColour(frame.x() - 5, frame.y() - 5)) << "the top-left corner is square";
  // 4.6 points out on both axes is still within the outline of a square corner, so a clear pixel
  // here means that the curve passes further in.
  EXPECT_FALSE(inChipColour(frame.maxX() + 4.6, frame.y() - 4.6)) << "the top-right corner is round";
  EXPECT_FALSE(inChipColour(frame.maxX() + 4.6, frame.maxY() + 4.6)) << "the bottom-right corner is round";
  EXPECT_FALSE(inChipColour(frame.x() - 4.6, frame.maxY() + 4.6)) << "the bottom-left corner is round";
  bool ring = false;
  // The ring is thin, so a small patch above the corner is searched in steps of half a point, one
  // pixel of the snapshot, and a single coloured sample is enough.
  for (double y = frame.y() - 2; y < frame.y() - 1; y += 0.5) {
    for (double x = frame.x() - 1; x <= frame.x() + 1; x += 0.5) ring = ring || inChipColour(x, y);
  }
  EXPECT_TRUE(ring) << "the dot's ring above the title's corner";
  EXPECT_TRUE(inChipColour(frame.x() - 5, frame.midY())) << "the left side";
  // 3 points out lies between the outline at 5 and the title's edge, so colour here would mean a
  // filled chip.
  EXPECT_FALSE(inChipColour(frame.x() - 3, frame.midY())) << "no fill between outline and title";
}

TEST_F(PhotoPostViewControlerTest, TheComposerAndThePickerRender) {
  type("一张图片的帖子");
  // Editing ends before the pictures are taken, so they show the composer without a focused text
  // view.
  composer->textView()->resignFirstResponder();
  composer->takeSelection({assets.at(0)});
  drain();
  const auto folder = _sandbox.home();
  EXPECT_TRUE(ui::testing::renderToPNG(_window, folder / "composer.png", 2));
  // The file just written lies in the test's sandbox; this call hands it on under a name of its
  // own.
  ui::testing::keepScreenshot(folder / "composer.png", "photo-post-composer.png");
  ASSERT_TRUE(ui::testing::tap(composer->btnAddPhone()));
  settle();
  drain();
  EXPECT_TRUE(std::dynamic_pointer_cast<JKImagePickerController>(visible()));
  EXPECT_TRUE(ui::testing::renderToPNG(_window, folder / "picker.png", 2));
  ui::testing::keepScreenshot(folder / "picker.png", "photo-picker.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
