/*
 * Builds two P-256 keys and two certificates in memory, saves three of these four things and frees
 * them, all within the constructor. Make fills in and signs either certificate, and Write turns a
 * failed save into an exception. Once constructed, the object holds just the three paths, and the
 * CA's private key was never saved, so nothing more can be signed with it.
 */
#pragma once
// A certificate authority of the test's own and a server certificate it signs for 127.0.0.1,
// written as PEM files into a folder: what HTTPS is tested with, no outside CA involved.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class TestCertificates {
public:
    explicit TestCertificates(const std::filesystem::path& folder)
        : ca_(folder / "ca.pem"), chain_(folder / "server.pem"), key_(folder / "server.key") {
        EVP_PKEY* caKey = EVP_EC_gen("P-256");
        EVP_PKEY* serverKey = EVP_EC_gen("P-256");
        // The CA comes first because the server certificate takes its issuer name and authority
        // key identifier from it.
        X509* ca = Make(caKey, "Formrun test CA", nullptr, caKey, true);
        X509* server = Make(serverKey, "127.0.0.1", ca, caKey, false);
        Write(ca_, [&](FILE* f) { return PEM_write_X509(f, ca); });
        Write(chain_, [&](FILE* f) { return PEM_write_X509(f, server); });
        Write(key_, [&](FILE* f) {
            // The null cipher leaves the key unencrypted, so a server can load it without a
            // passphrase.
            return PEM_write_PrivateKey(f, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
        });
        X509_free(server);
        X509_free(ca);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(caKey);
    }

    const std::filesystem::path& caFile() const { return ca_; }
    const std::filesystem::path& chainFile() const { return chain_; }
    const std::filesystem::path& keyFile() const { return key_; }

private:
    // A null issuer makes the certificate its own issuer; passing its own key as issuerKey then
    // makes it self-signed. The caller frees the result.
    static X509* Make(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                      bool authority) {
        X509* cert = X509_new();
        // X.509 versions count from zero: 2 means v3, which the extensions below need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), authority ? 1 : 2);
        // Starting an hour back tolerates a clock that runs slightly behind.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(cert, X509_get_subject_name(issuer ? issuer : cert));
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        const auto add = [&](int nid, const char* value) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) throw std::runtime_error("bad certificate extension");
            // X509_add_ext stores a copy, so this one is still ours to free.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        };
        // The hash is taken from the public key, which must be set by now.
        add(NID_subject_key_identifier, "hash");
        if (authority) {
            add(NID_basic_constraints, "critical,CA:TRUE");
            add(NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            add(NID_authority_key_identifier, "keyid");
            add(NID_basic_constraints, "critical,CA:FALSE");
            add(NID_key_usage, "critical,digitalSignature");
            add(NID_ext_key_usage, "serverAuth");
            // A client that connects by IP address looks for it here, as an IP entry.
            add(NID_subject_alt_name, "IP:127.0.0.1");
        }
        // The signature covers everything set above, so it comes last.
        X509_sign(cert, issuerKey, EVP_sha256());
        return cert;
    }

    template <class WriteFn>
    static void Write(const std::filesystem::path& file, WriteFn write) {
        FILE* f = std::fopen(file.c_str(), "w");
        if (!f || !write(f)) throw std::runtime_error("cannot write " + file.string());
        std::fclose(f);
    }

    std::filesystem::path ca_, chain_, key_;
};

}  // namespace testing_support
