#pragma once
// No room for file contents, for a test's file writes: while one of these
// lives, every write that would make a file of the process longer fails
// (EFBIG, as a write to a full disk fails), for root too, while reading,
// creating empty files and renaming go on. It holds for the whole process,
// so it is kept for the one step that should meet it:
//
//   {
//       kronivo::test::NoFileRoom full;
//       window.btnSave->click(); // its write fails
//   }

#include <sys/resource.h>

namespace kronivo::test {

class NoFileRoom {
public:
    NoFileRoom();
    ~NoFileRoom();
    NoFileRoom(const NoFileRoom &) = delete;
    NoFileRoom &operator=(const NoFileRoom &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace kronivo::test
