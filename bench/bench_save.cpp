// Whole-store save and load of 10,000 entries against bare OpenSSL enciphering the same bytes.
// Warm-up excluded; minimum and median of several runs; the machine is named with the figures.
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"

using Dorvel::SaveFile;
using Dorvel::SecurePrefs;

namespace {

constexpr int kEntries = 10'000;
// Odd, so the median is a measured value: index 9 / 2 = 4 of the sorted times.
constexpr int kRuns = 9;
// Both keys are 16 bytes, the AES-128 key length. EVP reads that many from the pointer without
// being told the size, so a shorter string would be read past its end.
const std::string kKey = "benchEntryKey16b";
const std::string kFileKey = "benchFileKey16by";

struct Figures {
    double min, median;
};

// The work runs ten times in all, one of them untimed, so it must be repeatable and leave behind
// what the next call needs.
Figures measure(const std::function<void()>& work) {
    work();  // warm-up
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

std::string machine() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

// The bare baseline: one reused EVP context, AES-128-ECB with PKCS#7, Base64 by EVP_EncodeBlock.
struct BareCipher {
    // Owned by this object and freed once in the destructor, so pass a BareCipher by reference and
    // do not copy it.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    explicit BareCipher(const std::string& key) {
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    }
    ~BareCipher() { EVP_CIPHER_CTX_free(ctx); }
    std::vector<unsigned char> Encrypt(const unsigned char* data, std::size_t n) {
        // Padding adds 1 to 16 bytes, so n + 16 is always enough: 20 bytes become 32, and 16 also
        // become 32.
        std::vector<unsigned char> out(n + 16);
        int a = 0, b = 0;
        // Null arguments keep the cipher and key from the constructor and only start a new
        // message, which saves setting up the key for each entry.
        EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr);
        EVP_EncryptUpdate(ctx, out.data(), &a, data, static_cast<int>(n));
        // The update writes whole blocks and the final call appends the padded last one at offset
        // a. For 20 bytes a = 16 and b = 16.
        EVP_EncryptFinal_ex(ctx, out.data() + a, &b);
        out.resize(static_cast<std::size_t>(a + b));
        return out;
    }
    std::string EncryptBase64(const std::string& s) {
        auto c = Encrypt(reinterpret_cast<const unsigned char*>(s.data()), s.size());
        // Base64 turns every 3 bytes, or part of 3, into 4 characters: 16 bytes give 4 * 6 = 24.
        // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator
        // and is not in the returned length.
        std::string out(4 * ((c.size() + 2) / 3), '\0');
        out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), c.data(), static_cast<int>(c.size()))));
        return out;
    }
};

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "waterline-bench-save";
    fs::create_directories(dir);
    fs::path file = dir / "save.dat";

    SecurePrefs::Init(kKey, kFileKey);
    std::vector<std::pair<std::string, std::string>> plain;
    for (int i = 0; i < kEntries; ++i) {
        std::string key = "level_" + std::to_string(i) + "_stars";
        std::string value = std::to_string(i % 4);
        // Every tenth entry gets a longer text, so the store mixes 1,000 long values with 9,000 of
        // one digit.
        if (i % 10 == 0) value = "{\"cup\":" + std::to_string(i) + ",\"water\":\"blue\",\"pen\":3}";
        SecurePrefs::SetString(key, value);
        plain.emplace_back(key, value);
    }
    auto blob = *SecurePrefs::Serialize();

    // The plain text of the file as the store builds it, for the whole-file baseline.
    std::string lines;
    {
        // One key line and one value line per entry, both enciphered with the entry key. Its
        // length also serves as the reserve size below.
        BareCipher entry(kKey);
        for (auto& [k, v] : plain) lines += entry.EncryptBase64(k) + "\n" + entry.EncryptBase64(v) + "\n";
    }

    Figures serialize = measure([] { (void)SecurePrefs::Serialize(); });
    // Leaves the file on disk that the load measurement reads, so it has to run before that one.
    Figures save = measure([&] { SaveFile::WriteAtomic(file, *SecurePrefs::Serialize()); });
    // A new cipher in each run, so creating the context and setting the key count towards the
    // time.
    Figures bareFile = measure([&] {
        BareCipher c(kFileKey);
        (void)c.Encrypt(reinterpret_cast<const unsigned char*>(lines.data()), lines.size());
    });
    Figures bareAll = measure([&] {
        BareCipher entry(kKey), whole(kFileKey);
        std::string text;
        text.reserve(lines.size());
        for (auto& [k, v] : plain) {
            text += entry.EncryptBase64(k);
            text += '\n';
            text += entry.EncryptBase64(v);
            text += '\n';
        }
        (void)whole.Encrypt(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    });
    // The keys were stored before, so this times setting existing entries again, not filling an
    // empty store.
    Figures fill = measure([&] {
        for (auto& [k, v] : plain) SecurePrefs::SetString(k, v);
    });
    // Needs the file from the save measurement, and must come before the folder is removed.
    Figures load = measure([&] {
        auto content = SaveFile::Read(file);
        SecurePrefs::Deserialize(*content);
    });

    std::printf("Machine: %s\n", machine().c_str());
    std::printf("Store: %d entries, save file %zu bytes; %d runs after one warm-up, milliseconds (min / median)\n", kEntries, blob.size(), kRuns);
    std::printf("  Serialize (whole file cipher of the stored lines)   %8.2f / %8.2f\n", serialize.min, serialize.median);
    std::printf("  Save (Serialize + temp file, fsync, rename)         %8.2f / %8.2f\n", save.min, save.median);
    std::printf("  bare OpenSSL: whole-file cipher of the same text    %8.2f / %8.2f\n", bareFile.min, bareFile.median);
    std::printf("  bare OpenSSL: every entry + whole file, from plain  %8.2f / %8.2f\n", bareAll.min, bareAll.median);
    std::printf("  SetString of every entry (enciphers key and value)  %8.2f / %8.2f\n", fill.min, fill.median);
    std::printf("  Load (read + decipher + check every entry + swap)   %8.2f / %8.2f\n", load.min, load.median);
    fs::remove_all(dir);
    return 0;
}
