#pragma once

namespace zelkora {

// What the programs set up before anything else runs, for the speed of large catalogues.
//
// The time zone: with TZ unset, glibc looks at /etc/localtime again (a stat, often a read) on
// every conversion of a local time, which is once per date cell of a listing. Naming the same
// file in TZ lets it read the zone once; the texts stay the same, daylight saving included.
//
// The heap: a catalogue is millions of small texts. On 4 KB pages every first touch of fresh
// heap memory is a page fault, and on virtual machines those faults cost more than reading the
// project (opening 100,000 entries: 1.9 s, of which about 1 s were faults). glibc can back its
// heap with transparent huge pages and grow it in larger steps, but reads that choice from the
// environment only when a process starts.
class ProcessSetup
{
public:
    // Called first in main. Sets TZ when it is unset; when the heap choice is not in the
    // environment yet, puts it there and starts the same program again with the same
    // arguments. Returns only when nothing more is to be done or the restart is not possible
    // (then the program simply runs as it is). ZELKORA_PLAIN_HEAP=1 leaves the heap as it is.
    static void prepare(char** argv);
};

} // namespace zelkora
