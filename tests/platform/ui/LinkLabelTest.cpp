/*
 * Checks which touches a link label keeps: one on a link goes to the label and runs the link's
 * handler, while one elsewhere on its text falls through to what lies beneath, be it a table row
 * or a plain view. Posts fills a table with such labels and logs the rows selected and the links
 * opened. The fixture's helpers turn places in a label's text into points for the tap driver, so
 * the tests need no fixed coordinates for the link.
 */
#include "platform/ui/LinkLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using foundation::Rect;
using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;
namespace driver = ui::testing;

constexpr const char* kPostText = "今天读完了这一话，画得真好 网页链接";
// Has to occur in kPostText, since the link is found by its word.
constexpr const char* kLinkWord = "网页链接";

// Posts whose text holds one link word; each row's label is kept to touch it.
class Posts : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  long numberOfRowsInSection(TableView&, long) override { return 3; }
  // Three rows of 80 make 240 points, which fit in the table's 480, so all the cells are made
  // without scrolling.
  double heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 80; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& path) override {
    auto cell = TableViewCell::create();
    auto label = ui::LinkLabel::create();
    label->setFont(graphics::Font::systemFont(15));
    label->setNumberOfLines(0);
    label->setLinkText(kPostText);
    // Copied for the handler, which runs long after the reference to path has ended.
    const long row = path.row;
    label->addLink(kLinkWord, graphics::Color::hex(0x76a1d1), foundation::Value{{"url", "https://example.org/"}},
                   [this, row](const foundation::Value&) { linksOpened.push_back(row); });
    cell->contentView()->addSubview(label);
    // The width of 160 is where the text wraps; sizeToFit then finds the height.
    label->setFrame({12, 10, 160, 0});
    label->sizeToFit();
    labels.push_back(label);
    return cell;
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { selected.push_back(path.row); }

  std::vector<std::shared_ptr<ui::LinkLabel>> labels;
  std::vector<long> selected;
  std::vector<long> linksOpened;
};

class LinkLabelTest : public ListTestFixture {
 protected:
  std::shared_ptr<TableView> makeTable() {
    // Held by the fixture because the link handlers keep a bare this, and so that tests can read
    // the logs.
    posts = std::make_shared<Posts>();
    auto table = TableView::create({0, 0, 320, 480});
    table->setDataSource(posts);
    table->setDelegate(posts);
    root->addSubview(table);
    // Layout is what asks for the cells, so posts->labels is filled by the time the table is
    // returned.
    root->layoutIfNeeded();
    return table;
  }

  // Points of the label's text: the middle of the link word, and the
  // middle of the text's first row before it (no link there).
  static Point onLink(const ui::LinkLabel& label) {
    // A link that wraps has a rectangle for each row; the middle of the first is sure to lie on
    // the link.
    const std::vector<Rect> rects = label.rectsOfLink(0);
    EXPECT_FALSE(rects.empty());
    return label.convertPoint({rects.front().midX(), rects.front().midY()}, nullptr);
  }
  static Point offLink(const ui::LinkLabel& label) {
    const Rect link = label.rectsOfLink(0).front();
    // Near the left end of the first row, where the text before the link stands; the check below
    // fails if the link ever gets there.
    const Point point{20, label.font().lineHeight() / 2};
    EXPECT_FALSE(link.contains(point));
    return label.convertPoint(point, nullptr);
  }

  std::shared_ptr<Posts> posts;
};

TEST_F(LinkLabelTest, ATapOnTheTextOffALinkSelectsTheRowAndATapOnTheLinkOpensIt) {
  auto table = makeTable();
  ASSERT_GE(posts->labels.size(), 3u);
  auto second = posts->labels[1];

  struct Case {
    const char* name;
    bool onTheLink;
    std::vector<long> selected;
    std::vector<long> linksOpened;
  };
  // The logs are not cleared between the cases, so the order matters: the second still expects {1}
  // as selected, meaning that the tap on the link selected no further row.
  const Case cases[] = {
      {"off the link", false, {1}, {}},
      {"on the link", true, {1}, {1}},
  };
  for (const Case& c : cases) {
    const Point point = c.onTheLink ? onLink(*second) : offLink(*second);
    EXPECT_EQ(driver::hitView(root, point) == second, c.onTheLink) << c.name;
    driver::tapAt(root, point);
    EXPECT_EQ(posts->selected, c.selected) << c.name;
    EXPECT_EQ(posts->linksOpened, c.linksOpened) << c.name;
  }
}

TEST_F(LinkLabelTest, ATouchOffTheLinksReachesTheViewBeneath) {
  auto beneath = ui::View::create({0, 0, 320, 200});
  int beneathTaps = 0;
  beneath->addGestureRecognizer(ui::TapGestureRecognizer::create([&](ui::GestureRecognizer&) { ++beneathTaps; }));
  // Added before the label, so it lies under it as a sibling, not as an ancestor that would see
  // the label's touches anyway.
  root->addSubview(beneath);
  auto label = ui::LinkLabel::create({10, 10, 300, 0});
  label->setNumberOfLines(0);
  label->setLinkText(kPostText);
  int opened = 0;
  label->addLink(kLinkWord, graphics::Color::hex(0x76a1d1), nullptr, [&](const foundation::Value&) { ++opened; });
  label->sizeToFit();
  root->addSubview(label);

  driver::tapAt(root, offLink(*label));
  EXPECT_EQ(beneathTaps, 1);
  EXPECT_EQ(opened, 0);

  driver::tapAt(root, onLink(*label));
  EXPECT_EQ(beneathTaps, 1) << "the label keeps a touch that starts on its link";
  EXPECT_EQ(opened, 1);
}

}  // namespace
