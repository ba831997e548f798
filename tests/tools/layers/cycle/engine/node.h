// Nodes.
