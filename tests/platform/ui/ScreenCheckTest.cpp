#include "platform/ui/testing/ScreenCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AllowedFindings.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace shop {

// A screen class inside a namespace: lines name it without the namespace.
class CartViewController : public ui::ViewController {
 public:
  static std::shared_ptr<CartViewController> create() {
    return std::shared_ptr<CartViewController>(new CartViewController());
  }
};

}  // namespace shop

namespace {

using foundation::Rect;
using graphics::Color;
using graphics::Image;
namespace check = ui::testing;

constexpr const char* kText = "星之城的月光花园";

std::shared_ptr<ui::View> makeScreen() {
  auto root = ui::View::create({0, 0, 375, 667});
  root->setBackgroundColor(Color::whiteColor());
  return root;
}

std::shared_ptr<ui::Label> addLabel(const std::shared_ptr<ui::View>& parent, const std::string& text,
                                    const Rect& frame) {
  auto label = ui::Label::withText(text);
  label->setFont(graphics::Font::systemFont(15));
  label->setFrame(frame);
  parent->addSubview(label);
  return label;
}

// A one-line label at (20, y) exactly as wide as its text, plus extra.
std::shared_ptr<ui::Label> addFittedLabel(const std::shared_ptr<ui::View>& parent, const std::string& text, double y,
                                          double extraWidth = 0) {
  auto label = addLabel(parent, text, {});
  const foundation::Size size = label->sizeThatFits({0, 0});
  label->setFrame({20, y, size.width + extraWidth, size.height});
  return label;
}

std::shared_ptr<ui::View> addSheet(const std::shared_ptr<ui::View>& parent, const Rect& frame) {
  auto sheet = ui::View::create(frame);
  sheet->setBackgroundColor(Color::whiteColor());
  parent->addSubview(sheet);
  return sheet;
}

std::shared_ptr<ui::Button> addIconButton(const std::shared_ptr<ui::View>& parent, const Rect& frame) {
  auto button = ui::Button::create(frame);
  button->setImage(Image::solidColor(Color::black(), {20, 20}));
  parent->addSubview(button);
  return button;
}

std::vector<std::string> linesOf(const std::vector<check::Finding>& findings) {
  std::vector<std::string> lines;
  for (const auto& finding : findings) lines.push_back(finding.line);
  return lines;
}

struct TreeCase {
  const char* name;
  std::function<void(const std::shared_ptr<ui::View>& root)> build;
  std::vector<std::string> lines;
};

void expectCases(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = makeScreen();
    c.build(root);
    const auto findings = check::checkViewTree(root, "TestScreen");
    EXPECT_EQ(linesOf(findings), c.lines);
    for (const auto& finding : findings) EXPECT_FALSE(finding.view.expired()) << finding.line;
  }
}

class ScreenCheckTest : public MainLoopFixture {
 protected:
  check::UIStateReset _ui;
};

