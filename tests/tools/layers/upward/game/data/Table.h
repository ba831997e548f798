// A table that reaches up into the start-up: the check must refuse it.
#include "game/app/startup.h"
