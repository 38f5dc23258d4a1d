/*
 * Hands the command line to RunHost and returns its exit code.
 */
#include "app/Host.h"

int main(int argc, char** argv) { return app::RunHost(argc, argv); }
