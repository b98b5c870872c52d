#pragma once

#include "source_vrax/ConvenienceCall.h"
#include "text/format.h"

// The files of the folder that an NpkiUserInfo names.
namespace vrpki::userFolder {

static_assert(sizeof(NpkiUserInfo) == 1024);

inline constexpr std::string_view kSignCert = "signCert.der";
inline constexpr std::string_view kSignKey = "signPri.key";
inline constexpr std::string_view kKmCert = "kmCert.der";
inline constexpr std::string_view kKmKey = "kmPri.key";

// There is a record, and each of its texts has a character and ends within its field.
inline bool isNamed(const NpkiUserInfo* user) {
    const auto holdsText = [](std::span<const char> field) {
        return field[0] != '\0' && std::ranges::find(field, '\0') != field.end();
    };
    return user && holdsText(user->szBasePath) && holdsText(user->szPassword) &&
           holdsText(user->szUserDir);
}

inline int32_t read(ConvenienceCall& call, const NpkiUserInfo& user, std::string_view file,
                    InnerBytes& content) {
    const std::string path = format("%s/%s/%s", user.szBasePath, user.szUserDir, file);
    return call.fetch(content, VRPK_ReadFile, path.c_str());
}

}  // namespace vrpki::userFolder
