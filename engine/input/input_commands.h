// Script commands of the headless runner that drive the touch input.
#pragma once

namespace eng {

// tap X Y, press X Y, move X Y, release X Y, cancel X Y, drag X1 Y1 X2 Y2 SECONDS: one finger
// (touch id 0), design coordinates, origin bottom left, y up.
void registerInputCommands();

}  // namespace eng
