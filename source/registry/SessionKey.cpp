#include "registry/SessionKey.h"
#include <algorithm>
#include <cctype>

#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <tlhelp32.h>
#else
 #include <fstream>
 #include <sstream>
 #include <vector>
 #include <unistd.h>
#endif

namespace SessionKey
{
    namespace
    {
        std::string lowerCase (std::string s)
        {
            std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
            return s;
        }

        bool startsWith (const std::string& s, const char* prefix)
        {
            return s.rfind (prefix, 0) == 0;
        }

        /** splitmix64's finaliser: the session's key spreads every bit of its inputs. */
        std::uint64_t mix (std::uint64_t x)
        {
            x ^= x >> 30; x *= 0xbf58476d1ce4e5b9ull;
            x ^= x >> 27; x *= 0x94d049bb133111ebull;
            return x ^ (x >> 31);
        }

        std::uint64_t keyOf (const Process& p)
        {
            return mix (p.id ^ mix (p.startTime + 0x9e3779b97f4a7c15ull));
        }

        // Deep enough for any real chain of bridges, and an end to a cycle in a table that lies.
        constexpr int deepestChain = 16;
    }

    bool isPluginHelper (const std::string& executableName)
    {
        auto name = lowerCase (executableName);
        if (name.size() > 4 && name.compare (name.size() - 4, 4, ".exe") == 0)
            name.resize (name.size() - 4);

        for (const auto* helper : { "bitwigpluginhost", "reaper_host", "ilbridge", "carla-bridge-", "yabridge-host" })
            if (startsWith (name, helper))
                return true;
        return false;
    }

    std::uint64_t forProcess (std::uint64_t processId, const Describe& describe)
    {
        auto current = describe (processId);
        if (! current)
            return mix (processId);

        for (int depth = 0; depth < deepestChain && isPluginHelper (current->executableName); ++depth)
        {
            const auto parent = describe (current->parentId);
            // A parent that started after its child is another process that was given the id
            // of the one that has gone: the chain ends here.
            if (! parent || parent->id == current->id || parent->startTime > current->startTime)
                break;
            current = parent;
        }
        return keyOf (*current);
    }

    std::uint64_t forThisProcess()
    {
        return forProcess (thisProcessId(), [] (std::uint64_t id) { return describe (id); });
    }

#ifdef _WIN32
    std::uint64_t thisProcessId()
    {
        return GetCurrentProcessId();
    }

    std::optional<Process> describe (std::uint64_t processId)
    {
        const auto snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return std::nullopt;

        std::optional<Process> found;
        PROCESSENTRY32W entry {};
        entry.dwSize = sizeof (entry);
        for (auto more = Process32FirstW (snapshot, &entry); more; more = Process32NextW (snapshot, &entry))
        {
            if (entry.th32ProcessID != processId)
                continue;

            Process p;
            p.id = entry.th32ProcessID;
            p.parentId = entry.th32ParentProcessID;
            char name[MAX_PATH * 3] {};
            WideCharToMultiByte (CP_UTF8, 0, entry.szExeFile, -1, name, (int) sizeof (name) - 1, nullptr, nullptr);
            p.executableName = name;
            found = p;
            break;
        }
        CloseHandle (snapshot);

        if (found)
        {
            // Without its start time a process cannot be told from a later one with its id.
            const auto process = OpenProcess (PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD) processId);
            FILETIME created {}, exited {}, kernel {}, user {};
            if (process == nullptr || ! GetProcessTimes (process, &created, &exited, &kernel, &user))
                found.reset();
            else
                found->startTime = (std::uint64_t) created.dwHighDateTime << 32 | created.dwLowDateTime;
            if (process != nullptr)
                CloseHandle (process);
        }
        return found;
    }
#else
    std::uint64_t thisProcessId()
    {
        return (std::uint64_t) getpid();
    }

    std::optional<Process> describe (std::uint64_t processId)
    {
        const auto folder = "/proc/" + std::to_string (processId);
        std::ifstream statFile (folder + "/stat");
        std::string stat;
        if (! std::getline (statFile, stat))
            return std::nullopt;

        // "pid (name) state ppid ..." where the name may hold anything, parentheses too: the
        // fields after it start after its last ')'. The start time is field 22.
        const auto close = stat.rfind (')');
        if (close == std::string::npos)
            return std::nullopt;
        std::istringstream text (stat.substr (close + 1));
        std::vector<std::string> fields;   // from field 3, the state
        for (std::string field; text >> field;)
            fields.push_back (field);
        constexpr size_t parentField = 4 - 3, startTimeField = 22 - 3;
        if (fields.size() <= startTimeField)
            return std::nullopt;

        Process p;
        p.id = processId;
        try
        {
            p.parentId = std::stoull (fields[parentField]);
            p.startTime = std::stoull (fields[startTimeField]);
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }

        // The executable's own file name: the name in stat is cut to 15 characters.
        char target[4096];
        const auto length = readlink ((folder + "/exe").c_str(), target, sizeof (target) - 1);
        if (length > 0)
        {
            const std::string path (target, (size_t) length);
            p.executableName = path.substr (path.find_last_of ('/') + 1);
        }
        else
        {
            p.executableName = stat.substr (stat.find ('(') + 1, close - stat.find ('(') - 1);
        }
        return p;
    }
#endif
}
