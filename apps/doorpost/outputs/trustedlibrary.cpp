/*
 * Decides whether a shared object may be loaded and loads it. The constructor refuses hidden
 * files, folders every user can write, a link or non-regular file, an owner other than root or the
 * running user, group- or other-writable files and empty ones. It then maps the file read-only and
 * collects its exported function names from the ELF dynamic symbol table. The checked descriptor
 * stays open, and Open loads through it, so the library loaded is the file that was checked. A
 * non-empty refusal marks the file untrusted.
 */
#include "doorpost/outputs/trustedlibrary.h"

#include "zu/files/zureadfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kronivo {
namespace {

// The machine's own ELF class (the symbol-info macros are the same in both).
using ElfHeader = ElfW(Ehdr);
using ElfSection = ElfW(Shdr);
using ElfSymbol = ElfW(Sym);
// Only this machine's class is accepted, so the ElfW types fit every file that gets past the
// header check.
constexpr unsigned char kElfClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
inline unsigned char symbolType(unsigned char info)
{
    return ELF64_ST_TYPE(info);
}
inline unsigned char symbolBinding(unsigned char info)
{
    return ELF64_ST_BIND(info);
}

// Offset is checked first, then size against what is left, so a huge offset plus size cannot wrap
// around. Example: a file of 100 bytes, offset 90 and size 20 fails because 20 > 10.
bool fits(const QByteArray &file, quint64 offset, quint64 size)
{
    return offset <= quint64(file.size()) && size <= quint64(file.size()) - offset;
}

// memcpy rather than a cast, since offsets in the file need not be aligned for T; callers check
// fits first.
template <class T>
T readAt(const QByteArray &file, quint64 offset)
{
    T value;
    std::memcpy(&value, file.constData() + offset, sizeof value);
    return value;
}

// Far beyond any plug-in or relay library.
constexpr qint64 kMaxLibraryBytes = 256 * 1024 * 1024;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool ReadElfExports(const QByteArray &file, QSet<QByteArray> &names, QString *error)
{
    const auto fail = [&](const char *why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    // Emptied first, so a failure leaves no exports.
    names.clear();
    if (!fits(file, 0, sizeof(ElfHeader)) || std::memcmp(file.constData(), ELFMAG, SELFMAG) != 0)
        return fail("not an ELF file");
    const auto header = readAt<ElfHeader>(file, 0);
    if (header.e_ident[EI_CLASS] != kElfClass
        || header.e_ident[EI_DATA] != (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB))
        return fail("not built for this machine");
    if (header.e_type != ET_DYN)
        return fail("not a shared object");
    // The product is computed in 64 bits, so e_shnum times the entry size cannot overflow.
    if (header.e_shentsize != sizeof(ElfSection) || !fits(file, header.e_shoff, quint64(header.e_shnum) * sizeof(ElfSection)))
        return fail("no readable section table");
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const auto symbols = readAt<ElfSection>(file, header.e_shoff + i * sizeof(ElfSection));
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        if (symbols.sh_link >= header.e_shnum || symbols.sh_entsize != sizeof(ElfSymbol)
            || !fits(file, symbols.sh_offset, symbols.sh_size))
            return fail("a damaged symbol table");
        const auto strings = readAt<ElfSection>(file, header.e_shoff + quint64(symbols.sh_link) * sizeof(ElfSection));
        if (!fits(file, strings.sh_offset, strings.sh_size))
            return fail("a damaged symbol table");
        // Only whole entries are read; a trailing fragment is ignored.
        for (quint64 at = 0; at + sizeof(ElfSymbol) <= symbols.sh_size; at += sizeof(ElfSymbol)) {
            const auto symbol = readAt<ElfSymbol>(file, symbols.sh_offset + at);
            const unsigned char type = symbolType(symbol.st_info);
            const unsigned char binding = symbolBinding(symbol.st_info);
            // Keeps defined global or weak functions, GNU indirect ones included; imports, locals
            // and data are skipped.
            if (symbol.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC)
                || (binding != STB_GLOBAL && binding != STB_WEAK) || symbol.st_name >= strings.sh_size)
                continue;
            const char *name = file.constData() + strings.sh_offset + symbol.st_name;
            // strnlen is bounded by the rest of the string table, so a name without a terminator
            // ends at the table's end.
            const std::size_t room = std::size_t(strings.sh_size - symbol.st_name);
            names.insert(QByteArray(name, qsizetype(strnlen(name, room))));
        }
        // Only the first dynamic symbol table is read.
        return true;
    }
    return fail("no dynamic symbol table");
}

