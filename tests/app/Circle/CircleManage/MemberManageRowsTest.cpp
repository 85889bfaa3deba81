// The member-management rows: the person rows' avatar square and name, the
// revoke button reaching only a delegate that is set, the separator that
// follows isLastCell when the model is set, and the count badge's place.
#include <gtest/gtest.h>

#include <memory>

#include "app/Circle/CircleManage/MemberManageCellStyleTitleValue.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue1.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue2.h"
#include "app/Circle/CircleManage/MemberManageDelegate.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Keeps only the model of the latest revoke call. It stays null until the row calls out, so a test
// can tell "not called" from "called with this member".
class RevokeListener : public MemberManageDelegate {
 public:
  void memberManageDidClickedRevokeButtonWithModel(const std::shared_ptr<MemberManageModel>& model) override {
    revoked = model;
  }
  std::shared_ptr<MemberManageModel> revoked;
};

class MemberManageRowsTest : public MainLoopFixture {
 protected:
  template <class Cell>
  void place(Cell& cell, double width = 375, double height = 54) {
    // The frame has to be set before the layout, since the positions compared in the tests are
    // worked out for this width and height.
    cell.setFrame({0, 0, width, height});
    cell.layoutIfNeeded();
  }
  std::shared_ptr<MemberManageModel> member() {
    return MemberManageModel::initWithDic({{"userid", "301"}, {"nickname", "圈友301"}, {"headpic", ""}, {"extra", "1"}});
  }
  ui::testing::UIStateReset _uiReset;
};

TEST_F(MemberManageRowsTest, PersonRowsShowASquareAvatarAndTheName) {
  auto value1 = MemberManageCellStyleValue1::create();
  value1->setModel(member());
  place(*value1);
  EXPECT_EQ(value1->thumbImageView()->frame(), ui::Rect(12, 12, 30, 30));
  EXPECT_EQ(value1->nameLabel()->text(), "圈友301");
  // 54 is the avatar's left margin 12, its width 30 and a gap of 12.
  EXPECT_DOUBLE_EQ(value1->nameLabel()->frame().x(), 54);
  EXPECT_DOUBLE_EQ(value1->nameLabel()->frame().maxX(), 375 - 12);

  auto value2 = MemberManageCellStyleValue2::create();
  value2->setModel(member());
  place(*value2);
  // The button runs from 293 to 363, and its top at 12 centres 30 points in the 54 point row.
  EXPECT_EQ(value2->revokeButton()->frame(), ui::Rect(375 - 12 - 70, 12, 70, 30));
  // The name gives way to the button: it ends at 281, 12 points before the button starts.
  EXPECT_DOUBLE_EQ(value2->nameLabel()->frame().maxX(), 375 - 12 - 70 - 12);

  auto badge = MemberManageCellStyleTitleValue::create();
  place(*badge);
  EXPECT_EQ(badge->appleyNumLabel()->frame(), ui::Rect(375 - 12 - 40, 17, 40, 20));
  // The title keeps the full width between the margins, 12 to 363, so its frame also covers the
  // badge's 323 to 363.
  EXPECT_EQ(badge->titleLabel()->frame(), ui::Rect(12, 0, 375 - 24, 54));
}

TEST_F(MemberManageRowsTest, TheRevokeButtonTellsOnlyALiveDelegate) {
  auto row = MemberManageCellStyleValue2::create();
  const auto model = member();
  row->setModel(model);
  place(*row);
  row->revokeButtonDidClick();  // no delegate: nothing happens

  auto listener = std::make_shared<RevokeListener>();
  row->delegate = listener;
  row->revokeButton()->sendActions(ui::ControlEvents::touchUpInside);
  // Compares shared pointers, so the delegate must receive the very object given to setModel, not
  // an equal copy.
  EXPECT_EQ(listener->revoked, model);

  listener->revoked.reset();
  // After the reset below the test holds no strong reference. The last check therefore fails if
  // the row keeps its delegate alive, and the click must cope with a delegate that is gone.
  std::weak_ptr<RevokeListener> gone = listener;
  listener.reset();
  row->revokeButtonDidClick();
  EXPECT_TRUE(gone.expired());
}

TEST_F(MemberManageRowsTest, TheSeparatorFollowsIsLastCellWhenTheModelIsSet) {
  auto row = MemberManageCellStyleValue1::create();
  row->setModel(member());
  EXPECT_FALSE(row->lineView()->isHidden());
  // Changing the flag does not touch the line; setModel reads it. Code that fills rows must set
  // isLastCell first and the model after it, also when a reused row stops being the last.
  row->isLastCell = true;
  EXPECT_FALSE(row->lineView()->isHidden()) << "takes effect with the next model";
  row->setModel(member());
  EXPECT_TRUE(row->lineView()->isHidden());
  row->isLastCell = false;
  row->setModel(member());
  EXPECT_FALSE(row->lineView()->isHidden());
}

}  // namespace
