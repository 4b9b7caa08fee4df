// A fuzzer's input as a command line: the bytes cut at each NUL into the
// arguments after the program's name (an empty input is no argument at all);
// and what every target asks of what the programs make of it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "option_values.h"
#include "spin_options.h"

class Arguments {
  public:
    Arguments(const char* program, const uint8_t* data, size_t size) {
        texts_.emplace_back(program);
        std::string current;
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0) {
                texts_.push_back(current);
                current.clear();
            } else {
                current.push_back(static_cast<char>(data[i]));
            }
        }
        if (size > 0) texts_.push_back(current);
        for (std::string& t : texts_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
    int count() const { return static_cast<int>(texts_.size()); }
    char** values() { return pointers_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// A message a person reads: one line, with no character that moves the
// cursor or talks to the terminal, however the input was made.
inline void requireOneLine(const std::string& text) {
    if (text.empty()) std::abort();
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f) std::abort();
    }
}

// A start the readers accepted: within the limits they promise.
inline void requireWithinLimits(const SpinOptions& s) {
    for (int i = 0; i < 3; ++i) {
        if (!(s.sides[i] >= kMinSide && s.sides[i] <= kMaxSide)) std::abort();
        if (!(std::fabs(s.omega[i]) <= kMaxRate)) std::abort();
    }
    if (!(s.step > 0.0 && s.step <= kMaxStep)) std::abort();
}
