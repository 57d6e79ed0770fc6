#include <cstdio>

int main()
{
    std::puts("quillmere: the engine is not wired up yet");
    return 0;
}
