#pragma once

// The program's entry: options, start-up sequence, main window, message loop.
class ProgramEntry
{
public:
    static int run(int argc, char* argv[]);
};
