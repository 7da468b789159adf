#pragma once
// The player's two balances, coins ("PlayerMoney") and gems ("Gems"), kept in the saved state.
// Every earning and spending goes through here, so the rules hold everywhere:
// - the saved balance is read at each movement, so a credit made meanwhile is never lost, and an
//   edited balance below 0 reads as 0;
// - a credit saturates at the largest balance instead of wrapping round;
// - a spend tests the balance first and writes nothing when it falls short;
// - a movement of both balances, or a grant with other keys, is one batch: all of it or none.
#include <cstdint>

#include "platform/key_value_store.h"

namespace gv {

struct Purse {
    std::int32_t coins = 0;
    std::int32_t gems = 0;
};

namespace wallet {

std::int32_t coins(const KeyValueStore& store);
std::int32_t gems(const KeyValueStore& store);

// a + b, held at the int32 limits instead of overflowing.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b);

// Adds the amounts (negative parts count as 0) and saves at once.
void credit(KeyValueStore& store, Purse amount);
// The same credit as part of a larger grant: the new balances go into `batch`, which the caller
// writes together with its other keys.
void credit(const KeyValueStore& store, KeyValueStore::Batch& batch, Purse amount);

// True when both balances cover the price (negative parts count as 0).
bool canAfford(const KeyValueStore& store, Purse price);
// Takes the price and returns true, or writes nothing and returns false when it is not covered.
bool spend(KeyValueStore& store, Purse price);
// The same spend as part of a larger purchase (the price and what it buys written together).
bool spend(const KeyValueStore& store, KeyValueStore::Batch& batch, Purse price);

}  // namespace wallet
}  // namespace gv
