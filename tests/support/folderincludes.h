#pragma once
// What the folder tests read of a source tree: the includes of a folder's
// files that a rule forbids, the folders that hold sources and the sources
// sitting in one folder, so that a library's or a program's rooms can state
// what each may include and fail on a breach, a room without a rule or a
// file left outside the rooms.
//
//   const QStringList found = kronivo::test::forbiddenIncludes(root + "/shifts", "*", forbidden);
//   EXPECT_EQ(found.join("\n").toStdString(), "");

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo::test {

// "file: included" for every include of the files matching `files` below
// `folder` (its sub-folders too) whose included path matches `forbidden`;
// the file named relative to `folder`.
QStringList forbiddenIncludes(const QString &folder, const QString &files, const QRegularExpression &forbidden);

// The folders below `root` (at any depth) that hold a .h or .cpp file of
// their own, named relative to `root`.
QStringList foldersWithSources(const QString &root);

// The .h and .cpp files directly in `folder`.
QStringList sourcesIn(const QString &folder);

} // namespace kronivo::test
