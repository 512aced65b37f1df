// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every harness shares: a broken invariant prints what it saw and aborts, so
// libFuzzer saves the input like any crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/Extended.h"
#include "model/SimulationState.h"

namespace ondrova::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Texts shown with their bytes, so that separators and control bytes can be read.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  return out + "\"";
}

inline std::string Show(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
  return buffer;
}

// Equal to the last bit (the 80 bits that hold the value; the rest is padding).
inline bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Every extended variable of got equal to the last bit to want's, or a failure that
// names the first that is not: "X is got, <what> gives want; <context>".
inline void CompareExtendedFields(const SimulationState& got, const SimulationState& want,
                                  const std::string& what, const std::string& context) {
  const struct {
    const char* name;
    Extended SimulationState::*field;
  } fields[] = {{"kMin", &SimulationState::kMin}, {"kMax", &SimulationState::kMax},
                {"waveNumberStep", &SimulationState::waveNumberStep},     {"omegaMin", &SimulationState::omegaMin},
                {"omegaMax", &SimulationState::omegaMax}, {"proportionality", &SimulationState::proportionality},
                {"waveCount", &SimulationState::waveCount}, {"Dur", &SimulationState::duration},
                {"Res", &SimulationState::framesPerSecond},
                {"drift", &SimulationState::drift}, {"xMin", &SimulationState::xMin},
                {"xMax", &SimulationState::xMax}, {"yMax", &SimulationState::yMax}};
  for (const auto& f : fields) {
    if (!SameBits(got.*f.field, want.*f.field))
      fail(std::string(f.name) + " is " + Show(got.*f.field) + ", " + what + " gives " +
           Show(want.*f.field) + "; " + context);
  }
}

// The time and the window a run ended with equal to the last bit to want's, or a failure
// that names the first that is not.
inline void CompareRunEnd(Extended simTime, Extended xMin, Extended xMax, Extended wantSimTime, Extended wantXMin,
                          Extended wantXMax, const std::string& what, const std::string& context) {
  const struct {
    const char* name;
    Extended got, want;
  } ends[] = {{"simTime", simTime, wantSimTime}, {"xMin", xMin, wantXMin}, {"xMax", xMax, wantXMax}};
  for (const auto& e : ends)
    if (!SameBits(e.got, e.want))
      fail(std::string(e.name) + " is " + Show(e.got) + ", " + what + " gives " + Show(e.want) + "; " + context);
}

// Reads the fuzzer's bytes front to back; past the end it gives zeros.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t U16() {
    const uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | (Byte() << 8));
  }
  std::string_view Rest() {
    std::string_view r(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
    pos_ = size_;
    return r;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The separators a user can hold: the two common ones and a two-byte one.
inline constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB"};

}  // namespace ondrova::fuzz
