#pragma once
// The fuzzers' input read as numbers and short texts, as many bytes as
// each takes; past its end every byte reads as 0.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzinput {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  // `bytes` bytes, big-endian.
  std::uint32_t Take(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | (at_ < size_ ? data_[at_++] : 0u);
    return value;
  }
  unsigned Byte() { return Take(1); }
  // A text of fewer than `longest` bytes, its length first.
  std::string Text(unsigned longest) {
    const unsigned length = Byte() % longest;
    std::string text;
    for (unsigned i = 0; i < length && More(); ++i) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace fuzzinput
