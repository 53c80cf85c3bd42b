#include "cliconsole.h"

#include <io.h>
#include <windows.h>

CliConsole::CliConsole()
    : m_inputCodePage(GetConsoleCP())
    , m_outputCodePage(GetConsoleOutputCP())
{
    // Without a console (output to a pipe or a file) both are 0 and there is nothing to switch.
    if (m_outputCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
    if (m_inputCodePage != 0)
        SetConsoleCP(CP_UTF8);
}

CliConsole::~CliConsole()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_outputCodePage != 0)
        SetConsoleOutputCP(m_outputCodePage);
    if (m_inputCodePage != 0)
        SetConsoleCP(m_inputCodePage);
}

bool CliConsole::isTerminal(std::FILE *stream)
{
    // _isatty is also true for other character devices (NUL): only a console has a console mode.
    DWORD mode = 0;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return _isatty(_fileno(stream)) && GetConsoleMode(handle, &mode);
}