TEST_F(ScreenCheckTest, FindsTextThatIsCutOrSqueezedButNotTextThatFitsOrTruncatesOnPurpose) {
  expectCases({
      {"a label exactly as wide as its text", [](auto root) { addFittedLabel(root, kText, 100); }, {}},
      {"a point narrower", [](auto root) { addFittedLabel(root, kText, 100, -1); },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"truncating on purpose",
       [](auto root) {
         addFittedLabel(root, kText, 100, -30)->setLineBreakMode(graphics::LineBreakMode::truncateTail);
       },
       {}},
      {"the default mode set again is still a choice",
       [](auto root) {
         addFittedLabel(root, kText, 100, -30)->setLineBreakMode(graphics::LineBreakMode::wordWrap);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"rows cut by the label's height",
       [](auto root) {
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 22});
         label->setNumberOfLines(0);
         label->setAccessibilityIdentifier("intro");
       },
       {"cut-text TestScreen #intro"}},
      {"all rows fit the height",
       [](auto root) {
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 0});
         label->setNumberOfLines(0);
         label->setFrame({20, 100, 80, label->sizeThatFits({80, 0}).height});
       },
       {}},
      {"more rows than numberOfLines",
       [](auto root) {
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 400});
         label->setNumberOfLines(2);
         label->setAccessibilityIdentifier("intro");
       },
       {"cut-text TestScreen #intro"}},
      {"font shrunk a little to fit",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100, -10);
         label->setAdjustsFontSizeToFitWidth(true);
       },
       {}},
      {"font shrunk below half its size",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100, -70);
         label->setAdjustsFontSizeToFitWidth(true);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"too long even at the minimum scale",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100, -40);
         label->setAdjustsFontSizeToFitWidth(true);
         label->setMinimumScaleFactor(0.9);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"a button title too long for its button",
       [](auto root) {
         auto button = ui::Button::create({20, 100, 50, 30});
         button->setTitle(std::string(kText));
         button->setAccessibilityIdentifier("buy");
         root->addSubview(button);
       },
       {"cut-text TestScreen #buy title"}},
      {"clipped by a card around it",
       [](auto root) {
         auto card = ui::View::create({20, 100, 100, 40});
         card->setClipsToBounds(true);
         root->addSubview(card);
         addFittedLabel(card, kText, 10);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"off the screen's right edge",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100);
         label->setFrame(label->frame().offsetBy(300, 0));
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"scrolled partly out of its scroll view",
       [](auto root) {
         auto scroll = ui::ScrollView::create({0, 100, 375, 200});
         scroll->setContentSize({375, 1000});
         root->addSubview(scroll);
         addFittedLabel(scroll, kText, 190);
       },
       {}},
      {"a cut label under an opaque sheet",
       [](auto root) {
         addFittedLabel(root, kText, 100, -40);
         addSheet(root, {0, 80, 375, 100});
       },
       {}},
      {"a cut label under a translucent dimming",
       [](auto root) {
         addFittedLabel(root, kText, 100, -40);
         auto dim = addSheet(root, {0, 0, 375, 667});
         dim->setBackgroundColor(Color::black().withAlpha(0.4));
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"a hidden cut label", [](auto root) { addFittedLabel(root, kText, 100, -40)->setHidden(true); }, {}},
  });
}

TEST_F(ScreenCheckTest, FindsTextOverTextUnlessAnOpaqueViewBetweenHidesIt) {
  expectCases({
      {"two labels on one spot",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         addFittedLabel(root, "等级", 104);
       },
       {"overlapping-text TestScreen \"等级\" over \"昵称\""}},
      {"two rows one under the other",
       [](auto root) {
         auto first = addFittedLabel(root, "昵称", 100);
         addFittedLabel(root, "等级", first->frame().maxY());
       },
       {}},
      {"wide frames whose short texts stay apart",
       [](auto root) {
         addLabel(root, "昵称", {20, 100, 335, 22});
         addLabel(root, "等级", {20, 100, 335, 22})->setTextAlignment(graphics::TextAlignment::right);
       },
       {}},
      {"the upper text on an opaque sheet",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         auto sheet = addSheet(root, {0, 90, 375, 200});
         addLabel(sheet, "等级", {20, 14, 100, 22});
       },
       {}},
      {"the upper label's own opaque background",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         addFittedLabel(root, "等级", 104)->setBackgroundColor(Color::whiteColor());
       },
       {}},
      {"the upper text on a translucent sheet",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         auto sheet = addSheet(root, {0, 90, 375, 200});
         sheet->setBackgroundColor(Color::whiteColor().withAlpha(0.5));
         addLabel(sheet, "等级", {20, 14, 100, 22});
       },
       {"overlapping-text TestScreen \"等级\" over \"昵称\""}},
  });
}

