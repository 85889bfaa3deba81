/*
 * Builds a post record from one reply object, reading each key by its own name, and derives a few
 * display values from it. The fields are filled once; the derived values are worked out again at
 * each call, so they follow later changes to the fields.
 */
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"

#include "app/Circle/CircleHome/PostLinkText.h"
#include "app/General/Categorys/NSDateUility.h"
#include "platform/ui/Screen.h"

namespace {

std::string postText(const foundation::Value& dic, const char* key) { return foundation::stringValue(dic, key); }

foundation::Value postList(const foundation::Value& dic, const char* key) {
  const foundation::Value& list = foundation::arrayValue(dic, key);
  // Anything but an array becomes an empty one, so pictureCount() gives 0 and loops over pictures
  // or tags do not run.
  return list.is_array() ? list : foundation::Value::array();
}

}  // namespace

std::shared_ptr<PlazaAnnounceModel> PlazaAnnounceModel::initDataWithDic(const foundation::Value& dic) {
  auto model = std::make_shared<PlazaAnnounceModel>();
  model->author = postText(dic, "author");
  model->circle_name = postText(dic, "circle_name");
  model->comment_num = foundation::integerValue(dic, "comment_num");
  model->content = postText(dic, "content");
  model->headUrl = postText(dic, "head");
  model->idStr = postText(dic, "id");
  model->lastqtime = NSDateUility::commentDateWithTimestamp(foundation::Value(postText(dic, "time")));
  model->page_count = postText(dic, "page_count");
  model->praise = foundation::integerValue(dic, "praise");
  model->share_count = postText(dic, "share_count");
  model->thid = postText(dic, "thid");
  model->userid = postText(dic, "userid");
  model->is_administer = postText(dic, "is_administer");
  model->works_pic = postList(dic, "works_pic");
  model->works_tag = postList(dic, "works_tag");
  model->works_pic_head = postText(dic, "works_pic_head");
  model->isNotice = postText(dic, "is_notice");
  model->is_praise = postText(dic, "is_praise");
  return model;
}

// A 375-point screen gives 327; the value stored by setMaxWidth() plays no part.
double PlazaAnnounceModel::maxWidth() const { return ui::Screen::mainScreen().bounds().width() - 48; }

std::string PlazaAnnounceModel::realContent() const { return PostLinkText::replaceAddresses(content, kLinkWord); }

// The flag is kept as text, so it is read back as a number; any value but zero counts as pinned.
bool PlazaAnnounceModel::isPinned() const { return foundation::integerValue(foundation::Value(isNotice)) != 0; }
