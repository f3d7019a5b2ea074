// main.cpp - the program's entry.
#include "core/core.h"

int main() { return runOnLargeStack(tanpopoMain); }
