#pragma once
// What the folder tests read of a source tree: the includes of a folder's
// files that a rule forbids, the folders that hold sources and the sources
// sitting in one folder, so that a library's or a program's rooms can state
// what each may include and fail on a breach, a room without a rule or a
// file left outside the rooms.
//
//   const QStringList found = kronivo::test::forbiddenIncludes(root + "/shifts", "*", forbidden, root + "/..");
//   EXPECT_EQ(found.join("\n").toStdString(), "");

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo::test {

// "file: included" for every include of the files matching `files` below
// `folder` (its sub-folders too) that `forbidden` matches, the file named
// relative to `folder`. An include is judged by the header it reaches, named
// as the build names headers: by its path below `namesFrom` (lib/ for
// "timebill/stores/shiftstore.h", apps/ for "doorpost/screen/..."). A quoted
// include found beside its file is that file, since the compiler looks there
// first ("../stores/shiftstore.h" from lib/timebill/shifts is
// "timebill/stores/shiftstore.h"); any other is its path as written, "." and
// ".." taken out. One that reaches outside `namesFrom` (or is absolute) is
// always listed: no rule can say what it is.
QStringList forbiddenIncludes(const QString &folder, const QString &files, const QRegularExpression &forbidden,
                              const QString &namesFrom);

// The folders below `root` (at any depth) that hold a .h or .cpp file of
// their own, named relative to `root`.
QStringList foldersWithSources(const QString &root);

// The .h and .cpp files directly in `folder`.
QStringList sourcesIn(const QString &folder);

} // namespace kronivo::test
