#pragma once

#include <QByteArray>
#include <QMap>

// The register's programming tables: their layout and factory defaults.
namespace SimTables {
QMap<int, QMap<int, QMap<int, QByteArray>>> defaults();
}
