// sitewide, the global settings program (sitewideprogram.h says what it does).
#include "sitewideprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, sitewide::Program());
}
