#include "solutions/rotation_criterion.h"
