/* Marks the functions that the library exports. */
#ifndef VRPKI_EXPORT_H
#define VRPKI_EXPORT_H

#if !defined(_WIN32)
#define VRPKI_VISIBLE __attribute__((visibility("default")))
#elif defined(VRPKI_BUILDING)
#define VRPKI_VISIBLE __declspec(dllexport)
#elif defined(VRPKI_STATIC)
#define VRPKI_VISIBLE
#else
#define VRPKI_VISIBLE __declspec(dllimport)
#endif

#ifdef __cplusplus
#define VRPKI_API extern "C" VRPKI_VISIBLE
#else
#define VRPKI_API VRPKI_VISIBLE
#endif

#endif
