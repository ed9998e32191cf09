#include "solutions/solution_rotation.h"
