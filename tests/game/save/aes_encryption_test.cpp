/*
 * Pins down the text form that encryption produces and what decryption hands back. Plain text is
 * padded to whole 16-byte blocks, encrypted and written as Base64; decryption returns the text
 * with its pad bytes still attached, so a caller has to strip them. Literal cipher texts fix the
 * exact result, and unusable text or keys give nullopt.
 */
#include "game/save/aes_encryption.h"

#include <gtest/gtest.h>

#include "game/save/deployment_settings.h"

namespace {

using game::AESEncryption;

// The literal cipher texts below hold only under this key, so another stats key in the settings
// changes them all.
const std::string& StatsKey() {
    return game::DeploymentSettings::Get().Key(game::KeyRole::Stats);
}

TEST(AESEncryption, ZeroIsOneBlockOfFifteenPadBytes) {
    const auto cipherText = AESEncryption::AesEncrypt("0", StatsKey());
    ASSERT_TRUE(cipherText);
    // 16 bytes make five Base64 groups of three bytes and one byte over: 6 x 4 = 24 characters,
    // the last two being "=".
    EXPECT_EQ(cipherText->size(), 24u);
    EXPECT_TRUE(cipherText->ends_with("=="));
    // The same bytes any AES-128-ECB/PKCS#7 implementation gives for this key.
    EXPECT_EQ(*cipherText, "ieJcg3ghx/ztshN2MRohlQ==");
    EXPECT_EQ(AESEncryption::AesDecrypt(*cipherText, StatsKey()), "0" + std::string(15, '\x0f'));
}

TEST(AESEncryption, WholeBlockOfTextGetsAFullPadBlock) {
    const auto cipherText = AESEncryption::AesEncrypt("0123456789abcdef", StatsKey());
    ASSERT_TRUE(cipherText);
    // 16 bytes of text plus 16 of padding are 32 bytes, hence 11 groups and 44 characters.
    EXPECT_EQ(cipherText->size(), 44u);
    EXPECT_EQ(*cipherText, "riOuXn7h1q/LRMrF0O1jeWae6fX8IzIyLII/fKvSstE=");
    EXPECT_EQ(AESEncryption::AesDecrypt(*cipherText, StatsKey()),
              "0123456789abcdef" + std::string(16, '\x10'));
}

TEST(AESEncryption, SameTextSameKeyGivesSameCipherText) {
    EXPECT_EQ(AESEncryption::AesEncrypt("12345", StatsKey()),
              AESEncryption::AesEncrypt("12345", StatsKey()));
    // Only the key differs here, so the role chosen by the caller must reach the cipher.
    EXPECT_NE(AESEncryption::AesEncrypt("12345", StatsKey()),
              AESEncryption::AesEncrypt("12345",
                                        game::DeploymentSettings::Get().Key(game::KeyRole::Coin)));
}

TEST(AESEncryption, Utf8TextRoundTripsWithItsPadding) {
    const std::string text = "Challenge Completed! é ✓";  // 27 bytes
    // Padding counts bytes, not characters: 27 bytes need 5 more to reach 32.
    const auto plain =
        AESEncryption::AesDecrypt(*AESEncryption::AesEncrypt(text, StatsKey()), StatsKey());
    EXPECT_EQ(plain, text + std::string(5, '\x05'));
}

TEST(AESEncryption, EmptyTextGivesNothing) {
    EXPECT_EQ(AESEncryption::AesEncrypt("", StatsKey()), std::nullopt);
    EXPECT_EQ(AESEncryption::AesDecrypt("", StatsKey()), std::nullopt);
}

TEST(AESEncryption, MalformedCipherTextGivesNothing) {
    const std::vector<std::string> bad = {
        "ieJcg3ghx/ztshN2MRohlQ=",    // length not a multiple of 4
        "ieJcg3ghx/ztshN2MRoh!Q==",   // not in the alphabet
        "ieJcg3ghx/zt=hN2MRohlQ==",   // padding inside
        "ieJcg3ghx-ztshN2MRohlQ==",   // URL-safe alphabet
        " ieJcg3ghx/ztshN2MRohlQ==",  // blanks
        "ieJcg3ghx/ztshN2MRohlQ==\n",
        "AAAA",                          // 3 bytes: not whole blocks
        "AAAAAAAAAAAAAAAAAAAAAAAAAAA=",  // 20 bytes
        "ieJcg3ghx/ztshN2MRohlQ",        // padding left out
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(AESEncryption::AesDecrypt(text, StatsKey()), std::nullopt) << text;
        // IsCipherText takes no key, so it can judge only the form: alphabet, padding and whole
        // blocks.
        EXPECT_FALSE(AESEncryption::IsCipherText(text)) << text;
    }
    EXPECT_TRUE(AESEncryption::IsCipherText("ieJcg3ghx/ztshN2MRohlQ=="));
}

TEST(AESEncryption, KeyOfAnUnusableLengthGivesNothing) {
    // AES takes keys of 16, 24 or 32 bytes; this one has 5.
    EXPECT_EQ(AESEncryption::AesEncrypt("0", "short"), std::nullopt);
    EXPECT_EQ(AESEncryption::AesDecrypt("ieJcg3ghx/ztshN2MRohlQ==", "short"), std::nullopt);
}

}  // namespace
