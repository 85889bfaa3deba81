#include "app/Circle/CircleManage/PlazaDailyTaskView.h"
