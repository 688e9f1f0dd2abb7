// A process of the shared-table tests on Windows (see TableChildren.h): maps the test's table by
// its name and does what it is told in it until it is killed.
//
//   QuillaneTableChild publish|drag REGION-NAME

#include "support/TableChildren.h"
#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    const bool publish = argc == 3 && std::strcmp (argv[1], "publish") == 0;
    const bool drag = argc == 3 && std::strcmp (argv[1], "drag") == 0;
    if (! publish && ! drag)
    {
        std::fprintf (stderr, "usage: %s publish|drag REGION-NAME\n", argv[0]);
        return 2;
    }

    std::string whyNot;
    auto table = SharedInstanceTable::inRegion (SharedRegion::openForThisUser (argv[2], sizeof (SharedTableLayout::Table), &whyNot), &whyNot);
    if (table == nullptr)
    {
        std::fprintf (stderr, "no table: %s\n", whyNot.c_str());
        return 1;
    }

    if (publish)
        TableChildren::publishWithoutPause (*table);
    TableChildren::dragWithoutEnd (*table);
}
