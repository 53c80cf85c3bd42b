#include "updatekeys.h"

namespace {

// The key the publisher signs with now.
const char currentKey[] = "idxJXWE6w8ph2xjD+WYRU/CIg4Q2Zd9tyKnmg3daf0Y=";
// The key the publisher will sign with next: set in a release before the publisher switches to it, so that
// the programs in the field already trust it (README, "Rotating the signing key"). Empty: none yet.
const char nextKey[] = "";

} // namespace

QByteArrayList UpdateKeys::trusted()
{
    QByteArrayList keys;
    for (const char *key : {currentKey, nextKey}) {
        if (*key)
            keys << QByteArray(key);
    }
#ifdef TESSARO_UPDATE_TEST_KEY
    keys << QByteArray(TESSARO_UPDATE_TEST_KEY);
#endif
    return keys;
}
