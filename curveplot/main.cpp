/*
 * Passes the command line and curveplot's run to sixbyte::runProgram, whose result becomes the
 * exit status.
 */
#include "curveplot.h"
#include "program.h"

int main(int argc, char** argv) { return sixbyte::runProgram(argc, argv, sixbyte::curveplot::run); }
