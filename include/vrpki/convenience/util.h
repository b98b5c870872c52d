/*
 * The convenience API: time, files and configuration. Each function does what the VRPK_ function of
 * its name does, with the same codes and buffer sizes.
 */
#ifndef VRPKI_CONVENIENCE_UTIL_H
#define VRPKI_CONVENIENCE_UTIL_H

#include <vrpki/convenience/common.h>
#include <vrpki/util.h>

/* The first reads VRTIMESERVER.conf in the default base directory, not the environment path. */
VRPKI_API int32_t VRGetServerTime(char* timeText, uint32_t local);
VRPKI_API int32_t VRGetServerTimeFromSrv(char* timeText, const char* host, uint32_t port,
                                         uint32_t local);

/* These three leave the last error alone. The caller releases the URL with VRFree. */
VRPKI_API int32_t VR_ConvertServerTime(const uint8_t* answer, int32_t length, char* timeText,
                                       uint32_t local);
VRPKI_API int32_t VRSetSystemTime(const char* timeText);
VRPKI_API char* VRGetCertLdapUrl(const char* caDn);

/*
 * In a path '\' stands for '/', and an empty path is VR_E_INPUT. All but VRAppendFile WRITE the
 * '/' into the caller's text. A failure of VRReadFile releases the output pointer.
 */
VRPKI_API int32_t VRReadFile(char* path, uint8_t** content, uint32_t* length);
VRPKI_API int32_t VRWriteFile(char* path, const uint8_t* content, uint32_t length);
VRPKI_API int32_t VRAppendFile(const char* path, const uint8_t* content, int32_t length);
VRPKI_API int32_t VRRemoveFile(char* path);
VRPKI_API int32_t VRGetConfFileInfo(char* path, const char* section, const char* key, char* value);

#endif
