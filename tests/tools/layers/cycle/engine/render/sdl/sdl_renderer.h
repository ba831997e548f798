// The SDL renderer.
