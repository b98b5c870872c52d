/* A user's folder in the NPKI key store. */
#ifndef VRPKI_CONVENIENCE_USER_H
#define VRPKI_CONVENIENCE_USER_H

/*
 * Names the folder "szBasePath/szUserDir", which holds the signing pair (signCert.der, signPri.key)
 * and the key-management pair (kmCert.der, kmPri.key). The library only reads the record. It gives
 * VR_E_INPUT when one of the three texts is empty or has no NUL, and the codes of VRPK_ReadFile
 * when a file cannot be read.
 */
typedef struct NpkiUserInfo {
    char szBasePath[256];
    char szUserDir[256];
    char szReserved[256]; /* not read */
    char szPassword[256]; /* of the encrypted keys */
} NpkiUserInfo;

#endif
