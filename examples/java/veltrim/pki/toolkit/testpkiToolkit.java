package veltrim.pki.toolkit;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The Veltrim PKI Toolkit for Java. The natives take byte arrays and ints and return the code of
 * the toolkit, 0 for success. Each result comes back through a callback of this object (a method
 * {@code Set...(byte[])}), which keeps it under the callback's name for {@link #result}; the
 * signing natives and {@link #ValidateCert} read their inputs through its getters. A subclass may
 * override both. Texts are bytes in code page 949.
 *
 * <p>An object serves one thread at a time, and the toolkit keeps one last error for the whole
 * process, so threads take turns.
 */
public class testpkiToolkit {
    static { System.loadLibrary("vrpki"); }

    // ---- Natives ----

    public native int Base64Encode(byte[] data);
    public native int Base64Decode(byte[] text);

    /** Algorithm 1 SHA-1, 2 SHA-256, 3 MD5, 4 HAS-160, any other SHA-1. Form 1 gives Base64. */
    public native int Hash(byte[] data, int algorithm, int form);

    /** Algorithm 1 SEED, 2 Triple DES, 3 RC2, 4 DES; mode 1 ECB, 2 CBC, 3 OFB, any other ECB. */
    public native int SymmEncryption(
        int algorithm, int mode, byte[] key, byte[] iv, byte[] data, int form);
    /** Form 1: the data is Base64 text. */
    public native int SymmDecryption(
        int algorithm, int mode, byte[] key, byte[] iv, byte[] data, int form);

    public native int EncryptData(byte[] cert, byte[] content, byte[] reserved, int form);
    public native int DecryptData(
        byte[] cert, byte[] key, byte[] password, byte[] envelope, byte[] reserved, int form);

    /** Raw RSA with the DER of an RSAPublicKey or an RSAPrivateKey. */
    public native int RSAKeyEncryption(byte[] data, byte[] key);
    public native int RSAKeyDecryption(byte[] data, byte[] key);

    public native int GetPrivateKeyInfo(byte[] key, byte[] password);
    /** Form 0 R as bytes, 1 as Base64, any other as upper-case hex. */
    public native int GetRFromKey(byte[] key, byte[] password, int form);
    public native int DetachPrivateKeyAndRandom(byte[] key, byte[] password, int scheme, int form);
    public native int AddRandomToPrivateKey(byte[] key, byte[] password, byte[] random, int scheme);
    public native int SetRToKey(byte[] signKey, byte[] kmKey, byte[] password, byte[] random);
    /** The key-management key may be null. */
    public native int ChangeCertPwd(
        byte[] oldPassword, byte[] newPassword, byte[] signKey, byte[] kmKey);
    /** 0 when the certificate's virtual ID is that of the identity number and R. */
    public native int ValidCert_VID(byte[] cert, byte[] random, byte[] identityNumber, int form);

    /** The key-management pair and the CA certificates may be null. */
    public native int MakePfx(byte[] password, byte[] signCert, byte[] signKey, byte[] kmCert,
        byte[] kmKey, byte[] caCerts);
    public native int ParsePfx(byte[] password, byte[] pfx);

    public native int IssueCertificate(byte[] host, int port, byte[] referenceNumber,
        byte[] authCode, byte[] password, int keyOption);
    public native int RenewalCertificate(
        byte[] host, int port, byte[] oldCert, byte[] oldKey, byte[] password, int keyOption);
    public native int RevokeCertificate(
        byte[] host, int port, byte[] cert, byte[] key, byte[] kmCert, byte[] password, int reason);

    /** Sets the machine's clock from an RFC 868 server, which takes the rights to do so. */
    public native int SetTimeFromTimeServer(byte[] host, int port, int local);

    public native int VerifyTokenNamesST(byte[] cert, byte[] signedList, byte[] names);
    /** 0 and a callback per field, or 100. */
    public native int GetExtractCertInfo(byte[] cert);

    /** Sign option 0 detached, 2 a bare PKCS #1 signature, any other with the content. */
    public native int VRSignedDataDo(byte[] password);
    public native int VRSignedDataSTDo();
    /** Mode 0 detached, 1 with the content, 2 a bare signature with SHA-256. */
    public native int VerifySignedData(
        byte[] signedData, byte[] content, byte[] cert, byte[] reserved, int mode, int form);
    public native int ValidateCert();
    public native int GetSignedData();
    public native int test1();

    /** The elevation component: its handle, or 0. */
    public native int UACInstenceInit(byte[] libraryPath);
    public native int UACWriteFile(int handle, byte[] path, byte[] data);
    public native int UACInstenceFinish();

    // ---- Inputs that the natives read ----

    private int signOption = 1;
    private int returnType = 0;
    private int digestOption = 2;
    private byte[] signCert;
    private byte[] signKey;
    private byte[] signContent;
    private byte[] outsideSignature;
    private byte[] selectCert;
    private final List<byte[]> certs = new ArrayList<>();
    private final List<byte[]> crls = new ArrayList<>();

    public void setSignOptions(int signOption, int returnType, int digestOption) {
        this.signOption = signOption;
        this.returnType = returnType;
        this.digestOption = digestOption;
    }

    public void setSignInputs(byte[] cert, byte[] key, byte[] content) {
        signCert = cert;
        signKey = key;
        signContent = content;
    }

    public void setOutsideSignature(byte[] signature) { outsideSignature = signature; }
    public void setSelectCert(byte[] cert) { selectCert = cert; }

    /** The chain, user first, and the CRLs for ValidateCert: at most five of each. */
    public void setChain(List<byte[]> chain, List<byte[]> crlList) {
        certs.clear();
        certs.addAll(chain);
        crls.clear();
        crls.addAll(crlList);
    }

    public int GetSignDataSignOption() { return signOption; }
    public int GetSignDataReturnType() { return returnType; }
    public int GetSignDataMsgDigestOption() { return digestOption; }
    public byte[] GetSignDataCert() { return signCert; }
    public byte[] GetSignDataPriKey() { return signKey; }
    public byte[] GetSignDataContent() { return signContent; }
    public byte[] GetSTSignData() { return outsideSignature; }
    public byte[] GetSelectCert() { return selectCert; }
    public int CertFromArrayListCount() { return certs.size(); }
    public int CrlFromArrayListCount() { return crls.size(); }
    public byte[] GetCertFromArrayList(int index) { return certs.get(index); }
    public byte[] GetCrlFromArrayList(int index) { return crls.get(index); }

    // ---- Results ----

    private final Map<String, byte[]> results = new HashMap<>();

    /** What the callback of that name received last, or null. */
    public byte[] result(String callback) { return results.get(callback); }

    /** Forgets every result. */
    public void clearResults() { results.clear(); }

    /** Every callback comes here with its name. */
    protected void receive(String callback, byte[] value) { results.put(callback, value); }

    public void SetBase64Encode(byte[] v) { receive("SetBase64Encode", v); }
    public void SetBase64Decode(byte[] v) { receive("SetBase64Decode", v); }
    public void SetHash(byte[] v) { receive("SetHash", v); }
    public void SetSymmEncryption(byte[] v) { receive("SetSymmEncryption", v); }
    public void SetSymmDecryption(byte[] v) { receive("SetSymmDecryption", v); }
    public void SetEncryptData(byte[] v) { receive("SetEncryptData", v); }
    public void SetDecryptData(byte[] v) { receive("SetDecryptData", v); }
    public void SetRSAKeyEncryption(byte[] v) { receive("SetRSAKeyEncryption", v); }
    public void SetRSAKeyDecryption(byte[] v) { receive("SetRSAKeyDecryption", v); }
    public void SetGetPrivateKeyInfo(byte[] v) { receive("SetGetPrivateKeyInfo", v); }
    public void SetGetRFromKey(byte[] v) { receive("SetGetRFromKey", v); }
    public void SetDetachPrivateKey(byte[] v) { receive("SetDetachPrivateKey", v); }
    public void SetAddRandomToPrivateKey(byte[] v) { receive("SetAddRandomToPrivateKey", v); }
    public void SetSignPriAddRandomV(byte[] v) { receive("SetSignPriAddRandomV", v); }
    public void SetKmPriAddRandomV(byte[] v) { receive("SetKmPriAddRandomV", v); }
    public void SetChangeCertSignPri(byte[] v) { receive("SetChangeCertSignPri", v); }
    public void SetChangeCertKmPri(byte[] v) { receive("SetChangeCertKmPri", v); }
    public void SetPfx(byte[] v) { receive("SetPfx", v); }
    public void SetSignCertFromPfx(byte[] v) { receive("SetSignCertFromPfx", v); }
    public void SetSignPriFromPfx(byte[] v) { receive("SetSignPriFromPfx", v); }
    public void SetKmCertFromPfx(byte[] v) { receive("SetKmCertFromPfx", v); }
    public void SetKmPriFromPfx(byte[] v) { receive("SetKmPriFromPfx", v); }
    public void SetCaPubsFromPfx(byte[] v) { receive("SetCaPubsFromPfx", v); }
    public void SetSignCertFromCMP(byte[] v) { receive("SetSignCertFromCMP", v); }
    public void SetSignPriFromCMP(byte[] v) { receive("SetSignPriFromCMP", v); }
    public void SetKmCertFromCMP(byte[] v) { receive("SetKmCertFromCMP", v); }
    public void SetKmPriFromCMP(byte[] v) { receive("SetKmPriFromCMP", v); }
    public void SetCaPubsFromCMP(byte[] v) { receive("SetCaPubsFromCMP", v); }
    public void SetSignedData(byte[] v) { receive("SetSignedData", v); }
    public void SetSignedContent(byte[] v) { receive("SetSignedContent", v); }
    public void SetSignedCert(byte[] v) { receive("SetSignedCert", v); }
    public void SetRevokeDate(byte[] v) { receive("SetRevokeDate", v); }

    // The fields of GetExtractCertInfo, in the order of the record.
    public void SetVersion(byte[] v) { receive("SetVersion", v); }
    public void SetSerial(byte[] v) { receive("SetSerial", v); }
    public void SetSignatureAlgId(byte[] v) { receive("SetSignatureAlgId", v); }
    public void SetIssuer(byte[] v) { receive("SetIssuer", v); }
    public void SetSubject(byte[] v) { receive("SetSubject", v); }
    public void SetSubjectPublicKeyAlgId(byte[] v) { receive("SetSubjectPublicKeyAlgId", v); }
    public void SetFrom(byte[] v) { receive("SetFrom", v); }
    public void SetTo(byte[] v) { receive("SetTo", v); }
    public void Setsignature(byte[] v) { receive("Setsignature", v); }
    public void SetsubjectAltName(byte[] v) { receive("SetsubjectAltName", v); }
    public void SetissuerAltName(byte[] v) { receive("SetissuerAltName", v); }
    public void SetkeyUsage(byte[] v) { receive("SetkeyUsage", v); }
    public void SetextKeyUsage(byte[] v) { receive("SetextKeyUsage", v); }
    public void Setpolicy(byte[] v) { receive("Setpolicy", v); }
    public void SetCertpolicy(byte[] v) { receive("SetCertpolicy", v); }
    public void SetCertpolicyCPSuri(byte[] v) { receive("SetCertpolicyCPSuri", v); }
    public void SetCertpolicyExplicitText(byte[] v) { receive("SetCertpolicyExplicitText", v); }
    public void SetpolicyMapping(byte[] v) { receive("SetpolicyMapping", v); }
    public void SetbasicConstraint(byte[] v) { receive("SetbasicConstraint", v); }
    public void SetpolicyConstraint(byte[] v) { receive("SetpolicyConstraint", v); }
    public void SetdistributionPoints(byte[] v) { receive("SetdistributionPoints", v); }
    public void SetauthorityKeyId(byte[] v) { receive("SetauthorityKeyId", v); }
    public void SetauthorityCertIssuer(byte[] v) { receive("SetauthorityCertIssuer", v); }
    public void SetauthorityCertSerialNumber(byte[] v) {
        receive("SetauthorityCertSerialNumber", v);
    }
    public void SetsubjectKeyId(byte[] v) { receive("SetsubjectKeyId", v); }
    public void SetpublicKey(byte[] v) { receive("SetpublicKey", v); }
    public void SetauthorityInfoAccess(byte[] v) { receive("SetauthorityInfoAccess", v); }
    public void SetPolicyIDs(byte[] v) { receive("SetPolicyIDs", v); }
}
