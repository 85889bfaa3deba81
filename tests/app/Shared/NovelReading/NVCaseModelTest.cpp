/*
 * Checks how NVCaseModel maps dictionary keys to its fields, whether the model is made from a
 * dictionary or filled later. Values keep the type they came with: 12 stays a number and "1500"
 * stays text. Some keys lead to a field of another name, such as time to adddate and description
 * to descripTion.
 */
#include "app/Shared/NovelReading/NVCaseModel.h"

#include <gtest/gtest.h>

using foundation::Value;

namespace {

TEST(NVCaseModelTest, FieldsHoldExactlyWhatTheDictionaryGave) {
  const auto model = NVCaseModel::modelWithDict(Value(
      {{"bookid", 12}, {"title", "书"}, {"hit_time", nullptr}, {"updatetime", "1500"}, {"label", "x"},
       {"views", 3}, {"description", "简介"}, {"typeid", "2"}, {"time", "99"}, {"editeState", 2}}));
  EXPECT_EQ(model->bid, 12);
  EXPECT_EQ(model->title, "书");
  // A key given as null and a key not given at all, like userid below, both read as null.
  EXPECT_TRUE(model->hit_time.is_null());
  EXPECT_EQ(model->updatetime, "1500");
  EXPECT_EQ(model->descripTion, "简介");
  EXPECT_EQ(model->typeID, "2");
  EXPECT_EQ(model->adddate, "99");
  // The dictionary's 2 is not taken over, so the edit state keeps its starting value of 0.
  EXPECT_EQ(model->editeState, 0u);
  EXPECT_TRUE(model->userid.is_null());
}

TEST(NVCaseModelTest, BookIdComesFromAnyOfItsKeys) {
  for (const char* key : {"bid", "bookid", "id"}) {
    SCOPED_TRACE(key);
    NVCaseModel model;
    model.setValueForKey(key, Value("7"));
    EXPECT_EQ(model.bid, "7");
  }
}

TEST(NVCaseModelTest, HistoryFieldsAreSetByTheirNames) {
  NVCaseModel model;
  model.setValuesForKeysWithDictionary(Value({{"sid", "v"}, {"cid", "c"}, {"originalParagraphIdx", "-1"},
                                              {"chapterNumber", "4"}, {"chapter_title", "章"},
                                              {"thumbPath", "/x/thumb.png"}}));
  EXPECT_EQ(model.sid, "v");
  EXPECT_EQ(model.cid, "c");
  EXPECT_EQ(model.originalParagraphIdx, "-1");
  EXPECT_EQ(model.chapterNumber, "4");
  EXPECT_EQ(model.chapter_title, "章");
  EXPECT_EQ(model.thumbPath, "/x/thumb.png");
}

}  // namespace

namespace {

TEST(NVCaseModelTest, InitWithDictSetsEveryKnownKeyAndLeavesTheEditStateAlone) {
  NVCaseModel model;
  model.editeState = 2;
  model.initWithDict(Value({{"id", "5003"}, {"description", "简介"}, {"label", Value::array()}, {"views", "9"}}));
  EXPECT_EQ(model.bid, "5003");
  EXPECT_EQ(model.descripTion, "简介");
  EXPECT_EQ(model.editeState, 2u);
  // Input that is not a dictionary changes nothing; the id set before stays.
  model.initWithDict(Value("not a dictionary"));
  EXPECT_EQ(model.bid, "5003");
}

}  // namespace
