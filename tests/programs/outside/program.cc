// Needs all three installed libraries: a picture is written by the graphics engine's module.
#include "arraxis.h"

int main() {
    initM();
    disp(colon(1, 2) + 1);
    figure((CL(TM("FileName")), TM("picture.png")));
    plot(CL(colon(1, 3)));
    print();
    figure_close();
    exitM();
}
