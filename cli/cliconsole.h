#ifndef CLICONSOLE_H
#define CLICONSOLE_H

#include <cstdio>

// The terminal the client writes to. Its output is UTF-8 everywhere; a Windows console shows UTF-8 only while
// its code page says so, so for the client's lifetime the console is switched to UTF-8 and then given back the
// code pages it had.
class CliConsole
{
public:
    CliConsole();
    ~CliConsole();

    CliConsole(const CliConsole &) = delete;
    CliConsole &operator=(const CliConsole &) = delete;

    // True when the stream is a terminal a person reads (or types into), not a pipe or a file.
    static bool isTerminal(std::FILE *stream);

private:
    unsigned m_inputCodePage = 0;
    unsigned m_outputCodePage = 0;
};

#endif // CLICONSOLE_H
