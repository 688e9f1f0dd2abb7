#pragma once

#include "FileRenderer.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A progress bar on stderr while renders run: the whole batch with a time estimate, and each
    file being rendered. It shows only on a terminal, and only once a render has taken longer
    than a moment; the line is cleared when the renders end. */
class ProgressDisplay
{
public:
    struct Entry
    {
        std::string name;
        const RenderProgress* progress;
    };

    ProgressDisplay (std::vector<Entry> entries, bool enabled);
    ~ProgressDisplay();

    /** True when stderr is a terminal. */
    static bool stderrIsTerminal();

private:
    void run();
    std::string line (double elapsedSeconds) const;

    std::vector<Entry> entries;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    bool shown = false;
    std::thread thread;
};
