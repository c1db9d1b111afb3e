// batchrun, the folder runner (batchrunprogram.h says what it does).
#include "batchrunprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, batchrun::Program());
}
