#include "app/runner.h"

int main(int argc, char** argv) {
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
