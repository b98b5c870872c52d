/* The convenience API: Base64, hex, and conversion between code page 949 and UTF-8. */
#ifndef VRPKI_CONVENIENCE_TEXT_H
#define VRPKI_CONVENIENCE_TEXT_H

#include <vrpki/convenience/common.h>

enum {
    VR_E_NOT_CP949 = 1,    /* a double-byte value below 0x8141 or above 0xFEFE */
    VR_SHORT_UTF8_SIZE = 8 /* the size of the buffer of EncodeUTF__8 */
};

/* As VRPK_Base64Encode and VRPK_Base64Decode. A failure releases the output pointer. */
VRPKI_API int32_t VREncodeBase64(const uint8_t* data, int32_t length, char** text,
                                 uint32_t* textLength);
VRPKI_API int32_t VRDecodeBase64(const char* text, uint32_t textLength, uint8_t** data,
                                 uint32_t* length);

/* The VRPK_ functions of the same names. They leave the last error alone. */
VRPKI_API int32_t BinToHexASCii(char* text, const uint8_t* bytes, int32_t count);
VRPKI_API int32_t HexASCiiToBin(uint8_t* bytes, const char* text, int32_t length);
VRPKI_API uint32_t Change_hexTo_dec(const char* text);
VRPKI_API char* str2upr(const char* text);

/*
 * All three hand out the UTF-8 of a CP949 text, with '?' for a code that has no character; the
 * first two put two NULs after it. VR_E_NOT_CP949. A failure touches neither the outputs nor the
 * last error.
 */
VRPKI_API int32_t EncodeUTF8(const char* cp949, char** utf8, uint32_t* utf8Length);
VRPKI_API int32_t EncodeUTF8Ex(const char* cp949, int32_t length, char** utf8,
                               uint32_t* utf8Length);
VRPKI_API int32_t EncodeUTF_8(const char* cp949, char** utf8);

/*
 * The same into a buffer of VR_SHORT_UTF8_SIZE bytes, WITHOUT a NUL. If that is too small, it
 * writes nothing and returns the length that it would need.
 */
VRPKI_API int32_t EncodeUTF__8(const char* cp949, char* utf8);

/*
 * Hands out the CP949 of a UTF-8 text, up to its first NUL. It maps Hangul, Hanja, full-width ASCII
 * and common symbols; anything else gives '?' for each of its bytes. A success clears the code and
 * the message of the last error.
 */
VRPKI_API int32_t DecodeUTF8(const char* utf8, int32_t length, char** cp949);

#endif
