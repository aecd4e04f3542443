#include <cstdio>
#include <string>

#include "app/run_options.h"
#include "app/runner.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Big blocks (pictures being decoded, textures of a software driver) go
    // back to the system when freed. Left to itself glibc raises this
    // threshold after the first big block is freed, and later ones stay in
    // the heap for good: a peak that never comes down.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    yt::RunOptions o;
    std::string error;
    int r = yt::parseOptions(argc, argv, o, error);
    if (r == 1) return 0;
    if (r == 2) {
        std::fprintf(stderr, "yumtown: %s\n(yumtown --help lists the options)\n", error.c_str());
        return 2;
    }
    if (o.contentDir.empty()) o.contentDir = yt::defaultContentDir(argv[0]);
    yt::Runner runner(o);
    return runner.run();
}
