/*
 * Turns the entries of a reply page into work records. Each entry is first filled by key, then
 * values that belong to the whole page are written over it, and last its server number is looked
 * up to find the picture base.
 */
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"

#include "app/Shared/Plaza/Model/PlazaImageServers.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"

std::vector<std::shared_ptr<PlazaModelTheme>> PlazaWorkPages::themeWorks(const foundation::Value& data,
                                                                         const foundation::Value& servers,
                                                                         bool themeTitle) {
  std::vector<std::shared_ptr<PlazaModelTheme>> works;
  for (const auto& entry : foundation::arrayValue(data, "data")) {
    auto work = PlazaModelTheme::create(entry);
    // Runs after create, so the page's theme title wins over the entry's own title.
    if (themeTitle) work->setValueForKey(foundation::Value(foundation::stringValue(data, "theme_title")), "title");
    // Needs src_server_id, which create has filled. Without a matching server the work keeps the
    // "cdn" its own entry gave.
    if (auto cdn = PlazaImageServers::cdnForServer(servers, work->src_server_id)) work->cdn = *cdn;
    works.push_back(std::move(work));
  }
  return works;
}

std::vector<std::shared_ptr<PlazaModelDashen>> PlazaWorkPages::starWorks(const foundation::Value& data,
                                                                         const foundation::Value& servers) {
  std::vector<std::shared_ptr<PlazaModelDashen>> works;
  for (const auto& entry : foundation::arrayValue(data, "data")) {
    auto work = PlazaModelDashen::create(entry);
    // The avatar comes once for the whole page, so it is copied into each work and replaces a
    // "head" in the entry.
    work->setValueForKey(foundation::Value(foundation::stringValue(data, "head")), "head");
    if (auto cdn = PlazaImageServers::cdnForServer(servers, work->src_server_id)) work->cdn = *cdn;
    works.push_back(std::move(work));
  }
  return works;
}
