/*
 * Fills a book record from a dictionary by key, then writes it back out to build an equal record.
 */
#include "app/ThirdPart/BookDetailItem.h"

#include <gtest/gtest.h>

using foundation::Value;

namespace {

TEST(BookDetailItemTest, FieldsAreReadAndSetByKey) {
  BookDetailItem item;
  // Numbers turn into text, so 12 reads "12"; null leaves title empty and the unmatched key is
  // ignored.
  item.setValuesForKeysWithDictionary(Value({{"bookid", 12}, {"pPage", "3"}, {"picid", "p"}, {"unknown", "x"},
                                             {"title", nullptr}, {"proportion", 0.5}}));
  EXPECT_EQ(item.bookid, "12");
  EXPECT_EQ(item.pPage, "3");
  EXPECT_EQ(item.valueForKey("picid"), "p");
  EXPECT_EQ(item.title, "");
  EXPECT_EQ(item.proportion, "0.5");
  EXPECT_EQ(item.valueForKey("unknown"), "");

  BookDetailItem copy;
  copy.setValuesForKeysWithDictionary(item.dictionary());
  EXPECT_EQ(copy, item);
}

}  // namespace
