#include "cmp/messages/message.h"

#include "asn1/times.h"

namespace vrpki {
namespace {

bool isAlternative(stPKIBody::Type type) {
    return type >= stPKIBody::Type::kIr && type <= stPKIBody::Type::kError;
}

}  // namespace

int stPKIMessage::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    header_ = elementAt(*fields, 0);
    body_ = elementAt(*fields, 1);
    return decodeResult(decodeTaggedFields(*fields, 2, 2,
                                           {
                                               {protection_, explicitUnwrap<asnBitString>},
                                               {extraCerts_, explicitUnwrap<asnSequence>},
                                           }));
}

OctetArray stPKIMessage::encode() const {
    if (!isAbsentOr<asnBitString>(protection_) || !isAbsentOr<asnSequence>(extraCerts_)) return {};
    return encodeSequence(
        {header_, body_, explicitTag(0, protection_), explicitTag(1, extraCerts_)});
}

int stPKIHeader::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(pvno_, fields->getElement(0))) return kDecodeFailed;
    sender_ = elementAt(*fields, 1);
    recipient_ = elementAt(*fields, 2);
    return decodeResult(decodeTaggedFields(*fields, 3, 9,
                                           {
                                               {messageTime_, explicitUnwrap<asnGeneralizedTime>},
                                               {protectionAlg_, explicitUnwrap<asnSequence>},
                                               {senderKID_, explicitUnwrap<asnOctetString>},
                                               {recipKID_, explicitUnwrap<asnOctetString>},
                                               {transactionID_, explicitUnwrap<asnOctetString>},
                                               {senderNonce_, explicitUnwrap<asnOctetString>},
                                               {recipNonce_, explicitUnwrap<asnOctetString>},
                                               {freeText_, explicitUnwrap<asnSequence>},
                                               {generalInfo_, explicitUnwrap<asnSequence>},
                                           }));
}

OctetArray stPKIHeader::encode() const {
    if (!isAbsentOr<asnSequence>(protectionAlg_) || !isAbsentOr<asnOctetString>(recipNonce_) ||
        !isAbsentOr<asnSequence>(freeText_) || !isAbsentOr<asnSequence>(generalInfo_)) {
        return {};
    }
    return encodeSequence({
        pvno_.doASNEncoding(),
        sender_,
        recipient_,
        explicitTag(0, messageTime_),
        explicitTag(1, protectionAlg_),
        explicitTag(2, senderKID_),
        explicitTag(3, recipKID_),
        explicitTag(4, transactionID_),
        explicitTag(5, senderNonce_),
        explicitTag(6, recipNonce_),
        explicitTag(7, freeText_),
        explicitTag(8, generalInfo_),
    });
}

void stPKIHeader::setMessageTime(const OctetArray& digits) {
    asnGeneralizedTime time;
    time.setValue(digits);
    messageTime_ = time.doASNEncoding();
}

int stPKIBody::decode(const OctetArray& der) {
    if (!der::readExactly(der)) return kDecodeFailed;
    const auto type = static_cast<Type>(contextNumberOf(der));
    if (type == Type::kConf) {
        setContent(explicitUnwrap<asnNull>(der), type);
    } else if (isAlternative(type)) {
        if (!decodeSequence(der)) return kDecodeFailed;
        setContent(explicitUnwrap<asnSequence>(der), type);
    }
    return kDecoded;
}

OctetArray stPKIBody::encode() const {
    const int number = static_cast<int>(type_);
    if (type_ == Type::kConf) return explicitTag(number, encodeNull());
    if (!isAlternative(type_) || !decodeSequence(content_)) return {};
    return explicitTag(number, content_);
}

}  // namespace vrpki
