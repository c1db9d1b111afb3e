// fingerdesk, the enrolment program (fingerdeskprogram.h says what it does).
#include "fingerdeskprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, fingerdesk::Program());
}
