#pragma once
#include <cstdint>
#include <string>

#include "engine/crypto/SecureRandom.h"
#include "foundation/prefs/NumberText.h"

namespace Dorvel {

// An int kept in memory as value + a random key (1 to 999), re-keyed by every arithmetic operator, so
// the plain number is never in memory for a memory scanner to find. Arithmetic wraps at 32 bits.
class SecureInt {
public:
    SecureInt(std::int32_t plain = 0) : encryptionKey_(Engine::SecureRandom::Range(1, 999)) { Set(plain); }

    std::int32_t Value() const { return wrap(static_cast<std::int64_t>(value_) - encryptionKey_); }
    // Keeps the key.
    void Set(std::int32_t plain) { value_ = wrap(static_cast<std::int64_t>(plain) + encryptionKey_); }
    std::int32_t encryptionKey() const { return encryptionKey_; }
    // The stored form: the plain value plus the key.
    std::int32_t value() const { return value_; }

    std::string ToString() const { return NumberText::Int(Value()); }
    // Groups of three digits, no decimals ("1,000").
    std::string Format() const { return NumberText::Grouped(Value()); }

    friend SecureInt operator+(const SecureInt& a, const SecureInt& b) { return SecureInt(wrap(std::int64_t{a.Value()} + b.Value())); }
    friend SecureInt operator-(const SecureInt& a, const SecureInt& b) { return SecureInt(wrap(std::int64_t{a.Value()} - b.Value())); }
    friend SecureInt operator*(const SecureInt& a, const SecureInt& b) { return SecureInt(wrap(std::int64_t{a.Value()} * b.Value())); }
    // Truncates toward zero; a division by zero gives 0 (logged by nothing: callers guard it).
    friend SecureInt operator/(const SecureInt& a, const SecureInt& b) {
        std::int64_t d = b.Value();
        return SecureInt(d == 0 ? 0 : wrap(std::int64_t{a.Value()} / d));
    }
    friend SecureInt operator+(const SecureInt& a, std::int32_t b) { return a + SecureInt(b); }
    friend SecureInt operator-(const SecureInt& a, std::int32_t b) { return a - SecureInt(b); }
    friend SecureInt operator*(const SecureInt& a, std::int32_t b) { return a * SecureInt(b); }
    friend SecureInt operator/(const SecureInt& a, std::int32_t b) { return a / SecureInt(b); }

private:
    static std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }
    std::int32_t encryptionKey_;
    std::int32_t value_ = 0;
};

// The same for floats: key drawn from [1, 1000). The masked value is held in double precision: a float
// plus a key near 1000 would lose the low bits of the plain value (1.5 * 2 read back as 2.99994).
class SecureFloat {
public:
    SecureFloat(float plain = 0) : encryptionKey_(drawKey()) { Set(plain); }

    float Value() const { return static_cast<float>(value_ - encryptionKey_); }
    void Set(float plain) { value_ = static_cast<double>(plain) + encryptionKey_; }
    double encryptionKey() const { return encryptionKey_; }
    double value() const { return value_; }
    std::string ToString() const { return NumberText::Float(Value()); }

    friend SecureFloat operator+(const SecureFloat& a, const SecureFloat& b) { return SecureFloat(a.Value() + b.Value()); }
    friend SecureFloat operator-(const SecureFloat& a, const SecureFloat& b) { return SecureFloat(a.Value() - b.Value()); }
    friend SecureFloat operator*(const SecureFloat& a, const SecureFloat& b) { return SecureFloat(a.Value() * b.Value()); }
    friend SecureFloat operator/(const SecureFloat& a, const SecureFloat& b) { return SecureFloat(a.Value() / b.Value()); }
    friend SecureFloat operator+(const SecureFloat& a, float b) { return SecureFloat(a.Value() + b); }
    friend SecureFloat operator-(const SecureFloat& a, float b) { return SecureFloat(a.Value() - b); }
    friend SecureFloat operator*(const SecureFloat& a, float b) { return SecureFloat(a.Value() * b); }
    friend SecureFloat operator/(const SecureFloat& a, float b) { return SecureFloat(a.Value() / b); }

private:
    static double drawKey() { return 1.0 + static_cast<double>(Engine::SecureRandom::Range(0, 998999)) / 1000.0; }
    double encryptionKey_;
    double value_ = 0;
};

}  // namespace Dorvel
