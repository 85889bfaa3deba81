#include "app/Circle/CircleManage/ContributionViewController.h"
