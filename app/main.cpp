/*
 * Hands the command line to GameApp::Main and returns its exit code.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) { return Waterline::GameApp::Main(argc, argv); }
