#pragma once
// A certificate authority made afresh for one test, and the server certificates it signs: the
// authority's PEM file is what a client is told to trust, and a certificate with its key is what
// a TLS loopback server presents.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace testing_support {

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using CertificatePtr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

class TestAuthority {
public:
    struct Issued {
        CertificatePtr certificate;
        KeyPtr key;
    };

    TestAuthority() : key_(NewKey()) {
        // A name of its own: a client looks an issuer up by its name.
        static int made = 0;
        const std::string name = "Formrun test authority " + std::to_string(++made);
        certificate_ = Sign(name.c_str(), key_.get(), 0, 2,
                            {{NID_basic_constraints, "critical,CA:TRUE"},
                             {NID_key_usage, "critical,keyCertSign,cRLSign"}});
    }

    // A server certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:elsewhere.invalid"),
    // valid from `fromDays` to `toDays` days from now.
    Issued Issue(const std::string& subjectAltName, long fromDays = -1, long toDays = 1) const {
        KeyPtr key = NewKey();
        CertificatePtr certificate = Sign("formrun test server", key.get(), fromDays, toDays,
                                          {{NID_basic_constraints, "critical,CA:FALSE"},
                                           {NID_ext_key_usage, "serverAuth"},
                                           {NID_subject_alt_name, subjectAltName.c_str()}});
        return {std::move(certificate), std::move(key)};
    }

    // Writes the authority's certificate as PEM.
    void WritePem(const std::filesystem::path& file) const {
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out || PEM_write_X509(out, certificate_.get()) != 1)
            throw std::runtime_error("cannot write " + file.string());
        std::fclose(out);
    }
    // Writes an issued certificate and its key as PEM, as a server's settings name them.
    static void WritePem(const Issued& issued, const std::filesystem::path& certificateFile,
                         const std::filesystem::path& keyFile) {
        FILE* out = std::fopen(certificateFile.c_str(), "w");
        if (!out || PEM_write_X509(out, issued.certificate.get()) != 1)
            throw std::runtime_error("cannot write " + certificateFile.string());
        std::fclose(out);
        out = std::fopen(keyFile.c_str(), "w");
        if (!out ||
            PEM_write_PrivateKey(out, issued.key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
            throw std::runtime_error("cannot write " + keyFile.string());
        std::fclose(out);
    }

private:
    struct Extension {
        int nid;
        const char* value;
    };

    static KeyPtr NewKey() {
        KeyPtr key(EVP_EC_gen("P-256"));
        if (!key) throw std::runtime_error("no test key");
        return key;
    }

    // Signed by this authority, or by itself while the authority is being made.
    CertificatePtr Sign(const char* commonName, EVP_PKEY* subjectKey, long fromDays, long toDays,
                        std::initializer_list<Extension> extensions) const {
        CertificatePtr x(X509_new());
        X509_set_version(x.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x.get()), ++serial_);
        X509_gmtime_adj(X509_getm_notBefore(x.get()), fromDays * 86400);
        X509_gmtime_adj(X509_getm_notAfter(x.get()), toDays * 86400);
        X509_set_pubkey(x.get(), subjectKey);
        X509_NAME* name = X509_get_subject_name(x.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509* issuer = certificate_ ? certificate_.get() : x.get();
        X509_set_issuer_name(x.get(), X509_get_subject_name(issuer));
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer, x.get(), nullptr, nullptr, 0);
        for (const Extension& e : extensions) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &context, e.nid, e.value);
            if (!ext) throw std::runtime_error("bad test certificate extension");
            X509_add_ext(x.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (X509_sign(x.get(), key_.get(), EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign the test certificate");
        return x;
    }

    KeyPtr key_;
    CertificatePtr certificate_;
    mutable long serial_ = 0;
};

}  // namespace testing_support
