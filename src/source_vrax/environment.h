#pragma once

#include <cstdint>
#include <string_view>

// What the convenience API keeps for the whole process, unlocked: the last error and the
// environment path.
namespace vrpki {

// Each also sets the code, and cuts a text that is too long. No text is stored as one blank.
void SetLastErrorInfo(int32_t code, std::string_view message = " ");
void SetLastDetailErrorInfo(int32_t code, std::string_view detail = " ");

const char* defaultBaseDir();

// The path of VR_SetEnvPath, or the default while none is set.
const char* envBaseDir();

// A caller's configuration path, which is cut at its length in the caller's own buffer. A null path
// means the default; for the second, so does an empty one.
const char* confBaseDir(char* path, uint32_t length);
const char* nonEmptyConfBaseDir(char* path, uint32_t length);

// Replaces in place, and writes no other byte; -1 for a null or empty text, else 0.
int32_t ReplaceChar(char* text, char from, char to);

}  // namespace vrpki
