/*
 * Utilities of the core API: Base64 and hex, time, files, configuration and the network.
 *
 * A function without a handle records no error. Only those that say so need a context.
 */
#ifndef VRPKI_UTIL_H
#define VRPKI_UTIL_H

#include <time.h>
#include <vrpki/context.h>

enum {
    VRPK_E_UTILITY = -1,
    VRPK_E_NOT_HTTP = -2,
    VRPK_E_NO_HOST = -2,
    VRPK_E_NO_TIME_TEXT = -100,
    VRPK_E_TIME_TEXT_LENGTH = -101,
    VRPK_E_FILE_REMOVE = 1,
    VRPK_E_FILE_ACCESS = 145, /* no such file to read, or it cannot be opened for writing */
    VRPK_E_FILE_IO = 146,     /* it cannot be opened for reading, or not all was written */
    VRPK_E_FILE_READ = 147,   /* not all was read */
    VRPK_E_CONF_FILE = 0x430201,
    VRPK_E_CONF_SECTION = 0x430202,
    VRPK_E_CONF_VALUE = 0x430203,
    VRPK_E_UNKNOWN_DIRECTORY = 0x1100026
};

/* The sizes of the buffers that callers provide. */
enum {
    VRPK_TIME_TEXT_SIZE = 15,    /* YYYYMMDDhhmmss */
    VRPK_DISPLAY_TIME_SIZE = 20, /* YYYY.MM.DD hh:mm:ss */
    VRPK_CONF_VALUE_SIZE = 1022
};

/* ---- Base64 ---- */

/* One line of RFC 4648. VRPK_E_UTILITY for NULL data, a negative length, or without memory. */
VRPKI_API int32_t VRPK_Base64Encode(const uint8_t* data, int32_t length, char** text,
                                    uint32_t* textLength);

/*
 * Skips blanks, line ends, NULs, hyphens and the PEM boundary lines of CERTIFICATE, X509
 * CERTIFICATE and RSA PRIVATE KEY, and drops an incomplete last group. VRPK_E_UTILITY for any other
 * character or boundary line, or without memory.
 */
VRPKI_API int32_t VRPK_Base64Decode(const char* text, uint32_t textLength, uint8_t** data,
                                    uint32_t* length);

/* ---- Hex and text. Those that return a count give VRPK_E_UTILITY for a NULL argument. ---- */

/* Writes two upper-case digits for each byte, and a NUL. Returns twice the count. */
VRPKI_API int32_t VRPK_BinToHexASCii(char* text, const uint8_t* bytes, int32_t count);

/* Hands out two lower-case digits for each byte; NULL if it fails. */
VRPKI_API void VRPK_bin2str(const uint8_t* bytes, int32_t count, char** text);

/*
 * Writes one byte for each two digits, and a NUL. Skips blanks and commas, drops an odd last digit
 * and rejects no character. Returns the number of bytes.
 */
VRPKI_API int32_t VRPK_HexASCiiToBin(uint8_t* bytes, const char* text, int32_t length);

/*
 * Both hand out one byte for each two characters: the value of the pair's leading digits, or 0.
 * The first drops an odd last character and returns the number of bytes MINUS ONE; the second makes
 * a byte of it.
 */
VRPKI_API int32_t Hexastr2bin(const char* text, int32_t length, uint8_t** bytes);
VRPKI_API int32_t VRPK_str2bin(const char* text, uint8_t** bytes, uint32_t* length);

/* The value of hex digits modulo 2^32; 0 if the text holds anything else. */
VRPKI_API uint32_t VRPK_Change_hexTo_dec(const char* text);

/* A new copy, for VRPK_Free, with each byte from a to z in upper case; NULL if it fails. */
VRPKI_API char* VRPK_str2upr(const char* text);

/*
 * APPENDS the text's components in reverse order to the text in output, which has room for both:
 * "CN=a,O=b,C=KR" with ',' adds "C=KR,O=b,CN=a".
 */
VRPKI_API int32_t TokenReverseStr(const char* text, char separator, char* output);

/* ---- Time ---- */

/*
 * Both fill the nine standard fields from a count of seconds since 1970, in the machine's zone or
 * in UTC. VRPK_E_UTILITY for a time that the system cannot break down.
 */
VRPKI_API int32_t VRPK_localtime(const int64_t* time, struct tm* fields);
VRPKI_API int32_t VRPK_gmtime(const int64_t* time, struct tm* fields);

/* Writes the local time into VRPK_TIME_TEXT_SIZE bytes. */
VRPKI_API int32_t VRPK_GetCurrentTime(char* timeText);

/*
 * Writes a certificate's time into VRPK_DISPLAY_TIME_SIZE bytes. VRPK_E_NO_TIME_TEXT for NULL,
 * VRPK_E_TIME_TEXT_LENGTH unless it has 12 to 14 characters. Twelve digits from 50 on are 19YY, so
 * they cannot show the last nine hours of 2049 UTC, which are 2050 in Korea; fourteen can.
 */
VRPKI_API int32_t FormatValidityTime(const char* timeText, char* display);

/*
 * Both ask an RFC 868 server, wait without a time-out, and write its time into VRPK_TIME_TEXT_SIZE
 * bytes: in the machine's zone, or in UTC if local is 0. They need a context. VRPK_E_UTILITY when
 * the server cannot be reached or gives no whole answer.
 *
 * The first reads IP and PORT from [TIMESERVER_INFO] of VRTIMESERVER.conf in the base directory,
 * with the codes of VRPK_GetConfFileInfo, or VRPK_E_NOT_INITIALIZED if there is no base directory.
 * PORT is 1 to 65535 in decimal digits and nothing else; any other value fails as a server that
 * cannot be reached does, and nothing is connected. The second connects to port modulo 65,536.
 */
