// Object names that also fit another object. The random fill can put any two
// kinds on one field, so a target's name must not also be the name of
// another kind, nor the head of another kind's longer name ("Mouse" and
// "Computer mouse", "Stift" and "Bleistift", 고래 and 돌고래): a player looking
// for the one taps the other and pays the penalty. Such a pair is allowed
// only when the shorter name's kind counts the longer one's pictures too.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/check/name_fit.h"

namespace contentcheck {

// Whether a player reading `shorter` in a language would take an object named
// `longer` for it: the same name, or `longer` ends with it (in English at a
// word boundary; in German also inside a compound; in Chinese, Japanese and
// Korean anywhere). Letters are compared without case.
bool nameFits(const std::string& language, const std::string& shorter, const std::string& longer);

// "FILE:LINE: ..." for every such pair whose shorter name's kind does not
// count all the pictures of the longer one's; pictures maps a kind to the ids
// of the pictures it counts.
std::vector<std::string> nameClashFaults(const std::vector<ObjectNames>& objects,
                                         const std::map<int, std::set<int>>& pictures);

}  // namespace contentcheck
