/*
 * Builds a recommended book from a dictionary and checks what each value turns into: numbers
 * become text, "index" becomes an integer, and a list field holding something else becomes an
 * empty list.
 */
#include <gtest/gtest.h>

#include "app/Shared/BookLists/KPCollectRecommendModel.h"

namespace {

using foundation::Value;

TEST(KPCollectRecommendModelTest, TakesEveryKnownKeyAndRenamesTheTwoOdd) {
  const Value item{{"bookid", 1001},
                   {"title", "星河"},
                   {"description", "简介"},
                   {"typeid", "3"},
                   {"views", 123456},
                   {"status_bz", "1"},
                   {"label", Value::array({Value{{"labelname", "热血"}}})},
                   {"labeltwo", "not a list"},
                   {"index", "4"},
                   {"unknown", "ignored"}};
  const auto model = KPCollectRecommendModel::initWithDic(item);
  EXPECT_EQ(model->bookid, "1001");
  EXPECT_EQ(model->title, "星河");
  EXPECT_EQ(model->my_description, "简介");
  EXPECT_EQ(model->typeID, "3");
  EXPECT_EQ(model->views, "123456");
  EXPECT_EQ(model->status_bz, "1");
  EXPECT_EQ(model->index, 4);
  ASSERT_EQ(model->label.size(), 1u);
  EXPECT_TRUE(model->labeltwo.is_array());
  EXPECT_TRUE(model->labeltwo.empty());
  EXPECT_EQ(model->isCollect, "");
  // Keys the input lacked, here thumb and view_type, are present with empty text instead of being
  // left out.
  EXPECT_EQ(model->bookDictionary(),
            (Value{{"bookid", "1001"}, {"title", "星河"}, {"thumb", ""}, {"view_type", ""}}));
}

TEST(KPCollectRecommendModelTest, AnythingButADictionaryLeavesItEmpty) {
  // A list in place of the dictionary still gives a usable model, so callers can read its fields.
  const auto model = KPCollectRecommendModel::initWithDic(Value::array({1, 2}));
  EXPECT_EQ(model->bookid, "");
  EXPECT_TRUE(model->label.is_array());
}

}  // namespace
