/*
 * Turns one goods entry of a reply into a model through a table of keys and members, built on the
 * first call and shared by later ones. isSelect is not in the table, so a new model starts
 * unselected and a reloaded list loses the user's choice.
 */
#include "app/My/Recharge/RechargeCollectionViewModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<RechargeCollectionViewModel> RechargeCollectionViewModel::modelWithDictionary(
    const foundation::Value& goods) {
  static const foundation::KeyValueFill<RechargeCollectionViewModel> fields{
      {"coin", &RechargeCollectionViewModel::coin},
      {"price", &RechargeCollectionViewModel::price},
      {"goods_id", &RechargeCollectionViewModel::goods_id},
      {"goods_name", &RechargeCollectionViewModel::goods_name},
      {"product", &RechargeCollectionViewModel::product},
      {"type", &RechargeCollectionViewModel::type},
      {"description", &RechargeCollectionViewModel::descriptionStr},
      {"new_description", &RechargeCollectionViewModel::second_descriptionStr},
  };
  auto model = std::make_shared<RechargeCollectionViewModel>();
  fields.fill(*model, goods);
  return model;
}
