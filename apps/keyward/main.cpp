// keyward, the user administration program (keywardprogram.h says what it does).
#include "keywardprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, keyward::Program());
}
