#pragma once
// One descriptor per SQLite database file for the life of the process.
//
// On Linux, closing any descriptor of a file drops every POSIX lock the
// process holds on that file, SQLite's own included. Another process then
// takes itself for the file's last user, checkpoints and deletes the WAL
// that this process's connections still write into: whatever they write
// afterwards is lost. So nothing in the suite opens and closes a database
// file beside SQLite. What must be read or locked of the file outside
// SQLite (its header, its number of names, the unattended build's lock)
// goes through the one descriptor kept here, which is closed only once the
// file has no name left (nobody can open it again then).
//
// The file is known by its identity (device and inode), never by its path.

#include <QtCore/QString>

#include <sys/types.h>

namespace kronivo::sqlitefile {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

// Why the existing file cannot be opened as an SQLite database (empty,
// not an SQLite file, unreadable, or reachable under more than one name);
// empty when it may, with *identity (when given) set to the file's.
// Reads the first bytes only.
QString problem(const QString &file, Identity *identity = nullptr);

// Creates a new, empty file readable by its owner only (SQLite gives its
// -wal and -shm files the same mode); empty, or why it could not, with
// *identity (when given) set to the new file's.
QString createPrivate(const QString &file, Identity *identity = nullptr);

// When the file's folder lies on a read-only file system (SQLite then
// cannot write its journal there and says only "unable to open database
// file"): that, in the words of a file that cannot be created there;
// empty otherwise.
QString readOnlyFileSystem(const QString &file);

// Why `file` no longer names the file known as `opened` (it was moved or
// removed, or another file took its name); empty while it does. SQLite
// names its journal after the path: what a connection writes after its
// file moved goes to a journal beside the old name, which the moved file
// never reads, so a writer asks this before it reports success.
QString moved(const QString &file, const Identity &opened);

// The files SQLite keeps beside a database's name while it is open: the
// write-ahead log ("-wal") and its index ("-shm"), as found under the name
// (a zero identity: none there). Looked at by name only, never opened.
struct JournalFiles {
    Identity wal;
    Identity shm;
};
JournalFiles journalFilesOf(const QString &file);

// After the last connection of the process to a file that was moved or
// removed has closed: SQLite leaves its journal files under the old name
// then (it cannot tell whose they are), and a database that later takes the
// name would read them as its own and take rows of the one that left.
// Removes those noted while the file was open, the write-ahead log only
// when it is empty (what it held was written into the moved file); files
// of another identity at those names are another database's and stay.
void removeLeftJournalFiles(const QString &file, const JournalFiles &noted);

// The unattended build's lock on the file: one holder at a time, across
// threads and processes, whatever name each reaches the file by. It is a
// BSD lock, which SQLite's POSIX locks never meet, and it ends with the
// process. Busy when another build holds it; Failed with `error` set when
// the file cannot be looked at.
enum class BuildLock { Taken, Busy, Failed };
BuildLock lockForBuild(const QString &file, Identity *taken, QString *error);
void unlockForBuild(const Identity &taken);

} // namespace kronivo::sqlitefile
