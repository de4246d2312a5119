// Needs both installed libraries and both of their modules.
#include "arraxis.h"

int main() {
    initM();
    disp(real(besselj(0, i)));
    figure((CL(TM("FileName")), TM("picture.png")));
    plot(CL(colon(1, 3)));
    print();
    figure_close();
    exitM();
}
