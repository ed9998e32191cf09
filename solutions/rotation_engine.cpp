#include "solutions/rotation_engine.h"
