#pragma once
// A file system that runs full, for the SQLite databases of a test, as
// SQLite meets one: every write to a file under a filled folder fails as a
// write does on a full disk (ENOSPC, which SQLite reports as "database or
// disk is full"), while reading goes on. A commit then fails where it
// writes its pages (the write-ahead log), as on a site whose disk filled up.
//
// It is a layer over the system's own SQLite file access, made the default
// for the whole process (Qt's SQLite driver shares the one library), so
// install() must come before the test opens its databases:
//
//   void SetUp() override { kronivo::test::FullDisk::install(); Base::SetUp(); }
//   ...
//   kronivo::test::FullDisk full(folder); // from here on nothing fits there
//   ...
//   full.makeRoom();                      // room again (also when it goes)

#include <QtCore/QStringList>

namespace kronivo::test {

class FullDisk {
public:
    // Idempotent; false when SQLite's file access cannot be layered.
    static bool install();
    // Writes refused since the process started.
    static int refusedWrites();

    explicit FullDisk(QString folder);
    ~FullDisk() { makeRoom(); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    void makeRoom();

private:
    QStringList m_folders; // as given and after symbolic links, each ending with '/'
};

} // namespace kronivo::test
