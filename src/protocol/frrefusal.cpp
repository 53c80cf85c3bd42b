#include "frrefusal.h"

QString FrRefusal::describe() const
{
    // The text of a code missing from the table names the code itself.
    if (!isKnownErrorCode(m_code))
        return text();
    return QStringLiteral("%1 (0x%2)").arg(text()).arg(m_code, 2, 16, QLatin1Char('0'));
}
