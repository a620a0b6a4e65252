// The round transformations. Each works in place on the first BC columns;
// a BC beyond the matrix's 4 columns acts as 4.
#pragma once

#include <cstdint>

#include "cipher/block.hpp"

void KeyAddition(BlockMatrix& a, const BlockMatrix& rk, std::uint8_t BC);
// d = 0 shifts for encryption, d = 1 (or any other value) undoes it.
void ShiftRow(BlockMatrix& a, std::uint8_t d, std::uint8_t BC);
void Substitution(BlockMatrix& a, const ByteTable& box, std::uint8_t BC);
void MixColumn(BlockMatrix& a, std::uint8_t BC);
void InvMixColumn(BlockMatrix& a, std::uint8_t BC);