TEST_F(ScreenCheckTest, FindsAButtonTitleOutsideItsButtonOrTheScreen) {
  expectCases({
      {"a title moved out by its insets",
       [](auto root) {
         auto button = ui::Button::create({200, 100, 60, 30});
         button->setTitle("购买");
         button->setTitleEdgeInsets({0, -200, 0, 0});
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a title taller than its button",
       [](auto root) {
         auto button = ui::Button::create({200, 100, 60, 8});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a button half off the screen",
       [](auto root) {
         auto button = ui::Button::create({350, 100, 60, 30});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a title that fits",
       [](auto root) {
         auto button = ui::Button::create({200, 100, 60, 30});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {}},
  });
}

TEST_F(ScreenCheckTest, FindsTappableViewsWithoutANameAndIdsUsedTwice) {
  expectCases({
      {"an icon button without an id", [](auto root) { addIconButton(root, {20, 100, 30, 30}); },
       {"unnamed-control TestScreen Button@(20,100 30x30)"}},
      {"an icon button with an id",
       [](auto root) { addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("share"); }, {}},
      {"a button with a title",
       [](auto root) {
         auto button = ui::Button::create({20, 100, 60, 30});
         button->setTitle("分享");
         root->addSubview(button);
       },
       {}},
      {"a disabled icon button", [](auto root) { addIconButton(root, {20, 100, 30, 30})->setEnabled(false); }, {}},
      {"an icon button in a view that takes no touches",
       [](auto root) {
         auto bar = ui::View::create({0, 90, 375, 50});
         bar->setUserInteractionEnabled(false);
         root->addSubview(bar);
         addIconButton(bar, {20, 10, 30, 30});
       },
       {}},
      {"an icon button under an opaque sheet",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30});
         addSheet(root, {0, 0, 375, 667});
       },
       {}},
      {"a tappable view without text",
       [](auto root) {
         auto cover = ui::View::create({20, 100, 80, 100});
         cover->addGestureRecognizer(ui::TapGestureRecognizer::create());
         root->addSubview(cover);
       },
       {"unnamed-control TestScreen View@(20,100 80x100)"}},
      {"a tappable view showing text inside",
       [](auto root) {
         auto row = ui::View::create({0, 100, 375, 44});
         row->addGestureRecognizer(ui::TapGestureRecognizer::create());
         root->addSubview(row);
         addLabel(row, "设置", {20, 10, 100, 22});
       },
       {}},
      {"two buttons with one id",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("like");
         addIconButton(root, {20, 200, 30, 30})->setAccessibilityIdentifier("like");
       },
       {"duplicate-id TestScreen #like"}},
      {"the second one hidden",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("like");
         addIconButton(root, {20, 200, 30, 30})->setAccessibilityIdentifier("like");
         root->subviews().back()->setHidden(true);
       },
       {}},
      {"labels sharing an id take no taps",
       [](auto root) {
         addFittedLabel(root, "一", 100)->setAccessibilityIdentifier("row");
         addFittedLabel(root, "二", 200)->setAccessibilityIdentifier("row");
       },
       {}},
  });
}

// Shows its picture in a free-standing layer of its own, as a round avatar
// shows it in its inner circle, and leaves its image empty.
class LayerPictureView : public ui::ImageView {
 public:
  static std::shared_ptr<LayerPictureView> create(const Rect& frame) {
    std::shared_ptr<LayerPictureView> view(new LayerPictureView(frame));
    view->_inner->setBounds({0, 0, frame.width() - 4, frame.height() - 4});
    view->layer()->addSublayer(view->_inner);
    return view;
  }
  void setImage(ImagePtr image) override { _inner->setContents(std::move(image)); }

 private:
  explicit LayerPictureView(const Rect& frame) : ui::ImageView(frame) {}
  std::shared_ptr<ui::Layer> _inner = ui::Layer::create();
};

class ScreenCheckPictureTest : public ScreenCheckTest {
 protected:
  void SetUp() override {
    _previousResources = foundation::Bundle::resourceDirectory();
    foundation::Bundle::setResourceDirectory(_sandbox.home());
    Image::clearNamedCache();
    Image::solidColor(Color::black(), {10, 10}, 2)->writePNG(_sandbox.home() / "icon_share@2x.png");
    _downloader = net::ImageDownloader::create(net::ImageDownloader::defaultConfiguration());
    net::ImageViewLoader::setSharedImageDownloader(_downloader);
    const auto png = Image::solidColor(Color::black(), {8, 8})->pngData();
    for (const char* path : {"/cover.png", "/cover2.png", "/cover3.png", "/cover4.png", "/cover5.png"}) {
      _server.reply(path, testsupport::ScriptedReply::bytes(std::string(png->begin(), png->end()), "image/png"));
    }
    _server.reply("/gone.png", testsupport::ScriptedReply::text("no such picture").withStatus(404));
  }

  void TearDown() override {
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
    foundation::Bundle::setResourceDirectory(_previousResources);
    Image::clearNamedCache();
  }

