// The process entry point.
#include "app/startup.h"

int main(int argc, char* argv[]) { return tandelo::shell::RunTandelo(argc, argv); }
