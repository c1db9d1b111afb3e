// intake, the database importer (intakeprogram.h says what it does).
#include "intakeprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, intake::Program());
}
