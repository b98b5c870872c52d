/*
 * The context of the core API, and what all core functions have in common.
 *
 * Handle   A core function takes the address of the caller's ApiContext pointer first. A context
 *          serves one thread at a time; different contexts are independent.
 * Result   0 for success, otherwise a code. Beside its own codes, every function may return the
 *          three below. A success leaves the recorded error as it was.
 * Inputs   Bytes come as a pointer and a length, texts end in a NUL. Inputs stay the caller's.
 * Outputs  An output is a new buffer with a NUL after its last byte, which the length does not
 *          count. The caller releases it with VRPK_Free. A failed call hands out nothing, but for
 *          two that their headers name: VRPK_ReadFile with VRPK_E_FILE_READ hands out what it
 *          read, and VRCK_VerifyCertificateCrl the date of a revocation.
 * Texts    Names and messages are in code page 949, on every platform.
 */
#ifndef VRPKI_CONTEXT_H
#define VRPKI_CONTEXT_H

#include <stdint.h>
#include <vrpki/export.h>

enum {
    VRPK_OK = 0,
    VRPK_E_NOT_INITIALIZED = 2,  /* the function needs a context and the handle holds none */
    VRPK_E_MEMORY = 3,           /* memory ran out */
    VRPK_E_INVALID_PARAMETER = 6 /* the handle's address, an input or an output is NULL */
};

typedef struct ApiContext ApiContext;

/*
 * Makes a context and stores it in the handle, without releasing what the handle held.
 * Configuration files are looked for in baseDir. It may be NULL, and so may secondDir, which is
 * only kept, and reserved, which is ignored.
 */
VRPKI_API uint32_t VRPK_InitAPI(ApiContext** handle, const char* baseDir, const char* secondDir,
                                const void* reserved);

/* Releases the context, if there is one, and sets the handle to NULL. */
VRPKI_API uint32_t VRPK_FinishAPI(ApiContext** handle);

/* Takes the ADDRESS of a pointer to an output, releases the output and sets the pointer to NULL. */
VRPKI_API uint32_t VRPK_Free(void* pointerAddress);

/*
 * Both return the code of the last failure, and hand out a copy of a text, or NULL when there is
 * none: the last failure's message, or the detail, to which each failing level of each call has
 * added an entry that ends in its place in the source, as in "([VRUtil-120])". A few record
 * otherwise:
 * - VRPK_ReadFile's entry is its message, which names the path, with no place.
 * - VRPK_GetConfFileInfo records a message alone for a file, section or value that is missing.
 * - VRPK_WriteFile records nothing but a NULL argument, and the functions whose headers say that
 *   the handle is not used record nothing.
 * - That NULL argument of VRPK_WriteFile, the failures of making an envelope in
 *   VRPK_EnvelopedData, and those of the last step of VRPK_SignDataFromCert and
 *   VRPK_SignDataFromCert_ST end in "Line : <n>, Filename : [<file>]" in place of the tag.
 */
VRPKI_API uint32_t VRPK_GetErrMsg(ApiContext** handle, char** message);
VRPKI_API uint32_t VRPK_GetDetailErrMsg(ApiContext** handle, char** detail);

/*
 * Both record a code and return it: the first with a new message, the second with an addition to
 * the detail, which code 0 empties instead. A NULL text records nothing.
 *
 * Any failure recorded through an empty handle leaves a bare context in it, one without directories
 * or default algorithms, which the caller releases with VRPK_FinishAPI.
 */
VRPKI_API uint32_t VRPK_PutErrMsg(ApiContext** handle, uint32_t code, const char* message);
VRPKI_API uint32_t VRPK_PutDetailErrMsg(ApiContext** handle, uint32_t code, const char* text);

/*
 * Writes "Line : <n>, Filename : [<file>]\n" of its own source into a buffer of at least 64 bytes,
 * and returns the number of characters.
 */
VRPKI_API uint32_t VRPK_ErrFileInfo(char* buffer);

/* VRPK_E_INVALID_PARAMETER for NULL, otherwise 0. */
VRPKI_API uint32_t VRPK_ParamChk(const void* pointer);

#endif
