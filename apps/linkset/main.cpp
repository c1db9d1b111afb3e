// linkset (linksetprogram.h says what it does).
#include "linksetprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, linkset::Program());
}
