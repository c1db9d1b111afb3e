// ledgerdesk, the time card manager (ledgerdeskprogram.h says what it does).
#include "ledgerdeskprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, ledgerdesk::Program(kronivo::CommandLineOf(argc, argv)));
}
