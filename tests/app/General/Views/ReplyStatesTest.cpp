// The shared failure views say, after their words, that a tap asks again,
// whatever the length of the words: the page's picture, a section's place,
// a list's end, a value's place. Long words are cut short, never the hint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

class ReplyStatesTest : public AppWindowFixture {};

// Words as the servers send them: none, short, a sentence, 200 KB.
std::vector<std::string> serverWords() {
  // The sentence is 39 bytes in UTF-8, so the loop stops after 5252 copies, at 204828 bytes, and
  // never ends inside a character.
  std::string huge;
  while (huge.size() < 200 * 1024) huge += "服务器维护中，请稍后再来。";
  return {"", "服务器维护中", "您所访问的作品因涉及违规内容已被管理员下架，如有疑问请联系客服处理，谢谢您的理解与支持",
          huge};
}

TEST_F(ReplyStatesTest, WordsAreCutShortSoThatTheHintFitsTheRows) {
  const graphics::Font font = graphics::Font::systemFont(14);
  // Words without closing punctuation are joined to the hint by a comma; those ending in an
  // exclamation mark take it directly, as in the next case.
  EXPECT_EQ(ReplyStates::wordsWithHint("服务器维护中", "点击重试", font, 300, 1), "服务器维护中，点击重试");
  EXPECT_EQ(ReplyStates::wordsWithHint("加载失败!", "点击重新加载", font, 300, 1), "加载失败!点击重新加载");
  EXPECT_EQ(ReplyStates::wordsWithHint(ReplyStates::kFailedText, "点击重新加载", font, 300, 1),
            ReplyStates::kFailedText)
      << "words that say the hint already keep it once";
  EXPECT_EQ(ReplyStates::wordsWithHint("请点击图片重新进行加载", "点击重新加载", font, 300, 2), "请点击图片重新进行加载")
      << "words that say in their own way that a tap asks again need no hint";
  for (const std::string& words : serverWords()) {
    for (const std::size_t rows : {1u, 2u}) {
      // Thirty bytes are ten of these three-byte characters, so the trace does not split one.
      SCOPED_TRACE(words.substr(0, 30) + " in " + std::to_string(rows));
      const std::string shown = ReplyStates::wordsWithHint(words, "点击重试", font, 200, rows);
      EXPECT_TRUE(shown.ends_with("点击重试")) << shown;
      auto label = ui::Label::create({0, 0, 200, 200});
      // The label gets the same font, width and number of rows as the call above, so its own
      // cutting shows whether the measured text really fits.
      label->setFont(font);
      label->setNumberOfLines(static_cast<int>(rows));
      label->setText(shown);
      EXPECT_FALSE(label->drawnText().cut) << shown;
      if (words.size() > 1000) {
        // The text itself must be short; a label that merely hides the rest of 200 KB would not
        // pass.
        EXPECT_LT(shown.size(), 2000u);
      }
    }
  }
}

TEST_F(ReplyStatesTest, EveryFailureViewSaysATapAsksAgainWhateverItsWords) {
  auto screen = showScreenInNavigation();
  screen->view()->setBackgroundColor(graphics::Color::whiteColor());
  auto list = ui::TableView::create({0, 0, 375, 603});
  // The list needs a footer because the next-page failure is cleared from it at the end of each
  // round.
  list->setRefreshFooter(ui::RefreshFooter::create([] {}));
  screen->view()->addSubview(list);
  auto value = ui::Label::create({300, 20, 40, 20});
  // At 40 by 20 the label is far too small for the failure text, which must still be seen whole at
  // the end of the test.
  value->setFont(graphics::Font::systemFont(12));
  value->setText("600");
  screen->view()->addSubview(value);
  window->layoutIfNeeded();
  // Lives outside the lambda so that every placing, and the removal after it, works on the same
  // pointer.
  std::shared_ptr<ui::View> section;

  using Show = std::function<void(const std::string&)>;
  const std::vector<std::pair<const char*, Show>> views = {
      {"page", [&](const std::string& words) { ReplyStates::showFailure(*screen, words, [] {}); }},
      {"part of a page", [&](const std::string& words) { ReplyStates::showPartListFailure(*screen, *list, false, true, words, [] {}); }},
      {"list's end", [&](const std::string& words) { ReplyStates::showListEndFailure(*list, words, [] {}); }},
      {"next page", [&](const std::string& words) { ReplyStates::showPageFailure(*list, words); }},
      {"section", [&](const std::string& words) {
         ReplyStates::placeSectionFailure(section, *screen->view(), {0, 300, 375, 40}, words, [] {}, "test");
       }},
  };
  for (const auto& [name, show] : views) {
    for (const std::string& words : serverWords()) {
      SCOPED_TRACE(std::string(name) + ": " + words.substr(0, 30));
      show(words);
      window->layoutIfNeeded();
      // The name is a C string, so it is wrapped before comparing; a bare == would compare
      // addresses. The page and next-page views carry the page hint, the other three the section
      // hint.
      const char* hint = std::string(name) == "page" || std::string(name) == "next page" ? ReplyStates::kPageTapHint
                                                                                            : ReplyStates::kSectionTapHint;
      EXPECT_TRUE(testsupport::seesWholeTextHolding(hint));
      if (!words.empty()) {
        // Eighteen bytes are six characters: all of the short words, and a beginning of the longer
        // ones that survives cutting.
        EXPECT_TRUE(testsupport::seesText(words.substr(0, 18), ui::testing::TextMatch::contains));
      }
      // Clears all the views each round, whichever was shown, since a hint left on the screen
      // would satisfy the next round's check.
      ReplyStates::showContent(*screen);
      ReplyStates::showPartListContent(*list);
      ReplyStates::showListEndContent(*list);
      // Passing nullopt takes the section's view away; an empty string, by contrast, still shows a
      // failure with its hint.
      ReplyStates::placeSectionFailure(section, *screen->view(), {}, std::nullopt, {}, "test");
      if (auto footer = list->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
    }
  }

  ReplyStates::showValueFailure(*value, [] {}, "test");
  window->layoutIfNeeded();
  EXPECT_TRUE(testsupport::seesWholeTextHolding(std::string(ReplyStates::kValueFailedText) + "，" +
                                                ReplyStates::kSectionTapHint));
}

}  // namespace
