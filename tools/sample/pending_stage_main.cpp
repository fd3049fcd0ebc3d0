// Stands in for the sample generator's entry point until the shell's own
// generator lands; the lead removes this file then. Weak, so the real one
// wins if both are present.
#include <cstdio>
#include <string>

void WriteStageSampleResources(const std::string& root);

__attribute__((weak)) int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sample_resources FOLDER\n");
        return 2;
    }
    WriteStageSampleResources(argv[1]);
    return 0;
}
