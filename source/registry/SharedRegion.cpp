#include "registry/SharedRegion.h"

#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <cerrno>
 #include <cstdlib>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/mman.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    void say (std::string* whyNot, std::string reason)
    {
        if (whyNot != nullptr)
            *whyNot = std::move (reason);
    }
}

SharedRegion::SharedRegion (void* a, std::size_t n, void* h) : address (a), bytes (n), handle (h) {}

#ifdef _WIN32

SharedRegion::~SharedRegion()
{
    UnmapViewOfFile (address);
    CloseHandle (static_cast<HANDLE> (handle));
}

std::unique_ptr<SharedRegion> SharedRegion::anonymous (std::size_t size)
{
    const auto size64 = (unsigned long long) size;
    const auto mapping = CreateFileMappingA (INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, (DWORD) (size64 >> 32), (DWORD) (size64 & 0xffffffffu), nullptr);
    auto* view = mapping != nullptr ? MapViewOfFile (mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0) : nullptr;
    if (view == nullptr)
    {
        if (mapping != nullptr)
            CloseHandle (mapping);
        return nullptr;
    }
    return std::unique_ptr<SharedRegion> (new SharedRegion (view, size, mapping));
}

std::unique_ptr<SharedRegion> SharedRegion::openForThisUser (const std::string& name, std::size_t size, std::string* whyNot)
{
    // Local\ is the logon session's own namespace; the default security descriptor gives the
    // mapping to the user whose token made it (and the system), not to other users.
    const auto objectName = "Local\\" + name;
    const auto size64 = (unsigned long long) size;
    const auto mapping = CreateFileMappingA (INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                             (DWORD) (size64 >> 32), (DWORD) (size64 & 0xffffffffu), objectName.c_str());
    if (mapping == nullptr)
    {
        say (whyNot, "CreateFileMapping failed: " + std::to_string (GetLastError()));
        return nullptr;
    }

    auto* view = MapViewOfFile (mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
    MEMORY_BASIC_INFORMATION info {};
    if (view == nullptr || VirtualQuery (view, &info, sizeof (info)) == 0 || info.RegionSize < size)
    {
        // An existing mapping of another size keeps its own size: not ours to use.
        say (whyNot, "the mapping has another size");
        if (view != nullptr)
            UnmapViewOfFile (view);
        CloseHandle (mapping);
        return nullptr;
    }

    return std::unique_ptr<SharedRegion> (new SharedRegion (view, size, mapping));
}

#else

SharedRegion::~SharedRegion()
{
    munmap (address, bytes);
}

namespace
{
    /** Whether the opened object belongs to this user alone. */
    bool isPrivate (const struct stat& s)
    {
        return s.st_uid == geteuid() && (s.st_mode & 077) == 0;
    }

    struct FileDescriptor
    {
        int fd = -1;
        ~FileDescriptor() { if (fd >= 0) close (fd); }
    };
}

std::unique_ptr<SharedRegion> SharedRegion::anonymous (std::size_t size)
{
    auto* address = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return address != MAP_FAILED ? std::unique_ptr<SharedRegion> (new SharedRegion (address, size, nullptr)) : nullptr;
}

std::unique_ptr<SharedRegion> SharedRegion::openInFolder (const std::string& folder, const std::string& name, std::size_t size, std::string* whyNot)
{
    // The folder may be made here; whether made now or long ago, it is used only when it is a
    // real folder (not a link), the user's, and closed to everyone else.
    if (mkdir (folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        say (whyNot, folder + ": " + std::strerror (errno));
        return nullptr;
    }

    FileDescriptor dir { open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) };
    struct stat s {};
    if (dir.fd < 0 || fstat (dir.fd, &s) != 0 || ! S_ISDIR (s.st_mode) || ! isPrivate (s))
    {
        say (whyNot, folder + " is not a folder of this user's alone");
        return nullptr;
    }

    FileDescriptor file { openat (dir.fd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600) };
    if (file.fd < 0 || fstat (file.fd, &s) != 0 || ! S_ISREG (s.st_mode) || ! isPrivate (s))
    {
        say (whyNot, folder + "/" + name + " is not a file of this user's alone");
        return nullptr;
    }

    // A new file is empty: it is given its size (by whichever process gets there first; both
    // give the same). A file of any other size belongs to another layout or program.
    if (s.st_size == 0 && ftruncate (file.fd, (off_t) size) != 0)
    {
        say (whyNot, std::string ("cannot size the table: ") + std::strerror (errno));
        return nullptr;
    }
    if (fstat (file.fd, &s) != 0 || (std::size_t) s.st_size != size)
    {
        say (whyNot, folder + "/" + name + " has another size");
        return nullptr;
    }

    // The runtime folder is a small memory file system: every page of the table is given its
    // memory now, so that a full one refuses here rather than stopping the host (SIGBUS) at
    // the first write to a page. Another process of the user that shrinks the file can still
    // do that; the table is no boundary against the user's own programs.
    if (const auto error = posix_fallocate (file.fd, 0, (off_t) size); error != 0)
    {
        say (whyNot, std::string ("cannot give the table its memory: ") + std::strerror (error));
        return nullptr;
    }

    auto* address = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.fd, 0);
    if (address == MAP_FAILED)
    {
        say (whyNot, std::string ("mmap: ") + std::strerror (errno));
        return nullptr;
    }

    return std::unique_ptr<SharedRegion> (new SharedRegion (address, size, nullptr));
}

std::unique_ptr<SharedRegion> SharedRegion::openForThisUser (const std::string& name, std::size_t size, std::string* whyNot)
{
    // The runtime folder is the user's by the XDG rules and is emptied at logout; without one,
    // a folder of the user's own in /tmp, held to the same checks.
    // A runtime folder that is not this user's alone (a host started with the environment of
    // another user, say) is passed over as if there were none.
    const char* runtime = std::getenv ("XDG_RUNTIME_DIR");
    bool runtimeIsOurs = false;
    if (runtime != nullptr && runtime[0] == '/')
    {
        FileDescriptor dir { open (runtime, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) };
        struct stat s {};
        runtimeIsOurs = dir.fd >= 0 && fstat (dir.fd, &s) == 0 && isPrivate (s);
    }
    const auto folder = runtimeIsOurs ? std::string (runtime) + "/tallowmere-quillane"
                                      : "/tmp/tallowmere-quillane-" + std::to_string (geteuid());
    return openInFolder (folder, name, size, whyNot);
}

#endif
