// The novel grid cell's cover when the cell is reused: a cover that comes in
// late for the book the cell showed before never lands on the next book.
#include "app/BookCase/NVCaseCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/LocalServer.h"
#include "tests/app/BookCase/BookCaseTestSupport.h"

namespace {

using foundation::Value;
using testsupport::ScriptedReply;

constexpr unsigned kLateCoverColour = 0xcc3333;
constexpr unsigned kNextCoverColour = 0x3366cc;

std::string pngOfColour(unsigned colour) {
  auto data = graphics::Image::solidColor(graphics::Color::hex(colour), {300, 300})->pngData();
  return std::string(data->begin(), data->end());
}

// The colour in the middle of what the view shows.
graphics::Color shownColour(const ui::ImageView& view) {
  const auto image = view.image();
  if (!image || image->pixelWidth() == 0) return graphics::Color::clear();
  return image->colorAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
}

bool isColour(const graphics::Color& shown, unsigned colour) {
  const graphics::Color wanted = graphics::Color::hex(colour);
  auto near = [](double a, double b) { return std::abs(a - b) < 0.05; };
  return shown.alpha > 0.9 && near(shown.red, wanted.red) && near(shown.green, wanted.green) &&
         near(shown.blue, wanted.blue);
}

class NVCaseCellTest : public casetest::BookCaseFixture {
 protected:
  NVCaseCellTest() {
    covers.route("/late.png").hold().reply(ScriptedReply::bytes(pngOfColour(kLateCoverColour), "image/png"));
    covers.reply("/next.png", ScriptedReply::bytes(pngOfColour(kNextCoverColour), "image/png"));
  }

  static std::shared_ptr<NVCaseModel> record(const std::string& bid, const std::string& thumb,
                                             const std::string& thumbPath = "") {
    Value row{{"bid", bid}, {"title", "书" + bid}, {"thumb", thumb}};
    if (!thumbPath.empty()) row["thumbPath"] = thumbPath;
    return NVCaseModel::modelWithDict(row);
  }

  // A cell on screen, as a shelf shows it (a picture is fetched for a view
  // in a window).
  std::shared_ptr<NVCaseCell> cell() {
    if (!_shelf) {
      _shelf = ui::ViewController::create();
      _shelfWindow = ui::testing::makeWindow(_shelf);
    }
    auto cell = NVCaseCell::create(ui::Rect{0, 0, 100, 90});
    _shelf->view()->addSubview(cell);
    cell->layoutIfNeeded();
    return cell;
  }

  // A cover kept in the novels' download folder.
  std::string keptCover(const std::string& bid) {
    const auto folder = foundation::Sandbox::documentsDirectory() / "NVNovel" / bid;
    std::filesystem::create_directories(folder);
    const auto file = folder / "cover.png";
    graphics::Image::solidColor(graphics::Color::hex(kNextCoverColour), {60, 80})->writePNG(file);
    return file.string();
  }

  testsupport::LocalServer covers;
  std::shared_ptr<ui::ViewController> _shelf;
  std::shared_ptr<ui::Window> _shelfWindow;
};

TEST_F(NVCaseCellTest, AReusedCellNeverShowsALateCoverMeantForTheBookBefore) {
  struct NextBook {
    const char* name;
    bool keptOnThePhone;
  };
  int round = 0;
  for (const NextBook next : {NextBook{"a cover from the server", false}, NextBook{"a kept cover", true}}) {
    SCOPED_TRACE(next.name);
    // A new address each round: the first round's cover stays in the memory cache.
    const std::string lateCover = covers.url("/late.png?round=" + std::to_string(++round));
    // Both cells show book 1, whose cover is slow; one is then reused.
    auto reused = cell();
    auto witness = cell();
    reused->setCaseModel(record("1", lateCover));
    witness->setCaseModel(record("1", lateCover));
    ASSERT_TRUE(runUntil([&] { return covers.heldCount("/late.png") > 0; }));

    const auto nextBook = next.keptOnThePhone ? record("2", covers.url("/next.png"), keptCover("2"))
                                              : record("2", covers.url("/next.png"));
    reused->setCaseModel(nextBook);
    ASSERT_TRUE(runUntil([&] { return isColour(shownColour(*reused->thumbImageView()), kNextCoverColour); }));

    // Book 1's cover arrives: the cell still showing book 1 takes it, the
    // reused one keeps book 2's.
    covers.release("/late.png");
    ASSERT_TRUE(runUntil([&] { return isColour(shownColour(*witness->thumbImageView()), kLateCoverColour); }));
    drain();
    EXPECT_EQ(reused->caseModel(), nextBook);
    EXPECT_TRUE(isColour(shownColour(*reused->thumbImageView()), kNextCoverColour));
    EXPECT_EQ(reused->titleLabel()->text(), "书2");
  }
}

}  // namespace
