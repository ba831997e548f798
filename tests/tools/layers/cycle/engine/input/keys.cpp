// ... and a file of input/ that reaches back up to the menus: a cycle.
#include "engine/menu.h"
