// Touches.
