/*
 * Holds the process's one Identity, which setIdentity replaces whole and identity() hands out by
 * reference.
 */
#include "engine/program.h"

#include <utility>

namespace eng::program {
namespace {
Identity& current() {
  static auto* id = new Identity();
  return *id;
}
}  // namespace

void setIdentity(Identity identity) {
  current() = std::move(identity);
}
const Identity& identity() {
  return current();
}

}  // namespace eng::program
