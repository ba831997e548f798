// The top may include anything below it.
#include "game/data/Table.h"
