/*
 * Checks the encoding, cipher, hash, random and token classes against published answers, round
 * trips and damaged input. Bad keys and damaged data are expected to give an empty result, not an
 * exception. Fixed keys and vectors make the AES and HMAC results repeatable, while the Fernet
 * test uses random keys but passes its own clock values. The RSA test runs the openssl command,
 * which must be installed, so that our encryption is judged by other code.
 */
#include <gtest/gtest.h>

#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Fernet.h"
#include "engine/crypto/Hmac.h"
#include "engine/crypto/Rsa.h"
#include "engine/crypto/SecureRandom.h"

using namespace Engine;

namespace {

// Writes two lower-case digits per byte, high half first, so results compare directly with
// published hex strings.
std::string hex(ByteView b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto x : b) {
        s += d[x >> 4];
        s += d[x & 15];
    }
    return s;
}

TEST(Base64Test, KnownVectorsAndStrictDecoding) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The lengths cover each padding form: one byte left over gives "==", two give "=", and a
    // multiple of three gives none.
    for (auto c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(AsBytes(c.plain)), c.encoded);
        auto back = Base64::Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(AsText(*back), c.plain);
    }
    // In turn: padding cut short, data after padding, too much padding, a character outside the
    // alphabet, a space, and padding at the front.
    for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9v!", "Zm 9v", "=Zm9"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
    // These bytes split into the six-bit values 62, 63, 63, 62, the two places where the standard
    // and URL-safe alphabets differ.
    Bytes high{0xfb, 0xff, 0xfe};
    EXPECT_EQ(Base64::Encode(high), "+//+");
    EXPECT_EQ(Base64::EncodeUrl(high), "-__-");
    EXPECT_EQ(*Base64::DecodeUrl("-__-"), high);
    EXPECT_FALSE(Base64::DecodeUrl("+//+")) << "the standard alphabet is not URL-safe";
    EXPECT_EQ(AsText(*Base64::DecodeUrl("Zg")), "f") << "URL-safe text may leave its padding off";
}

