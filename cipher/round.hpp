// The round transformations. Each works in place on the first BC columns.
#pragma once

#include <cstdint>

#include "cipher/block.hpp"

void KeyAddition(BlockMatrix& a, const BlockMatrix& rk, std::uint8_t BC);
// d = 0 shifts for encryption, d = 1 undoes it.
void ShiftRow(BlockMatrix& a, std::uint8_t d, std::uint8_t BC);
void Substitution(BlockMatrix& a, const ByteTable& box, std::uint8_t BC);
void MixColumn(BlockMatrix& a, std::uint8_t BC);
void InvMixColumn(BlockMatrix& a, std::uint8_t BC);