  std::shared_ptr<ui::ImageView> addImageView(const std::shared_ptr<ui::View>& root) {
    auto view = ui::ImageView::create(Rect{20, 100, 80, 100});
    root->addSubview(view);
    return view;
  }

  // Loads url into a new image view and waits until the load is over.
  std::shared_ptr<ui::ImageView> loadInto(const std::shared_ptr<ui::View>& root, const std::string& path,
                                          net::ImageDownloader::Success success = nullptr) {
    return loadIntoView(addImageView(root), path, std::move(success));
  }
  std::shared_ptr<ui::ImageView> loadIntoView(std::shared_ptr<ui::ImageView> view, const std::string& path,
                                              net::ImageDownloader::Success success = nullptr) {
    net::ImageViewLoader::setImageWithRequest(view, net::Request(_server.url(path)), _placeholder, success, nullptr);
    EXPECT_TRUE(runUntil([&] { return net::ImageViewLoader::activeURL(*view).empty(); }));
    drain();
    return view;
  }

  testsupport::TemporarySandbox _sandbox;
  testsupport::LocalServer _server;
  std::filesystem::path _previousResources;
  std::shared_ptr<net::ImageDownloader> _downloader;
  std::shared_ptr<const Image> _placeholder = Image::solidColor(Color::whiteColor(), {8, 8});
};

