/*
 * Types into a focused field and deletes past its beginning, noting the field's text each time its
 * delete handler runs.
 */
#include "app/Circle/PhotoPost/KPCustomTextField.h"

#include <gtest/gtest.h>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

class KPCustomTextFieldTest : public MainLoopFixture {};

TEST_F(KPCustomTextFieldTest, EveryBackspaceIsReportedAfterTheDeletionEvenWhenEmpty) {
  ui::testing::UIStateReset reset;
  auto controller = ui::ViewController::create();
  auto window = ui::testing::makeWindow(controller);
  auto field = KPCustomTextField::create(ui::Rect{10, 10, 150, 18});
  controller->view()->addSubview(field);
  std::vector<std::string> seen;
  field->deleteBtnHandler = [&] { seen.push_back(field->text()); };
  ASSERT_TRUE(ui::testing::focus(field));
  ASSERT_TRUE(ui::testing::typeText("ab"));
  // Two characters take three backspaces: the first leaves "a", the second "", and the third has
  // nothing to delete but must still call the handler, which reads "" again.
  ASSERT_TRUE(ui::testing::deleteBackward(3));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "", ""}));
}

}  // namespace
