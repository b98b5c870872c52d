#include "cmp/CaParameterSet.h"

#include <utility>

#include "base/bytes.h"
#include "text/ascii.h"
#include "text/cp949.h"

namespace vrpki {
namespace {

std::string_view skip(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

class Parser {
public:
    void readItem(std::string_view item) {
        constexpr std::string_view kSeparators = " =\t";
        item = skip(item, " \t\\");
        const std::string_view key = item.substr(0, item.find_first_of(kSeparators));
        if (!key.empty()) set(key, skip(item.substr(key.size()), kSeparators));
    }

    CaParameterSet take() { return std::move(set_); }

private:
    // The order matters: a key stands for the first name that begins with it.
    void set(std::string_view key, std::string_view value) {
        const auto is = [&](std::string_view name) { return name.starts_with(key); };
        const auto text = [&](size_t longest) { return cp949::cut(value, longest); };
        if (is("user_notice")) {
            set_.userNotice = text(1023);
        } else if (is("key_size")) {
            nextKeySize() = leadingNumber(value);
        } else if (is("km_key_gen")) {
            set_.kmKeyGen = text(9);
        } else if (is("km_key_backup")) {
            set_.kmKeyBackup = text(9);
        } else if (is("signature_algorithm") || is("algorithm")) {
            nextAlgorithm() = text(29);
        } else if (is("passwd_len")) {
            set_.passwordLength = leadingNumber(value);
        } else if (is("passwd_num_len")) {
            set_.passwordDigits = leadingNumber(value);
        } else if (is("passwd_alpha_len")) {
            set_.passwordLetters = leadingNumber(value);
        } else if (is("protect_algorithm")) {
            set_.protectAlgorithm = text(29);
        } else if (is("allow_suspend")) {
            set_.allowSuspend = text(1);
        } else if (is("dir_server_addr")) {
            set_.dirServerAddress = text(31);
        }
    }

    int& nextKeySize() {
        return std::exchange(keySizeSeen_, true) ? set_.secondKeySize : set_.keySize;
    }

    std::string& nextAlgorithm() {
        return std::exchange(algorithmSeen_, true) ? set_.secondSignatureAlgorithm
                                                   : set_.signatureAlgorithm;
    }

    CaParameterSet set_;
    bool keySizeSeen_ = false;
    bool algorithmSeen_ = false;
};

}  // namespace

CaParameterSet CaParameterSet::parse(std::string_view text) {
    Parser parser;
    // By hand: clang's std::views::split does not take libstdc++ 12's, and the fuzzers need clang.
    std::string_view rest = untilNul(text);
    for (size_t end = rest.find('$'); end != std::string_view::npos; end = rest.find('$')) {
        parser.readItem(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    parser.readItem(rest);
    return parser.take();
}

std::optional<CryptoAlgorithmId> CaParameterSet::rsaSize() const {
    if (keySize == 1024) return CryptoAlgorithmId::kRsa1024;
    if (keySize == 2048) return CryptoAlgorithmId::kRsa2048;
    return {};
}

std::string CaParameterSet::signatureOid(LetterCase letters, oid::Text otherwise) const {
    const auto is = [&](std::string_view name) {
        return letters == LetterCase::kExact
                   ? name.starts_with(signatureAlgorithm)
                   : toUpper(name).starts_with(toUpper(signatureAlgorithm));
    };
    if (is("sha1WithRSAEncryption")) return std::string(oid::kSha1WithRsa);
    return std::string(is("sha256WithRSAEncryption") ? oid::kSha256WithRsa : otherwise);
}

}  // namespace vrpki
