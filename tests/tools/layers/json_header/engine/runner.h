// A header that includes the whole of nlohmann-json: the check must refuse it.
#include <nlohmann/json.hpp>
