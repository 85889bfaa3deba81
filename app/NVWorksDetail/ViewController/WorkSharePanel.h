// The share panel of a plaza work: the six platforms, the work's share page
// as the link, its first picture and the plaza's share sentence.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/General/Views/CustomSharedView.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class WorkSharePanel {
 public:
  // Shows the panel over screen; onShared runs with the platform shared to.
  static std::shared_ptr<CustomSharedView> show(const std::shared_ptr<ui::ViewController>& screen,
                                                const std::string& userid, const std::string& worksID,
                                                std::shared_ptr<const graphics::Image> picture,
                                                CustomSharedView::ShareTypeBlock onShared) {
    auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(screen->view()->frame());
    std::vector<std::string> platforms{panel->ShareToSina(),          panel->ShareToWechatTimeline(),
                                       panel->ShareToWechatSession(), panel->ShareToQzone(),
                                       panel->ShareToQQ(),            panel->ShareToCopyLink()};
    panel->createSharedViewWithViewController(screen, platforms);
    const std::string url = MHXfrSettings::shared().comicBase() +
                            "index.php?m=web_app&c=index&a=plaza_share&userid=" + userid + "&works_id=" + worksID;
    panel->setUrl(url);
    if (picture) panel->setImage(std::move(picture));
    panel->setText(std::string(kShareSentence) + " @" + kMicroBlogAccount + " " + url);
    panel->setShareTypeBlock(std::move(onShared));
    return panel;
  }

 private:
  static constexpr const char* kShareSentence = "在 #Brimel漫画# 广场作品中发现了一部超赞的作品,快吃我安利!!";
  static constexpr const char* kMicroBlogAccount = "Brimel_漫画";
};
