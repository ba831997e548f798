// Nodes lead nowhere back into input/: no cycle through them.
#include "engine/input/touch.h"
#include "engine/node.h"
