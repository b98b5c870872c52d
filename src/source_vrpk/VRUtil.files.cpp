#include "source_vrpk/VRUtil.h"
#include "platform/files.h"
#include "text/format.h"

using namespace vrpki;

namespace {

uint32_t codeOfWriting(files::Result result) {
    if (result == files::Result::kDone) return kOk;
    return result == files::Result::kCannotOpen ? VRPK_E_FILE_ACCESS : VRPK_E_FILE_IO;
}

}  // namespace

namespace vrpki {

const Error* loadFile(const std::string& path, OctetArray& content) {
    const auto size = files::size(path.c_str());
    if (!size || *size > UINT32_MAX) return &errors::kFileStatus;
    auto result = files::Result::kDone;
    content = OctetArray::build(*size, [&](MutableBytes room) {
        std::ranges::fill(room, 0);
        result = files::read(path.c_str(), room);
    });
    if (result == files::Result::kDone) return nullptr;
    return result == files::Result::kCannotOpen ? &errors::kFileNotFound : &errors::kFileRead;
}

uint32_t readFile(CoreCall& call, const std::string& path, OctetArray& content) {
    const Error* error = loadFile(path, content);
    return error ? call.failUntagged({error->code, format(error->message, path)}) : kOk;
}

uint32_t writeFile(const std::string& path, Bytes content) {
    return codeOfWriting(files::replace(path.c_str(), content));
}

}  // namespace vrpki

uint32_t VRPK_ReadFile(ApiContext** handle, const char* path, uint8_t** content, uint32_t* length) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(path, content, length)) return call.fail(errors::kInvalidParameter);
        OctetArray bytes;
        const uint32_t code = readFile(call, path, bytes);
        if (code == kOk || code == VRPK_E_FILE_READ) handOver(bytes, {content, length});
        return code;
    });
}

uint32_t VRPK_WriteFile(ApiContext** handle, const char* path, const uint8_t* content,
                        uint32_t length) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(path, content)) return call.failInLineForm(errors::kInvalidParameter);
        return writeFile(path, input(content, length));
    });
}

uint32_t VRPK_AppendFile(ApiContext** /*handle*/, const char* path, const uint8_t* content,
                         int32_t length) {
    if (anyNull(path, content) || length < 0) return VRPK_E_INVALID_PARAMETER;
    return codeOfWriting(files::appendText(path, input(content, length)));
}

uint32_t VRPK_AppendFileLog(ApiContext** /*handle*/, const char* path, const char* text,
                            int32_t length) {
    if (anyNull(path, text) || length < 0) return VRPK_E_INVALID_PARAMETER;
    return withoutContext([&] {
        const std::string line = format("[%s] %s\n", currentTimeText(), input(text, length).text());
        return codeOfWriting(files::appendText(path, asBytes(line)));
    });
}

uint32_t VRPK_RemoveFile(ApiContext** /*handle*/, const char* path) {
    if (!path) return VRPK_E_INVALID_PARAMETER;
    return files::remove(path) ? kOk : uint32_t{VRPK_E_FILE_REMOVE};
}
