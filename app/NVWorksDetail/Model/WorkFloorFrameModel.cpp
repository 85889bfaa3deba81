/*
 * Lays out a comment floor from top to bottom. setModel works from the screen width and measured
 * texts, and later frames build on earlier ones, so the order of its assignments matters. The
 * frames are a snapshot: after a change to the record's texts or pictures, setModel has to run
 * again.
 */
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Screen.h"

std::string WorkFloorFrameModel::timeWithStr(const std::string& seconds) {
  return NSDateUility::serverTimeString(static_cast<double>(workrecord::integer(seconds)), "yyyy-MM-dd HH:mm");
}

foundation::Size WorkFloorFrameModel::calculationWidthWithStr(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {300, 3000});
}

bool WorkFloorFrameModel::isOwnersFloor(const WorkFloorModel& model) {
  return model.userid == foundation::UserDefaults::standardUserDefaults().stringForKey(kWorkOwnerKey);
}

std::string WorkFloorFrameModel::mainCommentStr() const { return _model ? _model->contentStr : std::string(); }

double WorkFloorFrameModel::maxWidth() const {
  // Meaningful only after setModel, which places the name label; the result then equals the
  // textWidth used there.
  return ui::Screen::mainScreen().bounds().width() - nikeNameLabelF.x() - 31;
}

void WorkFloorFrameModel::setModel(std::shared_ptr<WorkFloorModel> model) {
  _model = std::move(model);
  // A null record stops here, and the frames and cellHeight keep their former values.
  if (!_model) return;
  const double w = ui::Screen::mainScreen().bounds().width();
  // On a 360-wide screen a is 37, the name starts at x = 57 and textWidth below becomes 272.
  const double a = w * 74 / 720;
  headerImageViewF = {10, 10, a, a + 5};
  const foundation::Size name = calculationWidthWithStr(_model->nikeName, 15);
  nikeNameLabelF = {10 + a + 10, 12, 150, name.height};
  // Placed after the measured name, not after the 150-wide label, so it follows a short name
  // closely.
  markNameLabelF = {nikeNameLabelF.x() + name.width + 8, nikeNameLabelF.y() + 2,
                    calculationWidthWithStr(kOwnerMark, 12).width, 15};
  // Ownership is read now, so kWorkOwnerKey must be in the defaults before setModel runs.
  const double hotX = isOwnersFloor(*_model) ? markNameLabelF.maxX() + 5 : nikeNameLabelF.x() + 150 + 5;
  hotIVF = {hotX, nikeNameLabelF.y() + 2, 12.5, 15};
  const double secondLine = nikeNameLabelF.maxY() + 2;
  floorCountF = {{nikeNameLabelF.x(), secondLine}, calculationWidthWithStr("第" + _model->floorCount + "楼", 12)};
  timeF = {{floorCountF.maxX() + 20, secondLine}, calculationWidthWithStr(timeWithStr(_model->timeStr), 12)};
  commentBtnF = {w - 66, 15, 50, 22};
  deleteBtnF = {w - 96, 13, 50, 22};
  const double textWidth = w - nikeNameLabelF.x() - 31;
  contentF = {nikeNameLabelF.x(), timeF.maxY() + 6, textWidth,
              SelectFaceString::getHeightByCommentStr(_model->contentStr, textWidth)};
  // setModel may run again on the same object; old picture frames must not pile up.
  pictureFrames.clear();
  double top = contentF.maxY() + 10;
  for (const auto& picture : _model->commentPicArr) {
    const Rect frame{contentF.x(), top, textWidth, picture->pictureHeight(textWidth)};
    pictureFrames.push_back(frame);
    top = frame.maxY() + 10;
  }
  commentPicF = pictureFrames.empty() ? Rect{} : pictureFrames.back();
  // The bottom row hangs below the last picture, or below the text when there is none. With bottom
  // = 100 and a screen scale of 2, the row starts at 113, the line at 137, and cellHeight is
  // 138.5.
  const double bottom = pictureFrames.empty() ? contentF.maxY() : commentPicF.maxY();
  collectionF = {nikeNameLabelF.x(), bottom + 13, 60, 20};
  commentCountF = {nikeNameLabelF.x() + 70, bottom + 13, 60, 20};
  lineViewF = {0, collectionF.y() + 20 + 4, w - 18, 1 / ui::Screen::mainScreen().scale()};
  bigViewF = {0, 0, w - 18, lineViewF.maxY() + 1};
  cellHeight = bigViewF.height();
}
