// printroom, the report viewer (printroomprogram.h says what it does).
#include "printroomprogram.h"

int main(int argc, char *argv[])
{
    return kronivo::RunProgram(argc, argv, printroom::Program());
}
