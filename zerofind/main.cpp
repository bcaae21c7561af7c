/*
 * Hands the command line and zerofind's run step to the shared runner.
 */
#include "program.h"
#include "zerofind.h"

int main(int argc, char** argv) { return sixbyte::runProgram(argc, argv, sixbyte::zerofind::run); }
