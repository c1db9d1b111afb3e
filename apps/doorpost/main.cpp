// doorpost: the reception terminal, where employees punch in and out by
// fingerprint or key code.
#include "doorpoststartup.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, kronivo::DoorpostProgram());
}
