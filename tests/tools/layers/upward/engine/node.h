// An engine file that names the game.
#include "game/data/Table.h"