TEST(AesTest, EcbMatchesTheKnownAnswerAndPadsAWholeBlock) {
    // FIPS-197 appendix C.1 (AES-128), one block, followed by the PKCS#7 block of 16 x 0x10.
    Bytes key, plain;
    for (int i = 0; i < 16; ++i) key.push_back(static_cast<std::uint8_t>(i));
    // Multiples of 0x11 give the bytes 00, 11, 22 up to ff.
    for (int i = 0; i < 16; ++i) plain.push_back(static_cast<std::uint8_t>(i * 0x11));
    auto aes = Aes::Create(key);
    ASSERT_TRUE(aes);
    Bytes out = aes->Encrypt(plain);
    // PKCS#7 adds at least one byte, so a text that already fills its block gets a whole block
    // more: 16 + 16 = 32.
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(hex(ByteView(out.data(), 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(aes->Encrypt({}).size(), 16u) << "an empty text is one padding block";
    EXPECT_EQ(*aes->Decrypt(out), plain);
    EXPECT_EQ(aes->Encrypt(plain), out) << "the cipher object is reusable and deterministic";
}

TEST(AesTest, KeySizesAndDamagedInput) {
    for (std::size_t n : {0u, 15u, 17u, 31u, 33u}) {
        std::string error;
        EXPECT_FALSE(Aes::Create(Bytes(n, 1), Aes::Mode::Ecb, &error)) << n;
        EXPECT_FALSE(error.empty());
    }
    for (std::size_t n : {16u, 24u, 32u}) EXPECT_TRUE(Aes::Create(Bytes(n, 1))) << n;
    auto a = Aes::Create(Bytes(16, 1));
    auto b = Aes::Create(Bytes(16, 2));
    // Nine bytes of text become one block of 16, so the 15-byte view below is a broken block.
    Bytes c = a->Encrypt(AsBytes("some text"));
    EXPECT_FALSE(a->Decrypt(ByteView(c.data(), 15))) << "not a multiple of 16";
    EXPECT_FALSE(a->Decrypt({})) << "empty";
    // Another key gives garbage whose padding fails almost always; try a few texts to be sure one does.
    int failures = 0;
    // Garbage passes the padding check when it happens to end in valid padding, such as a single
    // 0x01. Keys and texts are fixed, so the count is the same on each run.
    for (int i = 0; i < 8; ++i) failures += !b->Decrypt(a->Encrypt(AsBytes(std::string(i + 1, 'x')))).has_value();
    EXPECT_GT(failures, 0);
    EXPECT_EQ(AsText(*a->Decrypt(c)), "some text") << "a failed decrypt leaves the object usable";
}

TEST(AesTest, CbcRoundTripNeedsItsIv) {
    auto cbc = Aes::Create(Bytes(32, 7), Aes::Mode::Cbc);
    Bytes iv(16, 3), iv2(16, 4);
    // The text is 24 bytes, one full block and a half, which padding brings to 32. The IV is not
    // part of the output, so the caller has to keep it for Decrypt.
    Bytes c = cbc->Encrypt(AsBytes("sixteen byte txtand more"), iv);
    EXPECT_EQ(c.size(), 32u);
    EXPECT_EQ(AsText(*cbc->Decrypt(c, iv)), "sixteen byte txtand more");
    EXPECT_NE(c, cbc->Encrypt(AsBytes("sixteen byte txtand more"), iv2));
    EXPECT_FALSE(cbc->Decrypt(c, {})) << "no IV";
}

TEST(HmacTest, Rfc4231Case2) {
    Bytes mac = Hmac::Sha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"));
    EXPECT_EQ(hex(mac), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // This is the plain SHA-256 of "abc", with no key involved.
    EXPECT_EQ(hex(Hmac::Digest(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(Hmac::Equal(mac, mac));
    // A matching prefix is not enough: 31 equal bytes against 32 count as different.
    EXPECT_FALSE(Hmac::Equal(mac, ByteView(mac.data(), 31)));
}

TEST(SecureRandomTest, RangeStaysInsideItsBounds) {
    EXPECT_EQ(SecureRandom::Generate(37).size(), 37u);
    EXPECT_NE(SecureRandom::Generate(16), SecureRandom::Generate(16));
    bool sawLow = false, sawHigh = false;
    // Both bounds are inclusive. With even draws the chance of missing one end 2000 times is
    // (2/3)^2000, so the test does not fail by luck.
    for (int i = 0; i < 2000; ++i) {
        int v = SecureRandom::Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLow |= v == 1;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(SecureRandom::Range(5, 5), 5);
    // When the upper bound lies below the lower one, the lower one is returned.
    EXPECT_EQ(SecureRandom::Range(5, 2), 5);
}

TEST(FernetTest, RoundTripForgeryAndTimeToLive) {
    auto f = Fernet::FromKey(Fernet::GenerateKey());
    ASSERT_TRUE(f);
    // The second argument is the creation time written into the token; passing it makes the expiry
    // checks below independent of the real clock.
    std::string token = f->Encrypt(AsBytes("payload"), 1000);
    auto raw = Base64::DecodeUrl(token);
    ASSERT_TRUE(raw);
    // 0x80 is the version byte that opens every Fernet token.
    EXPECT_EQ((*raw)[0], 0x80);
    // Without a time to live the age is not checked, so a token stamped 1000 still opens.
    EXPECT_EQ(AsText(*f->Decrypt(token)), "payload");
    // Created at 1000 with 60 to live, the token passes at 1059, when it is 59 old, and fails at
    // 1061.
    EXPECT_TRUE(f->Decrypt(token, 60, 1059));
    EXPECT_FALSE(f->Decrypt(token, 60, 1061)) << "expired";
    std::string forged = token;
    // Picks a letter that is sure to differ from the one there. Character 20 starts at bit 120, in
    // byte 15 of the token, which is part of the IV, so the signature has to cover the IV as well.
    forged[20] = forged[20] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(f->Decrypt(forged));
    auto other = Fernet::FromKey(Fernet::GenerateKey());
    EXPECT_FALSE(other->Decrypt(token));
    EXPECT_FALSE(Fernet::FromKey("short"));
}

// The RSA test checks our enciphering against the command-line tool's own private-key decipher.
TEST(RsaTest, CommandLineToolDecryptsWhatWeEncrypt) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("waterline-rsa-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string priv = (dir / "key.pem").string(), pub = (dir / "pub.pem").string();
    ASSERT_EQ(std::system(("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + priv + " 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("openssl pkey -in " + priv + " -pubout -out " + pub + " 2>/dev/null").c_str()), 0);
    std::ifstream in(pub);
    std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto key = RsaPublicKey::FromPem(pem);
    ASSERT_TRUE(key);
    // The size is that of the modulus in bytes: 1024 / 8 = 128.
    EXPECT_EQ(key->size(), 128u);
    // The longest text is 128 - 11 = 117 bytes, so 118 is one too many.
    EXPECT_FALSE(key->Encrypt(Bytes(118, 1))) << "PKCS#1 v1.5 leaves 11 bytes for padding";
    auto c = key->Encrypt(AsBytes("hello rsa"));
    ASSERT_TRUE(c);
    {
        // The inner block closes the stream, so the whole ciphertext is on disk before the tool
        // reads it.
        std::ofstream out(dir / "c.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(c->data()), static_cast<std::streamsize>(c->size()));
    }
    std::string cmd = "openssl pkeyutl -decrypt -inkey " + priv + " -pkeyopt rsa_padding_mode:pkcs1 -in " + (dir / "c.bin").string() +
                      " -out " + (dir / "p.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream p(dir / "p.txt");
    std::string plain((std::istreambuf_iterator<char>(p)), std::istreambuf_iterator<char>());
    EXPECT_EQ(plain, "hello rsa");
    EXPECT_FALSE(RsaPublicKey::FromPem("not a key"));
    fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(RsaTest, XmlKeyFormNeedsAModulusAndAnExponent) {
    // 512-bit modulus (odd) and exponent 65537: the smallest key the reader takes.
    std::string modulus = Engine::Base64::Encode(Engine::Bytes(64, 0xC5));
    EXPECT_TRUE(Engine::RsaPublicKey::FromXml("<RSAKeyValue><Modulus>" + modulus + "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"));
    // The same key with white space between the elements and a line break inside the Base64 text
    // must still be read.
    EXPECT_TRUE(Engine::RsaPublicKey::FromXml("<RSAKeyValue>\n <Modulus>\n" + modulus.substr(0, 40) + "\n" + modulus.substr(40) +
                                              "</Modulus>\n <Exponent>AQAB</Exponent>\n</RSAKeyValue>"));
    // The refused forms include a missing exponent, a modulus that is not Base64, a modulus of
    // only three bytes, and text that breaks off. "AQ==" is the exponent 1, which would leave the
    // message unencrypted.
    for (const std::string& bad : std::vector<std::string>{std::string("<RSAKeyValue><Modulus>") + modulus + "</Modulus></RSAKeyValue>",
                                   "<RSAKeyValue><Modulus>!!!!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
                                   "<RSAKeyValue><Modulus>AQAB</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
                                   std::string("<RSAKeyValue><Modulus>") + modulus + "</Modulus><Exponent>AQ==</Exponent></RSAKeyValue>",
                                   std::string("<RSAKeyValue><Modulus>") + modulus, ""})
        EXPECT_FALSE(Engine::RsaPublicKey::FromXml(bad)) << bad;
}

}  // namespace
