#include "app/Circle/CircleManage/ZibbQuanRankView.h"
