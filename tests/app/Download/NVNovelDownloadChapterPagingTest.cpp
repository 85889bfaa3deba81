/*
 * Checks how a downloaded novel chapter works with its paginater: the chapter makes it once,
 * passes its content on, and leaves pages already cut alone when the content is read again.
 */
#include <gtest/gtest.h>

#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class NVNovelDownloadChapterPagingTest : public MainLoopFixture {
 protected:
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(NVNovelDownloadChapterPagingTest, TheChapterHandsItsContentToItsOwnPaginater) {
  auto chapter = NVNovelDownloadChapter::create();
  // The ids are set before the paginater is asked for, since it carries the chapter's id.
  chapter->bookID = "5001";
  chapter->volumeID = "71";
  chapter->chapterID = "5001002";
  auto paging = chapter->paginater();
  ASSERT_TRUE(paging);
  EXPECT_EQ(paging->chapterID(), "5001002");
  EXPECT_EQ(chapter->paginater(), paging);  // made once
  EXPECT_EQ(paging->state(), E_Paging::kNoItems);

  chapter->setContentArray(foundation::Value::array({{{"type", 2}, {"value", "第一章"}}, {{"type", 0}, {"value", "正文"}}}));
  EXPECT_EQ(paging->state(), E_Paging::kItemsSet);
  paging->setTextRenderSize({335, 607});
  paging->paginate();
  // The main loop has to run before the result is looked at.
  drain();
  ASSERT_EQ(paging->state(), E_Paging::kPaged);

  // Reading the content again keeps the pages already cut.
  EXPECT_EQ(chapter->contentArray().size(), 2u);
  // Handing the items over anew would have put the state back to kItemsSet.
  EXPECT_EQ(paging->state(), E_Paging::kPaged);
  EXPECT_EQ(paging->pageCount(), 1u);
}

}  // namespace
