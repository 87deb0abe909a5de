// The stand-ins' widget tests run inside the application object alone: no number text takes
// the decimal symbol it hands on.

#include "support/gui_test.h"

int main(int argc, char** argv) {
    return runGuiTests(argc, argv, [](char) {});
}
