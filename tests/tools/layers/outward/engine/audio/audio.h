// An engine file that reaches out of the engine by other spellings of a path.
#include "../../game/data/Table.h"
#include <tools/common/stage_rules.h>
#include "engine/types.h"
