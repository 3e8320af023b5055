// A program that ignores its arguments and waits: stands in for a sibling
// program (such as the splash program) in tests that start and end one.
#include <unistd.h>

int main() {
    for (int i = 0; i < 60; ++i) sleep(1);
    return 0;
}
