#include "frrefusal.h"

QString FrRefusal::describe() const
{
    return QStringLiteral("%1 (0x%2)").arg(text()).arg(m_code, 2, 16, QLatin1Char('0'));
}
