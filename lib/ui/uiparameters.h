#pragma once
// Tuned numbers of the user-interface layer, each with its unit.

namespace kronivo::ui {

// Progress windows repaint at most this often; more would slow the long
// operation that reports, fewer would look frozen.
inline constexpr int kProgressRepaintIntervalMs = 100;

// The splash stays at least this long, then re-checks whether it may hide.
inline constexpr int kSplashMinimumMs = 3000;
inline constexpr int kSplashRecheckMs = 1000;
inline constexpr int kSplashAlphaStep = 5; // of 255, per fade-in step

// Default user-interface font size (its family: zu/values/zuthaifonts.h).
inline constexpr int kDefaultFontPointSize = 8;

// Search dialog: above this many rows (or without a limit) the user confirms.
inline constexpr int kSearchRowsWithoutWarning = 5000;
inline constexpr int kSearchDialogWidthPx = 612;

// Application tag (exit code) of a start-up whose login was cancelled.
inline constexpr int kExitCodeLoginCancelled = 1000;

// Windows primary language ids used by the language manager.
inline constexpr int kLangThai = 30;
inline constexpr int kLangEnglish = 9;

} // namespace kronivo::ui
