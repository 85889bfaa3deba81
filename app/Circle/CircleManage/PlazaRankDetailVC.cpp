#include "app/Circle/CircleManage/PlazaRankDetailVC.h"
