#pragma once
// A key of the settings store and everything below it as text, one line a
// value: "<key>\t<name>\t<type>\t<data>" (the key relative to the one
// dumped, names as stored, doubles with every digit, binaries in
// hexadecimal), sub-keys in the store's order. Tests compare what a
// program stores with what an earlier build stored, and write such text
// back to stand for settings an earlier build left behind.
#include "framework/settings/settingsstore.h"

#include <QtCore/QString>

namespace kronivo::test {

QString DumpSettings(const SettingsStore &store, const QString &key);

// Writes every line of a dump below `key`; false at the first line that is
// malformed or cannot be written.
bool WriteSettingsDump(SettingsStore &store, const QString &key, const QString &dump);

// The text of a file of the source tree (path relative to it); empty when missing.
QString SourceText(const QString &path);

// The dump kept at `path` of the source tree (empty when missing). With
// KRONIVO_UPDATE_GOLDEN set, `actual` is written there first: run so once
// after adding a setting, and check the new lines before committing them.
QString GoldenDump(const QString &path, const QString &actual);

} // namespace kronivo::test
