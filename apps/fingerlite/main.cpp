// fingerlite, the compact enrolment program (fingerliteprogram.h says what it does).
#include "fingerliteprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, fingerlite::Program());
}
