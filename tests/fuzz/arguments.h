// A fuzzer's input as a command line: the bytes cut at each NUL into the
// arguments after the program's name (an empty input is no argument at all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
