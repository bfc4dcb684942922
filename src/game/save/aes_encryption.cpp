/*
 * Turns text into AES ciphertext in ECB mode, written as Base64, and back. AesEncrypt runs the
 * cipher and then encodes; AesDecrypt decodes, checks the length and runs the cipher the other
 * way. Both share Run, and failures come back as an empty optional. Decrypted text still ends with
 * its padding bytes, which the caller has to deal with.
 */
#include "game/save/aes_encryption.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace game {

namespace {

constexpr int kBlock = 16;

// The key length in bytes picks the AES variant; with another length Run gives up before creating
// a context.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

// Lets unique_ptr release the context on each early return of Run.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One pass of the cipher over `in`; padding is added on encryption and never removed.
std::optional<std::string> Run(std::string_view in, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Set once the init call has given the context its cipher. With padding off, the final step
    // fails unless the input is a whole number of blocks, which CipherBytes ensures for
    // decryption.
    EVP_CIPHER_CTX_set_padding(ctx.get(), encrypt ? 1 : 0);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of input become 32, and
    // 16 also become 32.
    std::string out(in.size() + kBlock, '\0');
    int written = 0;
    int last = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    // EVP_EncodeBlock writes standard Base64 with "=" padding, no line breaks, plus a NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    // Cuts off the NUL: 32 bytes need 4 * (34 / 3) + 1 = 45 characters of room, of which 44 are
    // text.
    text.resize(static_cast<std::size_t>(n));
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // EVP_DecodeBlock skips surrounding blanks and keeps the zero bytes of "=" padding, so the
    // text is checked here to be strict standard Base64 and the padding is cut off afterwards.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // At most two "=" count as padding; a third stays in the checked part and is refused there.
    std::size_t pad = 0;
    while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    for (std::size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < pad) return std::nullopt;
    // 44 characters ending in one "=" decode to 33 bytes, and dropping one leaves the 32 that were
    // encoded.
    bytes.resize(static_cast<std::size_t>(n) - pad);
    return bytes;
}

}  // namespace

std::optional<std::string> AESEncryption::AesEncrypt(std::string_view str, std::string_view key) {
    if (str.empty()) return std::nullopt;
    std::optional<std::string> cipherBytes = Run(str, key, true);
    if (!cipherBytes) return std::nullopt;
    return EncodeBase64(*cipherBytes);
}

namespace {

std::optional<std::string> CipherBytes(std::string_view str) {
    std::optional<std::string> bytes = DecodeBase64(str);
    // Ciphertext is always whole blocks: 24 characters ending in "==" give 16 bytes and pass,
    // while "QUJD" gives 3 and is refused.
    if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> AESEncryption::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty()) return std::nullopt;
    std::optional<std::string> cipherBytes = CipherBytes(str);
    if (!cipherBytes) return std::nullopt;
    return Run(*cipherBytes, key, false);
}

// Tests only the shape of the text. No key is involved, so other Base64 data of a fitting length
// passes as well.
bool AESEncryption::IsCipherText(std::string_view str) {
    return CipherBytes(str).has_value();
}

}  // namespace game
