// The editor program: one instance of the editor, started by Run_mrza.
#include "shell/Mireza_Run.h"

int main(int argc, char** argv) {
    return Run_mrza(argc, argv);
}
