#pragma once

#include <cstddef>
#include <memory>
#include <string>

/** Memory that every process of this user maps under one name.

    Linux: a file in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the user's
    own under /tmp), in a folder `tallowmere-quillane` that only the user may enter; the folder
    and the file are opened without following links, and used only when the user owns them and
    nobody else has any access. Windows: a mapping of the paging file in the logon session's
    `Local\` namespace, with the default security of the user's token.

    A region of the wrong size (another layout, or another program's file) is not used.
*/
class SharedRegion
{
public:
    ~SharedRegion();
    SharedRegion (const SharedRegion&) = delete;
    SharedRegion& operator= (const SharedRegion&) = delete;

    /** The region of this name for the calling user; null, with the reason in `whyNot`, when
        it cannot be had safely. */
    static std::unique_ptr<SharedRegion> openForThisUser (const std::string& name, std::size_t size, std::string* whyNot = nullptr);

    /** Memory of this size that no other process can open by name; on Linux, children that the
        process forks share it. For the tests and the fuzzer. */
    static std::unique_ptr<SharedRegion> anonymous (std::size_t size);

#ifndef _WIN32
    /** The region as a file in the folder, which must be the user's own and closed to others:
        the runtime-folder rules above, for a folder given (tests use one of their own). */
    static std::unique_ptr<SharedRegion> openInFolder (const std::string& folder, const std::string& name, std::size_t size, std::string* whyNot = nullptr);
#endif

    void* data() const noexcept { return address; }
    std::size_t size() const noexcept { return bytes; }

private:
    SharedRegion (void* address, std::size_t bytes, void* handle);

    void* address;
    std::size_t bytes;
    [[maybe_unused]] void* handle;   // the Windows mapping's handle
};
