#include "support/number_bigint.h"

namespace varobel::detail {
namespace {

// 5^400 * 2^80 and 2^1200 * 2^54 both fit well inside.
constexpr int limbCount = 24;
constexpr int limbBits = 64;
constexpr uint64_t pow5Step = 7450580596923828125u;  // 5^27, the largest power of five in 64 bits
constexpr int pow5StepExponent = 27;

// An unsigned integer of limbCount 64-bit limbs, least significant first.
struct BigNumber {
  uint64_t limb[limbCount] = {};
  int size = 0;           // limbs in use; the highest one is not zero
  bool overflow = false;  // set when a result no longer fits: it is then larger than any that does

  explicit BigNumber(Uint128 value) {
    limb[0] = static_cast<uint64_t>(value);
    limb[1] = static_cast<uint64_t>(value >> 64);
    size = limb[1] != 0 ? 2 : (limb[0] != 0 ? 1 : 0);
  }

  void multiply(uint64_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const Uint128 t = static_cast<Uint128>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    if (carry != 0) push(carry);
  }

  void multiplyPow5(int exponent) {
    for (; exponent >= pow5StepExponent; exponent -= pow5StepExponent) multiply(pow5Step);
    uint64_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiply(rest);
  }

  void shiftLeft(int bits) {
    if (size == 0 || bits == 0) return;
    const int limbs = bits / limbBits;
    const int rem = bits % limbBits;
    if (size + limbs + 1 > limbCount) {
      overflow = true;
      return;
    }
    if (rem != 0) {
      uint64_t carry = 0;
      for (int i = 0; i < size; ++i) {
        const uint64_t next = limb[i] >> (limbBits - rem);
        limb[i] = (limb[i] << rem) | carry;
        carry = next;
      }
      if (carry != 0) limb[size++] = carry;
    }
    if (limbs != 0) {
      for (int i = size - 1; i >= 0; --i) limb[i + limbs] = limb[i];
      for (int i = 0; i < limbs; ++i) limb[i] = 0;
      size += limbs;
    }
  }

  void push(uint64_t value) {
    if (size == limbCount) {
      overflow = true;
      return;
    }
    limb[size++] = value;
  }
};

int compare(const BigNumber& a, const BigNumber& b) {
  if (a.overflow || b.overflow) return a.overflow == b.overflow ? 0 : (a.overflow ? 1 : -1);
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (int i = a.size - 1; i >= 0; --i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

}  // namespace

int compareDecimalToBinary(Uint128 mantissa, int decimalExponent, uint64_t binary,
                           int binaryExponent) {
  // mantissa * 5^q * 2^q against binary * 2^g: move the powers of five
  // to the side where they multiply, then the smaller power of two away.
  BigNumber left(mantissa);
  BigNumber right(binary);
  int leftTwos = decimalExponent;
  if (decimalExponent >= 0) {
    left.multiplyPow5(decimalExponent);
  } else {
    right.multiplyPow5(-decimalExponent);
  }
  if (leftTwos >= binaryExponent)
    left.shiftLeft(leftTwos - binaryExponent);
  else
    right.shiftLeft(binaryExponent - leftTwos);
  return compare(left, right);
}

}  // namespace varobel::detail
