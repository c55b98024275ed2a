// Keeps the game library valid while a build has no game sources yet.
