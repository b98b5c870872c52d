// Names that programs link to, without any behaviour.

#include <vrpki/convenience/keys.h>

int32_t VRGetCertRamainDateInfo() {
    return 0;
}

int32_t VRGetPriKeyFromPriKeyRandom() {
    return 0;
}

int32_t VRGetPriKeyRandomFromPriKey() {
    return 0;
}

int32_t VRGetVIDFromCert() {
    return 0;
}

int32_t VRPK_Sock_Bind() {
    return 0;
}
