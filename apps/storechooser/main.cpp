// storechooser (storechooserprogram.h says what it does).
#include "storechooserprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, storechooser::Program());
}
