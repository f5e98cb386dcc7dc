// Filled in with the adapter object.
