// Replaced by the simulated adapter.
