#include "app/Circle/CircleManage/RuleViewController.h"
