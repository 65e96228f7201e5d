// The clean-up program of the 64-bit editor: "/Uninstall" removes its data after one question.
#include "cleanup/CleanUp.h"

int main(int argc, char** argv) { return CleanUpMain(argc, argv); }
