/*
 * What all functions of the convenience API have in common.
 *
 * Result:  0 for success, VR_E_INPUT when a required pointer is NULL, otherwise the code of the
 *          core function that failed. VRGetErrorInfo tells more.
 *
 * Outputs: an output is a new buffer with a NUL after its last byte, which the length does not
 *          count. The caller releases it with VRFree. START EVERY OUTPUT POINTER AT NULL: when
 *          they fail, most functions release what it holds.
 *
 * Threads: the last error and the environment path belong to the whole process and are not
 *          locked. Callers on several threads take turns.
 *
 * Texts:   names and messages are in code page 949, on every platform.
 */
#ifndef VRPKI_CONVENIENCE_COMMON_H
#define VRPKI_CONVENIENCE_COMMON_H

#include <stdint.h>
#include <vrpki/export.h>

enum {
    VR_E_INPUT = -1,
    VR_ERROR_TEXT_SIZE = 1024 /* the size of a buffer for an error text */
};

/*
 * Both return the code of the last failure, and copy its message or its detail into a buffer of
 * VR_ERROR_TEXT_SIZE bytes. A success does not clear them.
 */
VRPKI_API int32_t VRGetErrorInfo(char* message);
VRPKI_API int32_t VRGetDetailErrorInfo(char* detail);

/* Takes the ADDRESS of a pointer to an output, releases the output and sets the pointer to NULL. */
VRPKI_API void VRFree(void* pointerAddress);

/*
 * Sets the base directory of the functions that consult the environment path, for the rest of the
 * process. The buffer holds length + 1 bytes; a NUL is written at path[length] unless one is there,
 * and each '\' becomes '/'. VR_E_INPUT for an empty path.
 */
VRPKI_API int32_t VR_SetEnvPath(char* path, uint32_t length);

/* A container for the caller's own use; no other function reads it. It owns both copies. */
typedef struct VRAXCTX {
    uint8_t* cert;
    uint32_t certLength;
    char* appPath;
    uint32_t appPathLength;
    uint32_t flag;
} VRAXCTX;

/* Makes a container. A length below 1 stores no copy. */
VRPKI_API int32_t VRAX_InitAPI(VRAXCTX** context, const char* appPath, int32_t appPathLength,
                               const uint8_t* cert, int32_t certLength, uint32_t flag);

/* Releases the container, if there is one, and sets the pointer to NULL. */
VRPKI_API int32_t VRAX_FinishAPI(VRAXCTX** context);

/* Both replace the stored copy. VR_E_INPUT for a negative length. */
VRPKI_API int32_t SetCertVRAXCTX(VRAXCTX** context, const uint8_t* cert, int32_t length);
VRPKI_API int32_t SetAppPathVRAXCTX(VRAXCTX** context, const char* appPath, int32_t length);

/* Both hand out a copy. VR_E_INPUT when nothing is stored. */
VRPKI_API int32_t GetCertVRAXCTX(VRAXCTX** context, uint8_t** cert, uint32_t* length);
VRPKI_API int32_t GetAppPathVRAXCTX(VRAXCTX** context, char** appPath, uint32_t* length);

#endif
