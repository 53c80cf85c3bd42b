#include "cliconsole.h"

#include <unistd.h>

// A Unix terminal takes the bytes as they are: the locale decides, and the client writes UTF-8.
CliConsole::CliConsole() = default;

CliConsole::~CliConsole() = default;

bool CliConsole::isTerminal(std::FILE *stream)
{
    return ::isatty(::fileno(stream)) != 0;
}
