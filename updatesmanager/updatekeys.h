#ifndef UPDATEKEYS_H
#define UPDATEKEYS_H

// The publisher's public keys that update information must be signed with (base64 of the 32-byte Ed25519
// keys). They are compiled into each program through a tiny library of their own, so that only the test
// programs, through the build option TESSARO_UPDATE_TEST_KEY, can add the test key: the configurator never
// carries it, and no setting or file can add a key at run time.

#include <QByteArrayList>

namespace UpdateKeys {

QByteArrayList trusted();

} // namespace UpdateKeys

#endif // UPDATEKEYS_H
