// Replaced as the recoders are built.