TrustedLibraryFile::TrustedLibraryFile(const QString &path)
    : m_path(path)
{
    const QFileInfo info(path);
    if (info.fileName().startsWith(QLatin1Char('.'))) {
        m_refusal = QStringLiteral("a hidden file");
        return;
    }
    struct stat folder = {};
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) != 0) {
        m_refusal = QStringLiteral("its folder cannot be read: %1").arg(systemError(errno));
        return;
    }
    if (folder.st_mode & S_IWOTH) {
        m_refusal = QStringLiteral("its folder is writable by every user");
        return;
    }
    // A regular file, not following a link, and not waiting on a pipe
    // someone put there.
    RegularFile opened(path, kMaxLibraryBytes, {.noFollow = true});
    if (!opened.isOpen()) {
        m_refusal = opened.reason();
        return;
    }
    // From here the descriptor is owned here; any refusal below closes it at the end.
    m_fd = opened.release();
    struct stat file = {};
    if (::fstat(m_fd, &file) != 0) {
        m_refusal = systemError(errno);
    } else if (file.st_uid != 0 && file.st_uid != ::geteuid()) {
        m_refusal = QStringLiteral("owned by another user (%1)").arg(file.st_uid);
    } else if (file.st_mode & (S_IWGRP | S_IWOTH)) {
        // The mode is printed as four octal digits, for example 0664.
        m_refusal = QStringLiteral("writable by group or others (mode %1)").arg(file.st_mode & 07777, 4, 8, QLatin1Char('0'));
    } else if (file.st_size <= 0) {
        m_refusal = QStringLiteral("an empty file");
    } else {
        // The file is mapped only while its exports are read. fromRawData wraps the mapping
        // without copying.
        void *mapped = ::mmap(nullptr, std::size_t(file.st_size), PROT_READ, MAP_PRIVATE, m_fd, 0);
        if (mapped == MAP_FAILED) {
            m_refusal = systemError(errno);
        } else {
            QString why;
            if (!ReadElfExports(QByteArray::fromRawData(static_cast<const char *>(mapped), qsizetype(file.st_size)), m_exports,
                                &why))
                m_refusal = why;
            ::munmap(mapped, std::size_t(file.st_size));
        }
    }
    // A refused file keeps no descriptor, so Open has nothing to load through.
    if (!m_refusal.isEmpty()) {
        ::close(m_fd);
        m_fd = -1;
    }
}

TrustedLibraryFile::~TrustedLibraryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TrustedLibraryFile::Exports(const QList<QByteArray> &names) const
{
    for (const QByteArray &name : names)
        if (!m_exports.contains(name))
            return false;
    // Having every name is not enough: the file must also be trusted. An empty list answers
    // Trusted().
    return Trusted();
}

void *TrustedLibraryFile::Open(QString *error)
{
    if (!Trusted()) {
        if (error)
            *error = m_refusal;
        return nullptr;
    }
    // Loaded through the descriptor checked above; the loader knows the
    // file by its device and inode, so loading it twice gives one library.
    // The loader also remembers the library by this name: the descriptor
    // stays open for the rest of the run, so that its number, and with it
    // the name, never comes to stand for another file.
    const QByteArray through = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_fd);
    void *handle = ::dlopen(through.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    // Forgotten here so the destructor leaves the descriptor open, as the name the loader
    // remembers requires.
    m_fd = -1;
    return handle;
}

} // namespace kronivo
