#include "app/Circle/CircleManage/ContributionTableViewCell.h"
