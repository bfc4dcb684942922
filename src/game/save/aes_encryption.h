#pragma once
// The string cipher of every saved value: AES in ECB mode under the UTF-8 bytes of the key string
// (16 bytes: AES-128), PKCS#7 padding on encryption, standard Base64 cipher text. Decryption keeps
// the padding, so callers see 1..16 control characters at the end of the text.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AESEncryption {
public:
    // The Base64 cipher text of `str`; nothing when `str` is empty (or the key is not 16, 24 or
    // 32 bytes long).
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // The decrypted text with its padding still at the end; nothing when `str` is empty, is not
    // standard Base64, or does not decode to whole 16-byte blocks.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key);
    // Whether `str` has the form of cipher text: standard Base64 of whole 16-byte blocks. (Whether
    // it was made with a given key cannot be told without decrypting.)
    static bool IsCipherText(std::string_view str);
};

}  // namespace game
