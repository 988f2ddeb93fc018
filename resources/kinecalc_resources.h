#pragma once

// Registers the built-in pictures (":/machines/...", ":/glyphs/...", ":/icons/...",
// ":/about/about.jpg"). Linking kinecalc_resources registers them by itself
// before main() runs; calling this as well is harmless and makes the
// dependency explicit. Safe to call more than once.
void InitKinecalcResources();
