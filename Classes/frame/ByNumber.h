#pragma once
// A table row by the game's number for it: rows are numbered from 1 (category 1, food 1, kind 1).
#include <engine/assert.h>

#include <array>
#include <cstddef>

// Row n (1..N) of `table`; a number outside it is a programmer's mistake.
template <class T, std::size_t N>
const T& byNumber(const std::array<T, N>& table, int n) {
    MG_ASSERT(n >= 1 && std::size_t(n) <= N, "rows are numbered 1..the table's size");
    return table[std::size_t(n - 1)];
}
