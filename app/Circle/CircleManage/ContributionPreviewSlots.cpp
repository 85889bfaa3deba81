#include "app/Circle/CircleManage/ContributionPreviewSlots.h"