VRPKI_API uint32_t VRPK_GetServerTime(ApiContext** handle, char* timeText, uint32_t local);
VRPKI_API uint32_t VRPK_GetServerTimeFromSrv(ApiContext** handle, char* timeText, const char* host,
                                             uint32_t port, uint32_t local);

/* Writes the time text of such a server's answer, of 1 to 4 bytes: from 1970 to 2106. */
VRPKI_API int32_t VRPK_ConvertServerTime(const uint8_t* answer, int32_t length, char* timeText,
                                         uint32_t local);

/*
 * Sets the machine's clock to a local time of fourteen digits. VRPK_E_UTILITY if the text names no
 * time, or the process may not set the clock.
 */
VRPKI_API int32_t VRPK_SetSystemTime(const char* timeText);

/* ---- Files. Paths are bytes on Linux, and in the ANSI code page on Windows. ---- */

/*
 * Hands out a whole file. VRPK_E_FILE_ACCESS, VRPK_E_FILE_IO or VRPK_E_FILE_READ; with the last the
 * buffer is handed out all the same, and is the caller's to release.
 */
VRPKI_API uint32_t VRPK_ReadFile(ApiContext** handle, const char* path, uint8_t** content,
                                 uint32_t* length);

/*
 * Creates or replaces a file. An earlier file keeps its permissions and its links, and is still
 * whole if the call fails. VRPK_E_FILE_ACCESS or VRPK_E_FILE_IO, without a message.
 */
VRPKI_API uint32_t VRPK_WriteFile(ApiContext** handle, const char* path, const uint8_t* content,
                                  uint32_t length);

/*
 * Both add to a text file, which they create if need be; on Windows a line feed becomes CR LF.
 * The second adds the line "[YYYYMMDDhhmmss] text". The handle is not used. VRPK_E_FILE_ACCESS or
 * VRPK_E_FILE_IO.
 */
VRPKI_API uint32_t VRPK_AppendFile(ApiContext** handle, const char* path, const uint8_t* content,
                                   int32_t length);
VRPKI_API uint32_t VRPK_AppendFileLog(ApiContext** handle, const char* path, const char* text,
                                      int32_t length);

/* The handle is not used. VRPK_E_FILE_REMOVE. */
VRPKI_API uint32_t VRPK_RemoveFile(ApiContext** handle, const char* path);

/* ---- Configuration ---- */

/*
 * Copies a value into VRPK_CONF_VALUE_SIZE bytes. The section, brackets included, is a line of its
 * own. From there to the END OF THE FILE, the first line that holds the key ANYWHERE gives the
 * value: what follows the key and one more character. Spaces are removed, and a line that starts
 * with '#' is a comment. VRPK_E_CONF_FILE, VRPK_E_CONF_SECTION, or VRPK_E_CONF_VALUE for a missing
 * key or an empty value.
 */
VRPKI_API uint32_t VRPK_GetConfFileInfo(ApiContext** handle, const char* path, const char* section,
                                        const char* key, char* value);

/* Hands out the context's base directory; without one the pointer stays as it is. */
VRPKI_API uint32_t VRPK_GetConfFilePath(ApiContext** handle, char** path);

/* ---- The network: blocking TCP over IPv4, without time-outs ---- */

/*
 * Fetches scheme://host[:port]/path with HTTP/1.0, and hands out a body of up to 256 MiB. The
 * scheme is not read: every URL is fetched as plain HTTP, so an "https://" URL goes unencrypted.
 * The port is 80 unless the URL names one, 1 to 65535 in decimal digits. The URL's buffer holds
 * urlLength + 1 bytes; a NUL is written at url[urlLength] unless one is there.
 * VRPK_E_NOT_HTTP if the answer is not HTTP; VRPK_E_UTILITY for a bad URL (any other port among
 * them, with no connection made), no connection, a status other than 200, or a body that is cut
 * short.
 */
VRPKI_API int32_t VRPK_HPPTDownloadFile(char* url, uint32_t urlLength, uint8_t** body,
                                        uint32_t* bodyLength);

/*
 * The address of a host name or a dotted address, in network byte order. VRPK_E_NO_HOST for NULL,
 * VRPK_E_UTILITY if there is none.
 */
VRPKI_API int32_t VRPK_IPValidCheck(const char* host);

/* A new socket, or VRPK_E_UTILITY. The caller closes it, whether or not it was ever connected. */
VRPKI_API int32_t VRPK_Sock_Create(void);
VRPKI_API int32_t VRPK_Sock_Close(int32_t socket);

/* Returns the socket, or VRPK_E_UTILITY. Like a download, it traces to standard output. */
VRPKI_API int32_t VRPK_Sock_Conncet(int32_t socket, const char* host, uint16_t port);

/*
 * Receives once, up to 4 bytes, into a buffer of 5, and writes a NUL after them. Returns their
 * number, 0 when the peer has closed, or VRPK_E_UTILITY.
 */
VRPKI_API int32_t VRPK_Sock_TimeServerReadData(int32_t socket, uint8_t* buffer);

/*
 * A new text, for VRPK_Free: "ldap://", the directory server of the CA's organisation, ":389/" and
 * the name. NULL if it fails, with VRPK_E_UNKNOWN_DIRECTORY recorded for an unknown organisation.
 * The library knows seven organisations, O=CA1,C=KR to O=CA7,C=KR, with placeholder servers at
 * reserved addresses: a deployment replaces them with its own CAs and directory servers.
 */
VRPKI_API char* VRPK_GetCertLdapUrl(ApiContext** handle, const char* caDn);

#endif