TEST_F(ScreenCheckPictureTest, FindsPicturesThatShowNothingOrTheirPlaceholder) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<ui::View>& root)> build;
    std::string detail;  // empty: nothing found
  };
  const std::vector<Case> cases = {
      {"a bundle picture that exists", [&](auto root) { addImageView(root)->setImage(Image::named("icon_share")); },
       ""},
      {"a bundle picture that does not",
       [&](auto root) { addImageView(root)->setImage(Image::named("icon_shaer")); },
       "image \"icon_shaer\" is not in the resources"},
      {"a missing picture made stretchable",
       [&](auto root) { addImageView(root)->setImage(Image::named("bg_bubble")->resizable({5, 5, 5, 5})); },
       "image \"bg_bubble\" is not in the resources"},
      {"a missing picture in a button of its own size",
       [&](auto root) {
         auto button = ui::Button::create(Rect{20, 300, 30, 30});
         button->setImage(Image::named("icon_like"));
         button->setAccessibilityIdentifier("like");
         root->addSubview(button);
       },
       "image \"icon_like\" is not in the resources"},
      {"a picture that loaded", [&](auto root) { loadInto(root, "/cover.png"); }, ""},
      {"a picture that failed, the placeholder showing", [&](auto root) { loadInto(root, "/gone.png"); },
       "the picture at " + _server.url("/gone.png") + " did not load"},
      {"a picture whose success block never shows it",
       [&](auto root) { loadInto(root, "/cover2.png", [](const auto&, const auto&, auto) {}); },
       "the placeholder is still up after " + _server.url("/cover2.png") + " came"},
      {"a cached picture whose success block never shows it",
       [&](auto root) { loadInto(root, "/cover2.png", [](const auto&, const auto&, auto) {}); },
       "shows nothing though " + _server.url("/cover2.png") + " came"},
      {"a picture whose success block shows it",
       [&](auto root) {
         auto view = addImageView(root);
         std::weak_ptr<ui::ImageView> shown = view;
         net::ImageViewLoader::setImageWithRequest(view, net::Request(_server.url("/cover3.png")), _placeholder,
                                                   [shown](const auto&, const auto&, auto image) {
                                                     if (auto view = shown.lock()) view->setImage(image);
                                                   },
                                                   nullptr);
         ASSERT_TRUE(runUntil([&] { return view->image() != _placeholder; }));
       },
       ""},
      {"a picture shown in the view's own layer",
       [&](auto root) {
         auto view = LayerPictureView::create(Rect{20, 100, 80, 80});
         root->addSubview(view);
         loadIntoView(view, "/cover4.png");
       },
       ""},
      {"the placeholder left in the view's own layer",
       [&](auto root) {
         auto view = LayerPictureView::create(Rect{20, 100, 80, 80});
         root->addSubview(view);
         loadIntoView(view, "/cover5.png", [](const auto&, const auto&, auto) {});
       },
       "the placeholder is still up after " + _server.url("/cover5.png") + " came"},
      {"no URL, so the placeholder on purpose",
       [&](auto root) { net::ImageViewLoader::setImageWithURL(addImageView(root), "", _placeholder); }, ""},
      {"a missing picture in a hidden image view",
       [&](auto root) {
         auto view = addImageView(root);
         view->setImage(Image::named("icon_shaer"));
         view->setHidden(true);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = makeScreen();
    c.build(root);
    const auto findings = check::checkViewTree(root, "TestScreen");
    if (c.detail.empty()) {
      EXPECT_EQ(linesOf(findings), std::vector<std::string>());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(linesOf(findings));
    EXPECT_EQ(findings[0].kind, check::FindingKind::missingPicture);
    EXPECT_EQ(findings[0].detail, c.detail);
  }
}

TEST_F(ScreenCheckPictureTest, NamesAButtonsImageByItsButton) {
  auto root = makeScreen();
  auto button = ui::Button::create(Rect{20, 300, 30, 30});
  button->setImage(Image::named("icon_like"));
  button->setAccessibilityIdentifier("like");
  root->addSubview(button);
  EXPECT_EQ(linesOf(check::checkViewTree(root, "TestScreen")),
            std::vector<std::string>{"missing-picture TestScreen #like image"});
}

// On the application's windows, lines name the screen by the visible
// controller's class, and a window above that is opaque hides the one below.
TEST_F(ScreenCheckTest, ChecksTheVisibleWindowsNamingTheScreenByItsController) {
  auto controller = shop::CartViewController::create();
  auto window = check::makeWindow(controller);
  addFittedLabel(controller->view(), kText, 100, -40)->setAccessibilityIdentifier("total");
  addIconButton(controller->view(), {20, 200, 30, 30});
  EXPECT_EQ(linesOf(check::checkScreen()),
            (std::vector<std::string>{"cut-text CartViewController #total",
                                      "unnamed-control CartViewController Button@(20,200 30x30)"}));

  auto alert = ui::Window::create(window->bounds());
  alert->setWindowLevel(2000);
  alert->setHidden(false);
  auto panel = addSheet(alert, {40, 200, 295, 200});
  addIconButton(panel, {10, 10, 30, 30});
  // A dimmed window above: both are seen, the top one's first.
  alert->setBackgroundColor(Color::black().withAlpha(0.4));
  EXPECT_EQ(linesOf(check::checkScreen()),
            (std::vector<std::string>{"unnamed-control Window Button@(50,210 30x30)",
                                      "cut-text CartViewController #total",
                                      "unnamed-control CartViewController Button@(20,200 30x30)"}));
  alert->setBackgroundColor(Color::whiteColor());
  EXPECT_EQ(linesOf(check::checkScreen()),
            std::vector<std::string>{"unnamed-control Window Button@(50,210 30x30)"});
}

TEST(AllowedFindings, MatchesWholeLinesOrPrefixesEndingInAStar) {
  const auto allowed = check::AllowedFindings::parse(
      "# The total is cut with an ellipsis until the new layout.\n"
      "cut-text CartViewController #total\n"
      "\n"
      "  # Every row's share button.  \n"
      "  unnamed-control CartViewController Button@*  \n");
  EXPECT_EQ(allowed.entries(), (std::vector<std::string>{"cut-text CartViewController #total",
                                                         "unnamed-control CartViewController Button@*"}));
  const auto finding = [](std::string line) {
    check::Finding found;
    found.line = std::move(line);
    return found;
  };
  EXPECT_TRUE(allowed.allows(finding("cut-text CartViewController #total")));
  EXPECT_FALSE(allowed.allows(finding("cut-text CartViewController #total.price")));
  EXPECT_FALSE(allowed.allows(finding("cut-text CartViewController #tota")));
  EXPECT_EQ(*allowed.entryFor(finding("unnamed-control CartViewController Button@(20,200 30x30)")),
            "unnamed-control CartViewController Button@*");
  EXPECT_FALSE(allowed.allows(finding("unnamed-control OrderViewController Button@(20,200 30x30)")));
}

}  // namespace
