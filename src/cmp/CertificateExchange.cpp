#include "cmp/CertificateExchange.h"

#include "cmp/messages/contents.h"
#include "cmp/protection.h"
#include "text/cp949.h"

// The general message, the confirmation, and the headers and errors of all replies.
namespace vrpki {
namespace {

// Leaves room for the location tags in a message of 1,024 bytes.
constexpr size_t kMaxErrorText = 960;

}  // namespace

OctetArray CertificateExchange::makeGenm() const {
    stInfoTypeAndValue question;
    question.setInfoType(oid::kCaProtEncCert);
    stGenMsgContent content;
    content.addInfoTypeAndValue(question.encode());
    return encodePlainMessage(header_, {content.encode(), stPKIBody::Type::kGenm});
}

bool CertificateExchange::parseGeneralResponse(const OctetArray& der) {
    const auto message = decodeAs<stPKIMessage>(der);
    if (!message) return false;
    const auto header = decodeAs<stPKIHeader>(message->getHeader());
    const auto body = decodeAs<stPKIBody>(message->getBody());
    if (!body || (header && !followNonces(*header))) return false;

    // An error's text is worth having even under a header that cannot be read.
    if (body->getType() == stPKIBody::Type::kError) {
        const auto status = statusOfError(*body);
        if (status && (!header || explainsRefusal(*status))) {
            keepErrorText(*status, TextForm::kAsSent);
        }
        return false;
    }
    if (!header) return false;
    header_.setFreeText(header->getFreeText());
    return readCaCertificates(body->getContent());
}

// Their places tell the two apart; the infoType is not examined.
bool CertificateExchange::readCaCertificates(const OctetArray& content) {
    const auto items = decodeAs<stGenRepContent>(content);
    if (!items) return false;
    const auto first = decodeAs<stInfoTypeAndValue>(items->getElement(0));
    const auto second = decodeAs<stInfoTypeAndValue>(items->getElement(1));
    if (!first || !second) return false;
    signerCertificate_ = first->getInfoValue();
    caCertificate_ = second->getInfoValue();
    return true;
}

// A freeText that cannot be read stays in the header, and so goes back to the CA.
bool CertificateExchange::parseCaParameters() {
    stPKIFreeText freeText;
    if (freeText.decodeWithConversion(header_.getFreeText()) != kDecoded) return false;
    parameters_ = CaParameterSet::parse(freeText.getText(0).text());
    header_.setFreeText({});
    return true;
}

stPKIBody CertificateExchange::makeConfirmBody() {
    return {stPKIConfirmContent().doASNEncoding(), stPKIBody::Type::kConf};
}

bool CertificateExchange::acceptHeader(const OctetArray& der) {
    const auto header = decodeAs<stPKIHeader>(der);
    return header && followNonces(*header);
}

bool CertificateExchange::followNonces(const stPKIHeader& reply) {
    if (!answersNonce(reply, senderNonce_)) return false;
    if (reply.hasSenderNonce()) header_.setRecipNonce(reply.getSenderNonce());
    return true;
}

std::optional<stPKIStatusInfo> CertificateExchange::statusOfError(const stPKIBody& body) {
    const auto error = decodeAs<stErrorMsgContent>(body.getContent());
    if (!error) return {};
    return decodeAs<stPKIStatusInfo>(error->getPKIStatusInfo());
}

void CertificateExchange::keepErrorText(const stPKIStatusInfo& status, TextForm form) {
    const bool converts = form == TextForm::kCp949;
    stPKIFreeText strings;
    const OctetArray& der = status.getStatusString();
    if ((converts ? strings.decodeWithConversion(der) : strings.decode(der)) != kDecoded) return;
    const OctetArray first = strings.getText(0);
    const auto cut = converts ? cp949::cut : utf8::cut;
    errorText_ = cut(untilNul(first.text()), kMaxErrorText);
}

}  // namespace vrpki
