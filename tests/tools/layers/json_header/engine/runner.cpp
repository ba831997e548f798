// A source file uses the whole header: the check lets it be.
#include <nlohmann/json.hpp>
