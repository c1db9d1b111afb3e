#pragma once
// A folder on a read-only file system, for what a program says of a home it
// cannot write: while one of these lives, the folder is mounted read-only in
// a mount name-space of the calling thread's own (the test's main thread,
// where the windows and their saves run), so that every write below it fails
// with EROFS, for root too, while the rest of the system sees nothing. It
// needs the right to mount (root in the test containers); without it
// mounted() is false and why() says why, for the test to skip.
//
//   kronivo::test::ReadOnlyFolder readOnly(home.path());
//   if (!readOnly.mounted())
//       GTEST_SKIP() << readOnly.why().toStdString();

#include <QtCore/QString>

namespace kronivo::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    QString m_why;
};

} // namespace kronivo::test
